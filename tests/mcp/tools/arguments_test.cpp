// The argument readers' results and failure texts, and the input-schema builders.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "core/failure.hpp"
#include "mcp/tools/arguments.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

// The reader's failure text, or "" when it did not fail.
std::string failure_of(const std::function<void()>& read) {
    // Only Failure is caught, so an exception of another type escapes to gtest and fails the test
    // instead of being read as a text.
    try {
        read();
    } catch (const Failure& f) {
        // A wrong kind is reported without stopping, and the message is still returned for the
        // caller to compare.
        EXPECT_EQ(f.kind(), FailureKind::Usage);
        return f.message();
    }
    // The texts in the table below are all non-empty, so a reader that wrongly accepts its input
    // shows up as a mismatch against "".
    return "";
}

// The order counts here and in kPhases: the failure texts list the choices as the array holds
// them.
constexpr std::string_view kUnits[] = {"kg", "t", "lb"};
constexpr std::string_view kPhases[] = {"departure", "en_route", "destination", "alternate"};

TEST(Readers, FailureTexts) {
    // Shared by the first six cases. 5.0 is refused although its value is whole, because the JSON
    // library holds it as a floating-point number. 18446744073709551615 is 2^64 - 1, which would
    // turn into -1 if it were narrowed to a signed 64-bit integer before the range check.
    const std::string whole = "limit must be a whole number from 1 to 100";
    // Each call sits in a lambda so that it throws inside failure_of and not while the table is
    // built. Some cases mark an edge: the 50 y's are echoed as 40 with the tab dropped; 14
    // November 00:00:00 to 21 November 00:00:01 is seven days and one second; and 9999-12-31 plus
    // the default of one day would land in the year 10000.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { read_limit_arg(json{{"limit", 0}}); }, whole},
        {[] { read_limit_arg(json{{"limit", 101}}); }, whole},
        {[] { read_limit_arg(json{{"limit", 2.5}}); }, whole},
        {[] { read_limit_arg(json{{"limit", 5.0}}); }, whole},
        {[] { read_limit_arg(json{{"limit", "10"}}); }, whole},
        {[] { read_limit_arg(json{{"limit", 18446744073709551615u}}); }, whole},
        {[] { read_string_arg(json{{"dep", 5}}, "dep"); }, "dep must be a string"},
        {[] { read_choice_arg(json{{"mass_unit", "KG"}}, "mass_unit", kUnits); },
         "mass_unit must be one of kg, t, lb, not 'KG'"},
        {[] { read_choice_arg(json{{"u", std::string(50, 'y') + "\t"}}, "u", kUnits); },
         "u must be one of kg, t, lb, not '" + std::string(40, 'y') + "'"},
        {[] { read_time_arg(json{{"from", "2026-11-14T06:00:00"}}, "from", false); },
         "from: '2026-11-14T06:00:00' is neither a date (2026-11-14) nor a UTC time (2026-11-14T06:00:00Z)"},
        {[] { read_time_arg(json{{"from", "14.11.2026"}}, "from", false); },
         "from: '14.11.2026' is neither a date (2026-11-14) nor a UTC time (2026-11-14T06:00:00Z)"},
        {[] { read_window_args(json{{"date_from", "2026-11-14"}, {"date_to", "2026-11-13"}}, "date_from", "date_to", {}, 1, 7); },
         "date_to must come after date_from"},
        {[] { read_window_args(json{{"date_from", "2026-11-14T06:00:00Z"}, {"date_to", "2026-11-14T06:00:00Z"}}, "date_from", "date_to", {}, 1, 7); },
         "date_to must come after date_from"},
        {[] { read_window_args(json{{"date_from", "2026-11-14T00:00:00Z"}, {"date_to", "2026-11-21T00:00:01Z"}}, "date_from", "date_to", {}, 1, 7); },
         "the window from date_from to date_to may be at most 7 days"},
        {[] { read_window_args(json{{"date_from", "9999-12-31"}}, "date_from", "date_to", {}, 1, 7); },
         "date_from is too far in the future"},
        {[] { read_choice_list_arg(json{{"phases", json::array()}}, "phases", kPhases); },
         "phases takes at least one of departure, en_route, destination, alternate"},
        {[] { read_choice_list_arg(json{{"phases", " , ,"}}, "phases", kPhases); },
         "phases takes at least one of departure, en_route, destination, alternate"},
        {[] { read_choice_list_arg(json{{"phases", json::array({"departure", 1})}}, "phases", kPhases); },
         "phases must be a list of strings"},
        {[] { read_choice_list_arg(json{{"phases", "departure,cruise"}}, "phases", kPhases); },
         "phases: 'cruise' is not one of departure, en_route, destination, alternate"},
        {[] { read_airports_arg(json{{"airports", "a b c d e f g h i j k"}}, "airports", 10); },
         "airports takes 1 to 10 ICAO codes"},
        {[] { read_airports_arg(json{{"airports", "EDDF,EDF"}}, "airports", 10); },
         "airports: 'EDF' is not a four-letter ICAO code"},
        {[] { read_airports_arg(json{{"airports", 5}}, "airports", 10); }, "airports must be a list of ICAO codes"},
        {[] { read_bool_arg(json{{"include_message", "true"}}, "include_message"); },
         "include_message must be true or false"},
    };
    // The whole text must match, so rewording a message in a reader means changing this table too.
    for (const auto& [read, text] : cases) EXPECT_EQ(failure_of(read), text);
}

TEST(Readers, Values) {
    // An absent limit and a null one both take the default of 25.
    EXPECT_EQ(read_limit_arg(json::object()), 25);
    EXPECT_EQ(read_limit_arg(json{{"limit", nullptr}}), 25);
    EXPECT_EQ(read_limit_arg(json{{"limit", 100}}), 100);
    // The no-break space U+00A0 is trimmed along with spaces and tabs, while the inner space
    // stays.
    EXPECT_EQ(read_string_arg(json{{"s", "  \u00a0x y\t"}}, "s"), "x y");
    // A text of blanks is present but empty; null, on the next line, gives no value at all.
    // Callers can tell the two apart.
    EXPECT_EQ(read_string_arg(json{{"s", "   "}}, "s"), "");
    EXPECT_FALSE(read_string_arg(json{{"s", nullptr}}, "s"));
    // A space may stand in place of the T, and the offset is converted: 06:00 at +02:00 is 04:00
    // UTC.
    EXPECT_EQ(read_time_arg(json{{"t", "2026-11-14 06:00:00+02:00"}}, "t", false)->to_rfc3339(), "2026-11-14T04:00:00Z");
    // With true as the last argument, a bare date means the last second of its day.
    EXPECT_EQ(read_time_arg(json{{"t", "2026-11-14"}}, "t", true)->to_rfc3339(), "2026-11-14T23:59:59Z");
    // The same date at both ends is a valid window, since the start is read as 00:00:00 and the
    // end as 23:59:59.
    const Window day = read_window_args(json{{"date_from", "2026-11-14"}, {"date_to", "2026-11-14"}}, "date_from",
                                        "date_to", {}, 1, 7);
    EXPECT_EQ(day.from.to_rfc3339() + " " + day.to.to_rfc3339(), "2026-11-14T00:00:00Z 2026-11-14T23:59:59Z");
    // Exactly seven days is still allowed; the failure table has the same window one second
    // longer.
    const Window seven = read_window_args(json{{"date_from", "2026-11-14T00:00:00Z"}, {"date_to", "2026-11-21T00:00:00Z"}},
                                          "date_from", "date_to", {}, 1, 7);
    EXPECT_EQ(seven.to.to_rfc3339(), "2026-11-21T00:00:00Z");
    // With no arguments the start is the given default, 86400 or 1970-01-02, and the end is two
    // days later at the same time of day, not stretched to 23:59:59.
    const Window deflt = read_window_args(json::object(), "date_from", "date_to", UtcTime::from_unix(86400), 2, 31);
    EXPECT_EQ(deflt.to.to_rfc3339(), "1970-01-04T00:00:00Z");
    // Commas and spaces both separate, empty pieces are skipped, and a repeated choice is kept
    // once, at its first place.
    EXPECT_EQ(*read_choice_list_arg(json{{"p", "alternate,,departure  alternate"}}, "p", kPhases),
              (std::vector<std::string>{"alternate", "departure"}));
    // Codes are trimmed and put in capitals, but repeats stay, unlike in the choice list above.
    EXPECT_EQ(*read_airports_arg(json{{"a", json::array({" eddf ", "EDDF"})}}, "a", 10),
              (std::vector<std::string>{"EDDF", "EDDF"}));
    // Control characters are dropped, including DEL and U+0085, which takes two bytes in UTF-8.
    // The literal is split after \x7f because the c that follows would otherwise be read as
    // another hex digit.
    EXPECT_EQ(echo_value("a\nb\x7f" "c\u0085d"), "abcd");
}

TEST(SchemaBuilders, Shapes) {
    // The JSON library sorts object keys by name, so dump() gives a fixed text that can be
    // compared whole.
    EXPECT_EQ(object_schema(json{{"flight", flight_property()}}, {"flight"}).dump(),
              R"({"additionalProperties":false,"properties":{"flight":{"description":"The flight: the hub's flight id (a UUID, as list_flights gives it) or the HALVO flight number","type":"string"}},"required":["flight"],"type":"object"})");
    // The raw string needs the j delimiter because the description ends in a parenthesis followed
    // by a quote, which would close a plain R"( literal.
    EXPECT_EQ(limit_property().dump(),
              R"j({"description":"How many rows at most (default 25, at most 100)","maximum":100,"minimum":1,"type":"integer"})j");
    EXPECT_EQ(time_property("Departures from").dump(),
              R"j({"description":"Departures from: a UTC date (2026-11-14) or an ISO 8601 time (2026-11-14T06:00:00Z)","type":"string"})j");
    EXPECT_EQ(icao_property("Departure airport").dump(),
              R"({"description":"Departure airport","pattern":"^[A-Za-z0-9]{4}$","type":"string"})");
}

}  // namespace
}  // namespace kelvra::mcp
