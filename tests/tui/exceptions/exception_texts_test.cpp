// How the exception board names types, flights and exceptions.
#include <gtest/gtest.h>

#include "tui/exception_fixture.hpp"
#include "tui/exceptions/exception_texts.hpp"

namespace kelvra {
namespace {

using test::exception_row;

TEST(ExceptionTexts, TypesTextOrdersLabelsAndCountsAboveOne) {
    struct Case {
        const char* types;
        const char* text;
    };
    // Only an integer above one is printed after a label: 2 gives FUEL×2, while 2.0, -4, 0 and the
    // string "7" leave the label bare. Known types come in rank order whatever the order of the
    // JSON keys, unknown ones follow under their own names, and JSON that is not an object gives
    // empty text.
    const Case cases[] = {
        {R"({"notam_new":3,"unreleased":1,"fuel_delta":2})", "UNREL FUEL×2 NTM×3"},
        {R"({"zz_type":2,"aa_type":1,"recalculated":1,"atc_rejected":1})", "RCL ATC aa_type zz_type×2"},
        {R"({"fuel_delta":2.0,"notam_new":-4,"unreleased":"7","recalculated":0})", "UNREL RCL FUEL NTM"},
        {R"({})", ""},
        {R"(["notam_new"])", ""},
        {"null", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(exception_types_text(jio::RawJson::from_text(c.types)), c.text) << c.types;
    EXPECT_EQ(exception_type_label(""), "");
    EXPECT_EQ(parse_exception_type("Notam_new").kind, ExceptionKind::Other);
    EXPECT_EQ(parse_exception_type("fuel_delta").kind, ExceptionKind::FuelDelta);
}

TEST(ExceptionTexts, SummaryPerType) {
    struct Case {
        const char* type;
        const char* detail;
        const char* summary;
    };
    // Fuel figures lose their decimals (5450.4 becomes 5450, 6000.5 becomes 6000) and the
    // percentage keeps one, with its sign. A value of the wrong type, such as the string "5450",
    // turns the line into the generic sentence. In NOTAM text a repeated E) marker goes, line ends
    // become spaces, so a blank line leaves two, and the escape character becomes a space.
    const Case cases[] = {
        {"recalculated", "null", "OFP recalculated in HALVO"},
        {"unreleased", R"({"x":1})", "OFP un-released in HALVO"},
        {"atc_rejected", R"({"code":"RTE12"})", "ATC plan rejected (RTE12), re-file"},
        {"atc_rejected", R"({"code":""})", "ATC plan rejected, re-file"},
        {"atc_rejected", R"({"code":7})", "ATC plan rejected, re-file"},
        {"fuel_delta", R"({"old":5200,"new":5450.4,"delta_pct":4.8})", " 5200 → 5450 (+4.8%)"},
        {"fuel_delta", R"({"field":"block","old":6000.5,"new":5800,"delta_pct":-3.33})", "block 6000 → 5800 (-3.3%)"},
        {"fuel_delta", R"({"old":5200,"new":"5450","delta_pct":4.8})", "planned fuel changed"},
        {"notam_new", R"({"icao":"LOWW","notam_number":"A1432/26","text":"A) LOWW\nE) RWY 16/34 CLSD\r\nF) SFC\n\nG) UNL"})",
         "LOWW A1432/26  RWY 16/34 CLSD F) SFC  G) UNL"},
        {"notam_new", R"({"notam_number":"A1/26","text":"  RWY 16   CLSD\n  DUE WIP "})", "A1/26  RWY 16 CLSD DUE WIP"},
        {"notam_new", R"({"icao":"","text":"E) E) TWY A\u001b[2J CLSD"})", "TWY A [2J CLSD"},
        {"notam_new", R"({"icao":"LOWW","notam_number":"","text":"E) TWY A CLSD"})", "LOWW  TWY A CLSD"},
        {"notam_new", R"("just text")", ""},
        {"wb_missing", R"({"b":[1,2.5],"a":null})", R"(wb_missing {"a":null,"b":[1,2.5]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(exception_summary(exception_row(1, c.type, c.detail)), c.summary) << c.type << c.detail;
}

TEST(ExceptionTexts, FlightLabelFallsBackToRouteThenId) {
    auto f = test::exception_flight(4711);
    EXPECT_EQ(exception_flight_label(f), "ZZ4711");
    // An empty flight number counts as missing, so the route is used; without a destination there
    // is no route either, and eight characters of the id remain.
    f.flight_number = "";
    EXPECT_EQ(exception_flight_label(f), "EDDF→LOWW");
    f.dest.reset();
    EXPECT_EQ(exception_flight_label(f), "00000000…");
}

TEST(ExceptionTexts, NotamLinesFromTheEItemOn) {
    // A second E) right after the first is dropped and lines are trimmed, but a blank line stays
    // as an empty entry.
    EXPECT_EQ(notam_e_item_lines("Q) X\n  E)E) RWY CLSD \nF) SFC\r\n\nG) UNL"),
              (std::vector<std::string>{"RWY CLSD", "F) SFC", "", "G) UNL"}));
    EXPECT_TRUE(notam_e_item_lines("e) lower case\nRWY").empty());
    // Here blank lines vanish, and the bell character turns into a space, hence two spaces before
    // CLSD.
    EXPECT_EQ(safe_text_lines("A) LOWW\r\n   \nE) RWY\x07 CLSD"), (std::vector<std::string>{"A) LOWW", "E) RWY  CLSD"}));
}

}  // namespace
}  // namespace kelvra
