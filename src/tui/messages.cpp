/*
 * Applies the answers of jobs to the state through apply_message, which picks a handler by the
 * payload's type. Flight lists arrive in two ways: a load replaces the list and starts afresh,
 * while a refresh carries the selection over, looks for changes between old and new rows, and
 * keeps the old list when it fails. Both, like the header, first check that the answer belongs to
 * the newest request and otherwise change nothing. After storing rows, the list handlers rebuild
 * the board rows and then load the selection's tabs.
 */
#include "tui/messages.hpp"

#include "client/hub_client.hpp"
#include "client/hub_errors.hpp"
#include "core/error_chain.hpp"
#include "core/error_report.hpp"
#include "models/ops/eff_readiness.hpp"
#include "text-fmt/url_redaction.hpp"
#include "text-fmt/utf8.hpp"
#include "tui/board_rows.hpp"
#include "tui/eff/eff_results.hpp"
#include "tui/effects.hpp"
#include "tui/exceptions/exception_results.hpp"
#include "tui/flight_changes.hpp"
#include "tui/stream/stream_refresh.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_table.hpp"

namespace kelvra {
namespace {

// Moves the rows out of the answer, so whatever still reads them there has to run first.
void store_list(AppState& s, BoardFlightList&& list) {
    s.list_cut = list.truncated;
    s.list_total = list.total;
    s.flight_list.state = SlotState::Loaded;
    s.flight_list.flights = std::move(list.rows);
    s.flight_list.error.clear();
}

void apply_loaded(AppState& s, FlightsLoaded& m) {
    if (!s.flight_list.requests.answers_newest(m.request)) return;
    s.list_refreshing = false;
    // The marks belong to the list being replaced and go even when the load failed.
    s.marks.unseen.clear();
    s.marks.last_seen.reset();
    // Unlike a failed refresh, a failed load empties the list and resets the selection, so no old
    // flight stays beside the error.
    if (m.result.error) {
        s.list_cut = false;
        s.board_rows.clear();
        s.selected_row = 0;
        s.flight_list.state = SlotState::Failed;
        s.flight_list.flights.clear();
        s.flight_list.error = error_one_line(m.result.error);
        s.list_holds_hits = false;
        return;
    }
    if (s.eff_board.ready.state == SlotState::Loaded && s.eff_board.ready.value)
        stamp_eff_marks(m.result.value->rows, *s.eff_board.ready.value);
    store_list(s, std::move(*m.result.value));
    // apply_refreshed reads this to tell whether its new rows replace search hits.
    s.list_holds_hits = s.search_results;
    // A whole new list: the scroll position of the old one means nothing here.
    s.list_recenter = true;
    rebuild_board_rows(s, s.effects->utc_now(), std::nullopt);
    load_selected_tabs(s);
}

void apply_refreshed(AppState& s, FlightsRefreshed& m) {
    // A refresh asked before a search, or before another refresh, lands nowhere: neither the
    // window's flights in place of the hits nor older counts over newer ones.
    if (!s.flight_list.requests.answers_newest(m.request)) return;
    s.list_refreshing = false;
    if (m.result.error) {
        s.status_line = "Flight list refresh failed: " + error_outer_message(m.result.error);
        return;
    }
    // Read from the old list, before store_list replaces it, and handed to the rebuild below.
    const auto keep = kept_flight(s);
    auto& rows = m.result.value->rows;
    if (s.eff_board.ready.state == SlotState::Loaded && s.eff_board.ready.value)
        stamp_eff_marks(rows, *s.eff_board.ready.value);
    // Search hits are other records than the window's flights: comparing them would report
    // every flight as new and invent changes from superseded plans.
    const bool replaces_hits = s.list_holds_hits;
    // Needs the old rows as well as the new ones, so it has to come before store_list.
    if (s.flight_list.loaded() && !replaces_hits) {
        ChangeReport report = detect_flight_changes(s.flight_list.flights, rows);
        record_recent_changes(s, std::move(report.touched), s.effects->mono_now());
        mark_unseen_and_ring(s, report.changes, s.effects->utc_now());
    }
    // Drops marks whose flight has left the list: with marks on A and B and new rows A and C, only
    // A's mark stays. This covers marks just set above, and rows without a key match nothing.
    if (!s.marks.unseen.empty()) {
        std::map<FlightKey, UnseenMark> kept;
        for (const auto& row : m.result.value->rows)
            if (const auto key = flight_key_of(row))
                if (const auto found = s.marks.unseen.find(*key); found != s.marks.unseen.end()) kept.insert(*found);
        s.marks.unseen = std::move(kept);
    }
    store_list(s, std::move(*m.result.value));
    s.list_holds_hits = false;
    // The scroll position among the hits means nothing in the window's list; an ordinary refresh
    // leaves the view where it is.
    if (replaces_hits) s.list_recenter = true;
    rebuild_board_rows(s, s.effects->utc_now(), keep);
    load_selected_tabs(s);
}

// The flag lets the warning pop up once, however often the header loads; a header without a hub
// version gives no warning.
void apply_header(AppState& s, HeaderInfoLoaded& m) {
    if (!s.header.requests.answers_newest(m.request)) return;
    if (m.info.hub_version && hub_version_too_old(*m.info.hub_version) && !s.header.hub_version_warned) {
        s.header.hub_version_warned = true;
        const std::string origin = s.client ? redact_url(s.client->base_url()) : std::string();
        s.popup = Popup{"Hub version",
                        hub_too_old_message(origin, "it runs " + *m.info.hub_version) +
                            "\n\nThe flight list works; the detail tabs will not.",
                        Popup::Kind::Error};
    }
    // Comes last, because the warning above still reads the version from the message.
    s.header.info = std::move(m.info);
}

}  // namespace

void apply_message(AppState& state, UiMessage message) {
    std::visit(
        [&](auto& m) {
            using M = std::decay_t<decltype(m)>;
            // Types are told apart at compile time. One that no branch names falls to
            // apply_eff_result, so a new payload type with another handler needs its own branch
            // before that.
            if constexpr (std::is_same_v<M, FlightsLoaded>)
                apply_loaded(state, m);
            else if constexpr (std::is_same_v<M, FlightsRefreshed>)
                apply_refreshed(state, m);
            else if constexpr (std::is_same_v<M, HeaderInfoLoaded>)
                apply_header(state, m);
            else if constexpr (std::is_same_v<M, TabLoaded>)
                apply_tab_result(state, m);
            else if constexpr (std::is_same_v<M, StreamNewsMessage>)
                apply_stream_news(state, std::move(m.news), state.effects->mono_now());
            else if constexpr (is_exception_message<M>)
                apply_exception_message(state, m);
            else
                apply_eff_result(state, m);
        },
        message.payload);
}

}  // namespace kelvra
