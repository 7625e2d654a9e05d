/*
 * Loads a flight's weight and balance into the tab's slot and turns it into lines. load_wb, for a
 * newly selected flight, and enter_wb, on entering the tab, both mark the slot as loading first
 * and start the job with the request number this returns. The answer reaches apply_wb, which hands
 * it to store_flight_result with the job's target and number. Drawing only reads the slot.
 */
#include "tui/tabs/wb.hpp"

#include <fmt/format.h>
#include "text-fmt/number_text.hpp"
#include "text-fmt/whitespace.hpp"

#include "client/endpoints/document_endpoints.hpp"
#include "client/endpoints/flight_endpoints.hpp"
#include "core/terminal_safe.hpp"
#include "models/flight/weight_and_balance.hpp"
#include "text-fmt/number_text.hpp"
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
#include "text-fmt/absent_mark.hpp"

namespace kelvra {

namespace {

std::string wb_text(const std::optional<std::string>& text) { return text ? terminal_safe(collapse_ws(*text)) : ""; }

}  // namespace

// The Flight section is there for every loaded result, with empty text for some missing values.
// Each later section appears only when one of the values in its condition is present, and inside
// it a missing figure leaves out its row.
std::vector<Line> wb_tab_lines(const AppState& s) {
    const Palette& p = current_palette();
    if (auto placeholder = tab_placeholder(wb_tab, s.wb.slot, s.tick))
        return {*placeholder};
    if (!s.wb.slot.value) return {};
    const WeightAndBalance& w = *s.wb.slot.value;
    std::vector<Line> out;
    out.reserve(40);
    // Without a unit the absent mark stands behind each mass, so a bare number is not taken for
    // kilograms or pounds.
    const std::string unit = w.mass_unit ? terminal_safe(*w.mass_unit) : std::string(kAbsent);
    const std::string cg_unit = w.cg_unit ? terminal_safe(collapse_ws(*w.cg_unit)) : "";
    auto mass = [&](double m) { return fmt::format("{:.0f} {}", m, unit); };
    // A missing mass adds no line, so callers need no test of their own. With the unit "kg",
    // 62400.4 is shown as "62400 kg".
    auto mass_row = [&](const char* label, const std::optional<double>& m) {
        if (m) out.push_back(field_line(label, mass(*m)));
    };
    auto count_row = [&](const char* label, const std::optional<std::int32_t>& n) {
        if (n) out.push_back(field_line(label, std::to_string(*n)));
    };

    out.push_back(section_heading("Flight"));
    if (w.scheduled_departure) out.push_back(field_line("STD", format_utc_minute(*w.scheduled_departure)));
    out.push_back(field_line("Aircraft", wb_text(w.registration)));
    out.push_back(field_line("Edition", w.edition ? std::to_string(*w.edition) : ""));
    if (w.source.revision) out.push_back(field_line("Issued", format_utc_minute(*w.source.revision)));
    out.push_back(field_line("Checked by", wb_text(w.checked_by)));
    out.push_back(field_line("Mass unit", unit));
    out.push_back({});

    // Only the three masses decide on this section; a cg value alone does not open it.
    if (w.dry_operating.mass || w.zero_fuel.mass || w.takeoff.mass) {
        out.push_back(section_heading("Masses"));
        mass_row("DOW", w.dry_operating.mass);
        // This cg is text and is shown without a unit, while the ZFCG and TOCG below are numbers
        // that get cg_unit.
        if (w.dry_operating.cg) out.push_back(field_line("DOCG", wb_text(w.dry_operating.cg)));
        mass_row("ZFW", w.zero_fuel.mass);
        if (w.zero_fuel.cg) out.push_back(field_line("ZFCG", mass_cell_text(cg_unit, *w.zero_fuel.cg)));
        mass_row("TOW", w.takeoff.mass);
        if (w.takeoff.cg) out.push_back(field_line("TOCG", mass_cell_text(cg_unit, *w.takeoff.cg)));
        out.push_back({});
    }
    // Taxi fuel or density alone does not open the section; they are shown beside a FOB or trip
    // figure.
    if (w.fuel.on_board || w.fuel.trip) {
        out.push_back(section_heading("Fuel"));
        mass_row("FOB", w.fuel.on_board);
        mass_row("Taxi fuel", w.fuel.taxi);
        mass_row("Trip fuel", w.fuel.trip);
        if (w.fuel.density) out.push_back(field_line("Fuel density", fmt::format("{:.4f}", *w.fuel.density)));
        out.push_back({});
    }
    if (w.payload.passengers || w.payload.cargo_mass) {
        out.push_back(section_heading("Payload"));
        count_row("PAX", w.payload.passengers);
        mass_row("PAX weight", w.payload.passenger_mass);
        mass_row("Cargo weight", w.payload.cargo_mass);
        mass_row("Traffic weight", w.payload.traffic_load);
        out.push_back({});
    }
    if (w.crew.cockpit || w.crew.cabin) {
        out.push_back(section_heading("Crew"));
        count_row("Cockpit", w.crew.cockpit);
        count_row("Cabin total", w.crew.cabin);
        count_row("Cabin male", w.crew.cabin_male);
        count_row("Cabin female", w.crew.cabin_female);
        out.push_back({});
    }
    if (w.balance_seating && !w.balance_seating->empty()) {
        out.push_back(section_heading("Balance Seating"));
        out.push_back(field_line("Seating", wb_text(w.balance_seating)));
    }
    // Balance Seating ends without a blank line, so this section brings its own in front.
    if (w.loadsheet_text && !w.loadsheet_text->empty()) {
        out.push_back({});
        out.push_back(section_heading("Load Sheet"));
        // A view into the slot's text that shrinks by one line per pass. "A\r\n\nB" gives "A", a
        // blank line and "B"; a newline at the very end adds no further line.
        std::string_view rest = *w.loadsheet_text;
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const std::string text = terminal_safe(collapse_ws(line));
            out.push_back(text.empty() ? Line{} : Line{Span{text, {}}});
            // Must come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and
            // the loop would not end.
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    // The Flight section takes six to eight lines: heading, four fixed rows, STD and Issued when
    // known, and the blank line. A result with nothing beyond it therefore ends with this note.
    // Another row up there means raising the limit.
    if (out.size() <= 8)
        out.push_back(Line{Span{"No W&B figures available", Style{p.dim, Color::none(), false}}});
    return out;
}

// The unit is moved into the lambda because the job may run after this call has returned; the
// client and target reach it as arguments. hub_id_of supplies the id for the request.
void spawn_wb_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                  RequestNo request, std::optional<std::string> mass_unit) {
    spawn_tab_job(fx, "tui-wb", DetailTab::Wb, std::move(client), std::move(sender), std::move(target), request,
                  [unit = std::move(mass_unit)](const HubClient& c, const FlightTarget& t) {
                      return get_weight_and_balance(c, hub_id_of(t), unit);
                  });
}

namespace {

bool wb_loading(const AppState& s) { return s.wb.slot.loading(); }

// Asked before the plan is loaded, in the hub's default unit.
void load_wb(AppState& s, const FlightTarget& target) {
    const RequestNo request = mark_slot_loading(s.wb.slot, target);
    spawn_wb_job(*s.effects, s.client, s.ui_sender, target, request, std::nullopt);
}

// Loads only an empty or failed slot, so coming back to the tab retries a failure but neither
// repeats a running load nor replaces figures already there. Unlike load_wb it asks for the unit
// wb_mass_unit gives.
void enter_wb(AppState& s) {
    const auto target = selected_target(s);
    if (!target || !slot_idle(s.wb.slot)) return;
    const RequestNo request = mark_slot_loading(s.wb.slot, *target);
    spawn_wb_job(*s.effects, s.client, s.ui_sender, *target, request, wb_mass_unit(s));
}

void clear_wb(AppState& s) { s.wb.slot.clear(); }

// An outcome of another type gives a null pointer and leaves the slot as it is.
void apply_wb(AppState& s, TabLoaded& m) {
    if (auto* wb = m.outcome.as<WeightAndBalance>())
        store_flight_result(s.wb.slot, m.target, m.request, std::move(*wb));
}

void draw_wb(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_tab_lines(buf, content, panel, s, wb_tab_lines(s));
}

}  // namespace

// With `preload` false, a newly selected flight is loaded at once only while this tab is shown;
// otherwise enter_wb does it later. wb_loading stands for both `shows_loading` and `busy`, as the
// one slot is all the tab shows.
const TabSpec wb_tab{DetailTab::Wb, "WB", "Select a flight to load W&B data", "Loading W&B…", wb_loading,
                     wb_loading, false, load_wb, enter_wb, clear_wb, apply_wb, draw_wb, nullptr, nullptr, nullptr,
                     nullptr};

}  // namespace kelvra
