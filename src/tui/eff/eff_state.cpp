/*
 * Keeps the board's EFF readiness up to date and runs the package actions. Loads are numbered when
 * they are asked for, and the answers come back later as messages that carry the number;
 * eff_ready_applied then carries the map over to the flight list and its rows. Building a package
 * takes two presses, with the state between them held in eff_board as pending_build and
 * briefing_choice. The jobs run in the background, so the functions here only start them and set
 * the flags and status line.
 */
#include "tui/tabs/eff.hpp"
#include "tui/eff/eff_state.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "client/endpoints/eff_build.hpp"
#include "models/ops/eff_readiness.hpp"
#include "text-fmt/time_text.hpp"
#include "tui/board_rows.hpp"
#include "tui/eff/eff_jobs.hpp"
#include "tui/eff/eff_messages.hpp"
#include "tui/effects.hpp"
#include "tui/flight_changes.hpp"
#include "tui/stream/stream_refresh.hpp"

namespace kelvra {
namespace {

// Both in seconds: 2 × 3600 and 7 × 86400.
constexpr std::int64_t kEffLookBack = 7200;
constexpr std::int64_t kEffLookAhead = 604800;

// Text that does not parse gives no bound, and the window then keeps its default edge on that
// side.
std::optional<UtcTime> window_bound(const std::string& text) {
    if (const auto parsed = parse_rfc3339(ensure_zone(text))) return parsed->utc;
    return std::nullopt;
}

}  // namespace

bool selected_has_halvo_number(const AppState& s) {
    const BoardFlightRow* row = selected_flight(s);
    return row && row->halvo_id;
}

// The look-ahead counts from the resulting start, not from now. At 12:00 the start is 10:00; a
// board starting at 06:00 leaves it there, one starting at 11:00 moves both the start and the
// seven-day limit an hour later. Equal bounds count as empty.
std::optional<EffWindow> eff_ready_window(const std::string& from_text, const std::string& to_text,
                                          const UtcTime& now) {
    UtcTime start = now.plus_seconds(-kEffLookBack);
    if (const auto from = window_bound(from_text); from && *from > start) start = *from;
    UtcTime end = start.plus_seconds(kEffLookAhead);
    if (const auto to = window_bound(to_text); to && *to < end) end = *to;
    if (!(start < end)) return std::nullopt;
    return EffWindow{start, end};
}

void load_eff_ready(AppState& s) {
    // A call during a load is dropped, not queued; the flag falls when the newest window answer is
    // applied.
    if (s.eff_board.ready_loading) return;
    const auto window = eff_ready_window(s.window_from_text, s.window_to_text, s.effects->utc_now());
    if (!window) {
        // Nothing to ask the hub: the answer, no flights, is there at once and supersedes
        // every request still on its way.
        s.eff_board.flight_requests.window_landed(s.eff_board.ready.requests.ask());
        s.eff_board.ready.state = SlotState::Loaded;
        s.eff_board.ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>();
        s.eff_board.ready.error.clear();
        if (s.flight_list.loaded()) stamp_eff_marks(s.flight_list.flights, *s.eff_board.ready.value);
        return;
    }
    s.eff_board.ready_loading = true;
    // A loaded map stays Loaded during a refresh, which lets a failed refresh fall back on it.
    if (s.eff_board.ready.state != SlotState::Loaded) s.eff_board.ready.state = SlotState::Loading;
    spawn_eff_ready_job(*s.effects, s.client, s.ui_sender, window->from, window->to, s.eff_board.ready.requests.ask());
}

// Does nothing for a target that is not a Uuid, a flight outside the loaded list or one without an
// STD, as the job needs that time.
void load_eff_ready_flight(AppState& s, const FlightTarget& target) {
    const auto* id = std::get_if<Uuid>(&target.value);
    if (!id || !s.flight_list.loaded()) return;
    const auto& flights = s.flight_list.flights;
    const auto row = std::find_if(flights.begin(), flights.end(), [&](const BoardFlightRow& f) { return f.id == *id; });
    if (row == flights.end() || !row->std) return;
    spawn_eff_ready_one_job(*s.effects, s.client, s.ui_sender, *id, *row->std, s.eff_board.flight_requests.ask(*id));
}

// Compares the landed number, not the newest asked: a request still on its way has given nothing
// to keep.
std::vector<Uuid> FlightReadyRequests::fresher_than(RequestNo window) const {
    std::vector<Uuid> out;
    for (const auto& [flight, asked] : flights_)
        if (asked.landed > window) out.push_back(flight);
    return out;
}

// Window 8 drops a flight last asked for as 6 and keeps one asked for as 9, whose answer is newer
// than the window's.
void FlightReadyRequests::window_landed(RequestNo window) {
    std::erase_if(flights_, [window](const auto& entry) { return entry.second.newest < window; });
}

// The rows are rebuilt even when no map is loaded, so a failed load also gets through to them; the
// list of stale packages is then empty.
void eff_ready_applied(AppState& s) {
    std::vector<FlightChange> stale;
    if (s.flight_list.loaded() && s.eff_board.ready.state == SlotState::Loaded && s.eff_board.ready.value)
        stale = stamp_eff_marks(s.flight_list.flights, *s.eff_board.ready.value);
    const UtcTime now = s.effects->utc_now();
    // With search results or hits in the list, the marks are still stamped but nothing is marked
    // unseen or rung.
    if (!s.search_results && !s.list_holds_hits) mark_unseen_and_ring(s, stale, now);
    rebuild_board_rows(s, now, kept_flight(s));
}


// Any event reloads the window, but the tab reloads only when it is open on one of the named
// flights.
void refresh_eff_after_events(AppState& s, const std::vector<Uuid>& flights) {
    load_eff_ready(s);
    if (s.tab != DetailTab::Eff || !s.detail_flight) return;
    const auto* id = std::get_if<Uuid>(&s.detail_flight->value);
    if (id && std::find(flights.begin(), flights.end(), *id) != flights.end()) load_eff_tab(s, *s.detail_flight);
}

void refresh_eff_on_timer(AppState& s) { load_eff_ready(s); }

void refresh_eff_after_ofp_refresh(AppState& s, const FlightTarget& target) { load_eff_ready_flight(s, target); }

std::vector<std::string> failed_rule_texts(const std::vector<RuleResult>& rules) {
    std::vector<std::string> out;
    for (const auto& rule : rules)
        if (rule.blocking && rule.status == "fail") out.push_back(rule.id);
    return out;
}

bool rules_say_stale(const std::vector<RuleResult>& rules) {
    return std::any_of(rules.begin(), rules.end(), [](const RuleResult& r) { return r.id == "R14" && r.status == "warn"; });
}

// Handles choices 1 (included) and 2 (nothing to choose). Choice 0, left out, is worded in
// toggle_briefing_pdf and would read as included here.
std::string eff_confirm_text(const FlightTarget& target, std::uint8_t briefing_choice) {
    if (briefing_choice == 2) return fmt::format("Build EFF package for {}? Press P again", target_label(target));
    return fmt::format("Build EFF package for {}? Briefing PDF: included · [D] leave out · [P] build",
                       target_label(target));
}

void download_eff(AppState& s) {
    const auto target = selected_target(s);
    if (!target) return;
    s.status_line = fmt::format("Downloading EFF package for {}…", target_label(*target));
    spawn_eff_download_job(*s.effects, s.client, s.ui_sender, *target);
}

// The first press stores the target and asks; the second press on the same target builds. If
// another flight was selected in between, the targets differ and the question is asked again for
// the new one.
void build_package(AppState& s) {
    if (s.eff_board.package_building) {
        s.status_line = "A package is already being built";
        return;
    }
    const auto target = selected_target(s);
    if (!target) return;
    // On the EFF tab an override prompt that opens takes this press, and the pending build stays
    // as it was.
    if (s.tab == DetailTab::Eff && open_override_prompt(s)) return;
    if (s.eff_board.pending_build == target) {
        // Cleared before the job starts, so a further press after the build has to ask again.
        s.eff_board.pending_build.reset();
        s.eff_board.package_building = true;
        // Copied before the reset below, because the status text and the job still need it.
        const std::uint8_t choice = s.eff_board.briefing_choice;
        s.eff_board.briefing_choice = 2;
        s.status_line = fmt::format("Building EFF package for {}{}… (up to 2 min)", target_label(*target),
                                    choice == 0 ? " without the briefing PDF" : "");
        spawn_eff_generate_job(*s.effects, s.client, s.ui_sender, *target, std::nullopt, choice == 0);
        return;
    }
    // The PDF starts as included where it can be chosen: on the EFF tab, with the list loaded and
    // a HALVO number.
    s.eff_board.briefing_choice =
        s.flight_list.loaded() && s.tab == DetailTab::Eff && selected_has_halvo_number(s) ? 1 : 2;
    s.status_line = eff_confirm_text(*target, s.eff_board.briefing_choice);
    s.eff_board.pending_build = target;
}

void toggle_briefing_pdf(AppState& s) {
    if (!s.eff_board.pending_build || s.eff_board.briefing_choice == 2) return;
    // Only 0 and 1 get this far, so this flips between leaving the PDF out and including it.
    s.eff_board.briefing_choice = s.eff_board.briefing_choice == 0 ? 1 : 0;
    s.status_line =
        s.eff_board.briefing_choice == 0
            ? fmt::format("Build EFF package for {}? Briefing PDF: left out · [D] include · [P] build",
                          target_label(*s.eff_board.pending_build))
            : eff_confirm_text(*s.eff_board.pending_build, 1);
}

}  // namespace kelvra
