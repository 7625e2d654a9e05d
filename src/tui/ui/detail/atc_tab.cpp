/*
 * Lays out the filed ATC flight plan as a list of rows, each with an item code, a label and a
 * value. `atc_tab_lines` turns the plan into a fixed table of optional values, and `field_rows`
 * drops the empty ones and makes the screen lines. Because the dropping happens there, the table
 * can name every field without testing it first.
 */
#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "models/flight/atc_plan.hpp"
#include "tui-kit/theme.hpp"
#include "tui/parts/text_wrap.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

Style atc_role(Color c) { return Style{c, Color::none(), false}; }

}  // namespace

std::vector<Line> field_rows(const std::vector<FieldRow>& rows) {
    const Palette& p = current_palette();
    std::vector<Line> out;
    for (const auto& row : rows) {
        // A missing value and an empty one are treated alike: the row disappears, label included.
        if (!row.value || row.value->empty()) continue;
        const std::string value = terminal_safe(*row.value);
        // Up to 60 bytes, measured on the raw value, fit beside the label; the value then starts
        // at column 32, after 10 for the code and 22 for the label. Longer ones take the block
        // form below.
        if (row.value->size() <= 60) {
            out.push_back(Line{Span{fmt::format("{:<10}", row.code), atc_role(p.dim)},
                               Span{fmt::format("{:<22}", row.label), atc_role(p.accent)}, Span{value, {}}});
            continue;
        }
        // The label needs no padding here as nothing follows it; the value starts on the next
        // line, wrapped at 60 and set in by the 10 columns of the code.
        out.push_back(Line{Span{fmt::format("{:<10}", row.code), atc_role(p.dim)}, Span{row.label, atc_role(p.accent)}});
        for (auto& piece : wrap_words(value, 60)) out.push_back(Line{Span{std::string(10, ' '), {}}, Span{piece, {}}});
    }
    return out;
}

std::vector<Line> atc_tab_lines(const AtcFlightPlan& a) {
    std::optional<std::string> alternates;
    // Joins with single spaces: the first alternate is taken alone, each later one is added after
    // a blank. With no alternates the optional stays empty, so `field_rows` leaves the row out.
    for (const auto& alt : a.alternates) alternates = alternates ? *alternates + " " + alt : alt;
    const auto& x = a.supplementary;
    // The order here is the order on screen. Rows of the same item repeat its code, so the code
    // stays readable when rows before it are dropped.
    std::vector<FieldRow> rows{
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
        {"ATFM", "CTOT", a.ctot ? std::optional<std::string>(a.ctot->format("%H:%MZ %d %b")) : std::nullopt},
    };
    return field_rows(rows);
}

}  // namespace kelvra
