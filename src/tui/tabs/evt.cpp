/*
 * Loads a flight's status changes and shows them as a table of time, event, old and new status.
 * The job turns the hub's list into rows, giving elements that could not be read a row of their
 * own; the result is stored in the slot if it has the expected type. Drawing takes header and body
 * from two functions that both look at the slot, so column titles appear only when there are rows
 * beneath them.
 */
#include "tui/tabs/evt.hpp"

#include "text-fmt/cell_fit.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/truncation.hpp"

#include "client/endpoints/document_endpoints.hpp"
#include "client/endpoints/flight_endpoints.hpp"
#include "core/terminal_safe.hpp"
#include "models/ops/notes.hpp"
#include "text-fmt/time_text.hpp"
#include "tui-kit/theme.hpp"
#include "tui/effects.hpp"
#include "tui/flight_job.hpp"
#include "tui/jobs.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/ui/detail_lines.hpp"
#include "tui/ui/text_wrap.hpp"
#include "views/skipped_texts.hpp"

namespace kelvra {

namespace {

// Limits the rows drawn, not those loaded. The closing notice in events_tab_lines spells the
// number out in its text, so the two must be changed together.
constexpr std::size_t kShownEvents = 50;

}  // namespace

Style event_kind_style(std::string_view event) {
    const Palette& p = current_palette();
    if (event == "released" || event == "appeared") return foreground(p.ok);
    if (event == "modified") return foreground(p.warn);
    if (event == "unreleased") return foreground(p.critical);
    if (event == "recalculated") return foreground(p.accent);
    // An event name not listed above is still shown, in the dim colour.
    return foreground(p.dim);
}

std::optional<Line> events_tab_header(const AppState& s) {
    // While the slot is loading, failed or empty, the body holds a placeholder or a single
    // sentence, and column titles above it would make no sense.
    if (s.evt.slot.state != SlotState::Loaded || !s.evt.slot.value || s.evt.slot.value->empty())
        return std::nullopt;
    const Style head = foreground(current_palette().accent, true);
    // The 22 columns for the time must match the padding of the first cell in events_tab_lines, or
    // titles and values drift apart.
    return Line{Span{padded("When (UTC)", 22), head}, Span{padded("Event", 14), head}, Span{padded("From", 14), head},
                Span{"To", head}};
}

std::vector<Line> events_tab_lines(const AppState& s) {
    const Palette& p = current_palette();
    if (auto placeholder = tab_placeholder(evt_tab, s.evt.slot, s.tick))
        return {*placeholder};
    if (!s.evt.slot.value || s.evt.slot.value->empty())
        return {Line{Span{"No status events recorded for this flight.", foreground(p.dim)}}};
    const auto& rows = *s.evt.slot.value;
    std::vector<Line> out;
    for (std::size_t i = 0; i < std::min(rows.size(), kShownEvents); ++i) {
        // evt_rows puts just two kinds of row into the list, so once this test fails the std::get
        // below finds a StatusChangeEntry and does not throw.
        if (const auto* unread = std::get_if<UnreadChangeLine>(&rows[i])) {
            out.push_back(Line{Span{unread->text, foreground(p.warn)}});
            continue;
        }
        const StatusChangeEntry& e = std::get<StatusChangeEntry>(rows[i]);
        const Style kind = event_kind_style(e.event);
        // A change without an old status shows "(new)" in the From column. Texts pass through
        // terminal_safe before they are padded or fitted, so the widths are worked out on what is
        // really printed.
        out.push_back(Line{Span{padded(terminal_safe(format_timestamp(e.detected_at)), 22), foreground(p.dim)},
                           Span{fit_cell(terminal_safe(e.event)), kind},
                           Span{fit_cell(e.old_status ? terminal_safe(*e.old_status) : "(new)"), foreground(p.dim)},
                           Span{terminal_safe(e.new_status), kind}});
    }
    if (rows.size() >= kShownEvents)
        out.push_back(Line{Span{"… showing first 50 events; older transitions are not displayed.", foreground(p.dim)}});
    return out;
}

std::vector<EvtRow> evt_rows(const StatusChangeList& list) {
    // Counts read and skipped elements together: 3 changes and 1 skipped element give 4. The sum
    // sizes the vector and is also handed to the text of each skipped row.
    const std::size_t count = list.changes.size() + list.skipped.size();
    std::vector<EvtRow> rows;
    rows.reserve(count);
    in_sent_order(
        list.changes.size(), list.skipped,
        [&](std::size_t i) { rows.emplace_back(status_change_entry(list.changes[i])); },
        [&](const SkippedElement& element) {
            // An unreadable change becomes a visible warning row instead of silently shortening
            // the history.
            rows.emplace_back(UnreadChangeLine{skipped_line(skipped_status_change(element, count))});
        });
    return rows;
}

void spawn_events_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                      RequestNo request) {
    spawn_tab_job(fx, "tui-events", DetailTab::Evt, std::move(client), std::move(sender), std::move(target), request,
                                          [](const HubClient& c, const FlightTarget& t) {
                                              // Asks for up to 100 changes, twice what is drawn,
                                              // and converts them inside the job, so that drawing
                                              // only has to format finished rows.
                                              return evt_rows(list_status_changes(c, hub_id_of(t), 100));
                                          });
}

namespace {

bool evt_loading(const AppState& s) { return s.evt.slot.loading(); }

void load_evt(AppState& s, const FlightTarget& target) {
    // The number returned here travels with the job and comes back in apply_evt, where
    // store_flight_result receives it together with the target.
    const RequestNo request = mark_slot_loading(s.evt.slot, target);
    spawn_events_job(*s.effects, s.client, s.ui_sender, target, request);
}

void enter_evt(AppState& s) {
    // A slot that is not idle is left as it is, so switching back to the tab does not ask the hub
    // again.
    if (const auto target = selected_target(s); target && slot_idle(s.evt.slot)) load_evt(s, *target);
}

void clear_evt(AppState& s) { s.evt.slot.clear(); }

void apply_evt(AppState& s, TabLoaded& m) {
    // Null when the outcome holds something other than rows; the slot is then not touched here.
    if (auto* rows = m.outcome.as<std::vector<EvtRow>>())
        store_flight_result(s.evt.slot, m.target, m.request, std::move(*rows));
}

void draw_evt(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    TabContent tab;
    // The header goes in separately from the body, and it stays empty when events_tab_header has
    // nothing to offer.
    if (auto header = events_tab_header(s)) tab.header.push_back(std::move(*header));
    tab.body = events_tab_lines(s);
    render_header_and_body(buf, content, panel, tab, s);
}

}  // namespace

// Positional fields in TabSpec's order; evt_loading fills two of them, and the four null entries
// are optional handlers this tab does without.
const TabSpec evt_tab{DetailTab::Evt, "EVT", "Select a flight to load event history", "Loading events…",
                      evt_loading, evt_loading, false, load_evt, enter_evt, clear_evt, apply_evt, draw_evt, nullptr,
                      nullptr, nullptr, nullptr};

}  // namespace kelvra
