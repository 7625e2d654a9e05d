/*
 * Loads one flight's ATC plan and shows it as rows of item code, label and value. Entering the tab
 * marks the slot as loading and starts a job; the job's result returns through apply_atc with its
 * target and request number and is stored in the slot. Drawing shows the slot's placeholder if
 * there is one, otherwise it builds the rows anew from the stored plan. The file-local handlers
 * are reached through the atc_tab table at the end.
 */
#include "tui/tabs/atc.hpp"

#include <fmt/format.h>

#include "client/endpoints/document_endpoints.hpp"
#include "client/endpoints/flight_endpoints.hpp"
#include "core/terminal_safe.hpp"
#include "models/flight/atc_plan.hpp"
#include "text-fmt/join_texts.hpp"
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

namespace kelvra {

std::vector<Line> field_rows(const std::vector<ItemRow>& rows) {
    const Palette& p = current_palette();
    std::vector<Line> out;
    for (const auto& row : rows) {
        // A missing and an empty value are treated alike: the row is left out rather than shown
        // blank.
        if (!row.value || row.value->empty()) continue;
        const std::string value = terminal_safe(*row.value);
        // The limit counts bytes of the raw value, not of the terminal_safe text: 60 bytes stay on
        // one line, 61 go to the wrapped form. Characters beyond ASCII take several bytes each and
        // so reach the limit sooner.
        if (row.value->size() <= 60) {
            out.push_back(Line{Span{fmt::format("{:<10}", row.code), foreground(p.dim)},
                               Span{fmt::format("{:<22}", row.label), foreground(p.accent)}, Span{value, {}}});
            continue;
        }
        // The label needs no padding here since the value goes below it; the 10 spaces before each
        // piece line it up with the label column.
        out.push_back(Line{Span{fmt::format("{:<10}", row.code), foreground(p.dim)}, Span{row.label, foreground(p.accent)}});
        for (auto& piece : wrap_words(value, 60)) out.push_back(Line{Span{std::string(10, ' '), {}}, Span{piece, {}}});
    }
    return out;
}

std::vector<Line> atc_tab_lines(const AtcFlightPlan& a) {
    // Stays null for an empty list, so field_rows drops the row.
    std::optional<std::string> alternates;
    if (!a.alternates.empty()) alternates = join_texts(a.alternates, " ");
    const auto& x = a.supplementary;
    // Each row repeats its item code because field_rows may drop its neighbours; a code written on
    // the first row of a group alone could vanish with that row.
    std::vector<ItemRow> rows{
        {"Item 7", "Identification", a.aircraft_identification},
        {"Item 8", "Flight rules", a.flight_rules},
        {"Item 8", "Type of flight", a.flight_type},
        {"Item 9", "Number of aircraft", a.number_of_aircraft},
        {"Item 9", "Aircraft type", a.aircraft_type},
        {"Item 9", "Wake turbulence", a.wake_turbulence_category},
        {"Item 10", "Equipment", a.equipment},
        {"Item 10", "Surveillance", a.surveillance_equipment},
        {"Item 13", "Departure", a.departure},
        {"Item 13", "EOBT", a.off_block_time},
        {"Item 15", "Cruising speed", a.cruising_speed},
        {"Item 15", "Cruising level", a.cruising_level},
        {"Item 15", "Route", a.route},
        {"Item 16", "Destination", a.destination},
        {"Item 16", "Total EET", a.total_eet},
        {"Item 16", "Alternates", alternates},
        {"Item 18", "Other information", a.other_information},
        {"Item 19", "Endurance", x.endurance},
        {"Item 19", "Persons on board", x.persons_on_board},
        {"Item 19", "Emergency radio", x.emergency_radio},
        {"Item 19", "Survival equipment", x.survival_equipment},
        {"Item 19", "Life jackets", x.life_jackets},
        {"Item 19", "Dinghies", x.dinghies},
        {"Item 19", "Dinghy capacity", x.dinghy_capacity},
        {"Item 19", "Dinghy cover", x.dinghy_cover},
        {"Item 19", "Dinghy colour", x.dinghy_colour},
        {"Item 19", "Aircraft colour", x.aircraft_colour_and_markings},
        {"Item 19", "Remarks", x.remarks},
        {"Item 19", "Pilot in command", x.pilot_in_command},
        {"ATFM", "CTOT", a.ctot ? std::optional<std::string>(format_utc_clock_date(*a.ctot)) : std::nullopt},
    };
    return field_rows(rows);
}

void spawn_atc_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                   RequestNo request) {
    spawn_tab_job(fx, "tui-atc", DetailTab::Atc, std::move(client), std::move(sender), std::move(target), request,
                  [](const HubClient& c, const FlightTarget& t) { return get_atc_plan(c, hub_id_of(t)); });
}

namespace {

constexpr std::string_view kAtcIdle = "Select a flight to load ATC data", kAtcLoading = "Loading ATC…";

bool atc_loading(const AppState& s) { return s.atc.slot.loading(); }

void load_atc(AppState& s, const FlightTarget& target) {
    // Must come before the job starts: it yields the request number the job carries, which
    // apply_atc later hands to store_flight_result.
    const RequestNo request = mark_slot_loading(s.atc.slot, target);
    spawn_atc_job(*s.effects, s.client, s.ui_sender, target, request);
}

void enter_atc(AppState& s) {
    // Only an idle slot is loaded, so returning to the tab does not start another request each
    // time.
    if (const auto target = selected_target(s); target && slot_idle(s.atc.slot)) load_atc(s, *target);
}

void clear_atc(AppState& s) { s.atc.slot.clear(); }

void apply_atc(AppState& s, TabLoaded& m) {
    // An outcome that holds no plan gives null here and leaves the slot untouched.
    if (auto* plan = m.outcome.as<AtcFlightPlan>())
        store_flight_result(s.atc.slot, m.target, m.request, std::move(*plan));
}

void draw_atc(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    std::vector<Line> lines;
    // With neither placeholder nor value the list stays empty and the panel is drawn without text.
    if (auto p = tab_placeholder(atc_tab, s.atc.slot, s.tick))
        lines = {*p};
    else if (s.atc.slot.value)
        lines = atc_tab_lines(*s.atc.slot.value);
    draw_tab_lines(buf, content, panel, s, lines);
}

}  // namespace

// The fields are positional, so their order must follow TabSpec; the null entries are handlers
// this tab does not have. The extern declaration in the header gives this const object external
// linkage and lets draw_atc above name it before its definition.
const TabSpec atc_tab{DetailTab::Atc, "ATC", kAtcIdle, kAtcLoading, atc_loading, atc_loading, false, load_atc, enter_atc,
                      clear_atc, apply_atc, draw_atc, nullptr, nullptr, nullptr, nullptr};

}  // namespace kelvra
