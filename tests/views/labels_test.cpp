// The NOTAM and weather texts every face shows alike.
#include <gtest/gtest.h>

#include <optional>
#include <nlohmann/json.hpp>

#include <string>

#include "views/notam_labels.hpp"
#include "views/weather_labels.hpp"

namespace kelvra {
namespace {

// Runs tables of inputs and expected results through the label functions for NOTAMs, airport roles
// and SIGMETs. Known codes get a fixed wording, while unknown ones fall back to the code itself,
// so they still show something. Where a NOTAM has nothing to show, the result is nullopt and not
// an empty text.
TEST(NotamLabels, AbbreviationIsTheOwnQCodeElseDerivedFromFaaText) {
    const struct {
        // In the FAA text TWY gives MX and CLSD gives LC, hence QMXLC. The ICAO text also says
        // CLSD but yields nothing, as only the FAA form is read this way.
        std::optional<std::string> q_code, text, abbreviation;
    } cases[] = {
        {"QMRLC", "!JFK 06/123 JFK TWY B CLSD", "QMRLC"},  // own Q-code wins over the text
        {"QMR", std::nullopt, "QMR"},                        // kept whole, never checked
        {"qxx-long", "RWY CLSD", "qxx-long"},
        {std::nullopt, "!JFK 06/123 JFK TWY B CLSD", "QMXLC"},
        {std::nullopt, "RWY 07L/25R CLSD", std::nullopt},    // ICAO text without Q-code
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        Notam n;
        n.q_code = c.q_code;
        n.text = c.text;
        EXPECT_EQ(notam_abbreviation(n), c.abbreviation) << c.text.value_or("(no text)");
    }
}

TEST(NotamLabels, TagCell) {
    // new_today takes the place of the day count, so 3 days with the flag set shows NEW TODAY.
    // Zero and negative counts are shown like others; only an absent one is left out. With no part
    // at all there is no tag, rather than empty brackets.
    const struct {
        std::optional<std::string> abbreviation;
        std::optional<std::int64_t> days;
        bool new_today;
        std::optional<std::string> tag;
    } cases[] = {
        {"RWY CLSD", 3, true, "[RWY CLSD | NEW TODAY]"},
        {"RWY CLSD", 3, false, "[RWY CLSD | 3]"},
        {"RWY CLSD", std::nullopt, false, "[RWY CLSD]"},
        {std::nullopt, 0, false, "[0]"},
        {std::nullopt, -2, false, "[-2]"},
        {std::nullopt, std::nullopt, true, "[NEW TODAY]"},
        {std::nullopt, std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        AssessedNotam n;
        n.abbreviation = c.abbreviation;
        n.days_in_effect = c.days;
        n.new_today = c.new_today;
        EXPECT_EQ(notam_tag_cell(n), c.tag) << c.tag.value_or("(none)");
    }
}

TEST(NotamLabels, ExclusionReasons) {
    // Reasons match exactly, case included, so "Checklist" passes through without the Q-code.
    const std::pair<const char*, const char*> cases[] = {
        {"checklist", "checklist (QKKKK)"},
        {"outside_time_window", "outside the time window"},
        {"outside_cruise_levels", "outside the cruise levels"},
        {"off_climb_descent", "away from the climb and descent, below the cruise levels"},
        {"duplicate", "US domestic twin of an ICAO NOTAM"},
        {"Checklist", "Checklist"},
        {"new_reason", "new_reason"},
        {"", ""},
    };
    for (const auto& [reason, text] : cases) EXPECT_EQ(exclusion_reason_text(reason), text);
}

TEST(WeatherLabels, AirportRoles) {
    // A role without a fixed label only has its underscores turned into spaces and keeps its
    // letter case: ALTERNATE_3 gives "ALTERNATE 3", and "__" gives two spaces.
    const std::pair<const char*, const char*> cases[] = {
        {"departure", "Departure"},
        {"destination", "Destination"},
        {"alternate_1", "Alternate 1"},
        {"alternate_2", "Alternate 2"},
        {"departure_alternate", "Departure alternate"},
        {"enroute_alternate", "En-route alternate"},
        {"planning_enroute_alternate", "Planning en-route alternate"},
        {"etops_suitable", "ETOPS suitable"},
        {"contingency_saving_airport", "Contingency saving airport"},
        {"contingency_saving_alternate", "Contingency saving alternate"},
        {"contingency_saving_enroute_alternate", "Contingency saving en-route alternate"},
        {"takeoff_alternate", "takeoff alternate"},
        {"Departure", "Departure"},
        {"ALTERNATE_3", "ALTERNATE 3"},
        {"__", "  "},
        {"", ""},
    };
    for (const auto& [role, label] : cases) EXPECT_EQ(airport_role_label(role), label) << role;
}

TEST(WeatherLabels, SigmetsAsJsonValue) {
    // No SIGMETs give an empty array, not a JSON null.
    EXPECT_EQ(sigmets_to_json_value({}), nlohmann::json::array());
    const auto v = sigmets_to_json_value({{"LFMM", "SIGMET 1"}, {"LECB", "AIRMET 2"}});
    // The input order is kept, LFMM before LECB, not sorted by FIR.
    EXPECT_EQ(v.dump(), R"([{"fir":"LFMM","message":"SIGMET 1"},{"fir":"LECB","message":"AIRMET 2"}])");
}

}  // namespace
}  // namespace kelvra
