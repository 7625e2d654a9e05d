// `notams flight|airports|firs` through the real binary against the stand-in hub.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "commands/command_run.hpp"
#include "support/hub_runner.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Runs the NOTAM commands as a user would and checks both ends: the printed text, JSON and exit
// code, and the requests that reached the hub. A test runs a command, compares the output with a
// golden file or a fragment, and then reads the hub's request log. Tests that need an answer the
// sample data does not offer install an override before the run. The log collects the requests of
// all runs in a test, so the order of the runs is part of the expectations.
const std::string kByPhase = std::string("/v1/flights/") + kFlight4711 + "/notams/by-phase";

class NotamsCommand : public CommandRun {
protected:
    // Returns the undecoded query strings, so comparing them also fixes the order of the
    // parameters.
    std::vector<std::string> queries(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& r : hub_->requests().matching("GET", path)) out.push_back(r.query);
        return out;
    }
};

TEST_F(NotamsCommand, BriefingOfTheSampleFlight) {
    // The current plan's answer has no briefing rules: one table per section.
    const auto tables = run({"notams", "flight", "4711"});
    EXPECT_EQ(tables.exit_code, 0) << tables.err;
    EXPECT_THAT(tables.err, IsEmpty());
    test::expect_golden("commands/notams", "notams_flight_4711.txt", tables.out);

    // The released plan's answer has them: the briefing listing.
    const auto listing = run({"notams", "flight", kFlight4711, "--briefed", "--relevant"});
    EXPECT_EQ(listing.exit_code, 0) << listing.err;
    test::expect_golden("commands/notams", "notams_flight_4711_briefed.txt", listing.out);

    // JSON: the answer in declared order, which is the fixture's own form.
    const auto json = run({"--json", "notams", "flight", "4711", "--briefed"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    // The fixture is compared byte for byte, so any change to field order, indentation or the
    // final newline in the JSON output shows here.
    EXPECT_EQ(json.out, test::sample_fixture_text("flights/4711-notams-by-phase.json"));

    // One entry per run, in the order of the runs. The flight was given twice by its number and
    // once by its id, yet all three requests use the path with the id, so the number is resolved
    // beforehand. The options act independently: --relevant changes include and --briefed changes
    // revision.
    EXPECT_EQ(queries(kByPhase), (std::vector<std::string>{"include=all&revision=current",
                                                           "include=relevant&revision=briefed",
                                                           "include=all&revision=briefed"}));
}

TEST_F(NotamsCommand, MaxAgeOfAFlightChangesNothing) {
    // The option is accepted for a flight but not sent: the query has to equal that of the run
    // without it.
    EXPECT_EQ(run({"notams", "flight", "4711", "--max-age", "5"}).exit_code, 0);
    EXPECT_EQ(run({"notams", "flight", "4711"}).exit_code, 0);
    const auto sent = queries(kByPhase);
    // Must stop the test on failure, because the next line reads both entries.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], sent[1]);
}

TEST_F(NotamsCommand, ListingLayoutAndExcludedGroups) {
    test_hub::Override answer;
    // With the remark "(relevance unknown)" the title already has 76 + 2 + 19 = 97 characters,
    // past the 84 of the line. The tag must then follow after a single blank.
    const std::string long_number(76, 'N');
    // One answer covers several cases: a null revision, CRLF in a text, an open window, a section
    // without entries and excluded entries with and without a number. A1 and A3 share phase, code
    // and reason but are not neighbours, so grouping is tested as well.
    answer.body = R"({"flight_id":null,"source":"halvo","revision":null,"sections":[)"
                  R"({"phase":"departure","code":"EDDF","location":null,"notams":[)"
                  R"({"number":"A0812/26","text":"RWY 07L/25R CLSD\r\nDUE TO WIP\r\n","severity":"critical",)"
                  R"("relevance":{"verdict":"relevant","status":"ended"},"abbreviation":"QMRLC","days_in_effect":9},)"
                  R"({"number":")" + long_number + R"(","relevance":{"verdict":"unknown"},"abbreviation":"QFALC",)"
                  R"("new_today":true}]},)"
                  R"({"phase":"destination","code":"LOWW","location":null,"notams":[]}],)"
                  R"("briefing":{"generated_at":"2026-06-15T04:55:00Z","window_from":"2026-06-15T05:30:00Z",)"
                  R"("window_to":null},"excluded":[)"
                  R"({"phase":"departure","code":"EDDF","number":"A1","q_code":"QKKKK","reason":"checklist"},)"
                  R"({"phase":"destination","code":"LOWW","number":null,"q_code":null,"reason":"duplicate"},)"
                  R"({"phase":"departure","code":"EDDF","number":"A3","q_code":null,"reason":"checklist"}]})";
    // The path is the route's pattern with its placeholder, so the override serves the request
    // whatever the flight's id is.
    hub_->set_override("GET", "/v1/flights/{id}/notams/by-phase", answer);
    const auto briefed = run({"notams", "flight", "4711", "--briefed"});
    EXPECT_EQ(briefed.exit_code, 0) << briefed.err;
    test::expect_golden("commands/notams", "notams_flight_listing.txt", briefed.out);
    EXPECT_THAT(briefed.out, StartsWith("Not briefed yet: the flight has no plan taken at release.\n\n"));
    EXPECT_THAT(briefed.out, HasSubstr("\n|#1|" + std::string(80, '-') + "\n"));
    EXPECT_THAT(briefed.out, HasSubstr("\n" + long_number + "  (relevance unknown) [QFALC | NEW TODAY]\n"));
    EXPECT_THAT(briefed.out, HasSubstr("\nDEP  EDDF  checklist (QKKKK): A1; A3\n"
                                       "ARR  LOWW  US domestic twin of an ICAO NOTAM: (no number)\n"));
    EXPECT_THAT(briefed.out, Not(HasSubstr("\r")));

    // The same answer without --briefed opens with a different sentence, so with no revision the
    // wording depends on the option and not on the data.
    const auto current = run({"notams", "flight", "4711"});
    EXPECT_THAT(current.out, StartsWith("The flight's briefing (halvo); no plan revision\n\n"));
}

TEST_F(NotamsCommand, LiveNotamsOfAirportsAndTheirFilters) {
    const auto all = run({"notams", "airports", "--icao", "EDDF,LOWW"});
    EXPECT_EQ(all.exit_code, 0) << all.err;
    test::expect_golden("commands/notams", "notams_airports_EDDF_LOWW.txt", all.out);

    // Each filter is appended to the same command line. A0944/26 appears in none of the kept
    // lists; not even "any" keeps it, because that value requires a severity.
    const struct {
        std::vector<std::string> filter;
        std::vector<std::string> kept;  // numbers left in the table
    } cases[] = {
        {{"--severity", "any"}, {"A0812/26", "A0301/26"}},
        {{"--severity", "warn"}, {"A0812/26"}},
        {{"--severity", "critical"}, {"A0301/26"}},
        {{"--category", "approach"}, {"A0301/26"}},
        {{"--category", "route"}, {}},
        {{"--text", "clsd"}, {"A0812/26"}},
        {{"--text", "clsd", "--severity", "critical"}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"notams", "airports", "--icao", "EDDF,LOWW"};
        args.insert(args.end(), c.filter.begin(), c.filter.end());
        const auto r = run(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        // Every number is checked both ways, so a filter that keeps too much fails just like one
        // that drops too much.
        for (const char* number : {"A0812/26", "A0944/26", "A0301/26"}) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), number) != c.kept.end();
            EXPECT_EQ(r.out.find(number) != std::string::npos, kept) << c.filter[1] << " " << number;
        }
        // The freshness lines stay whatever the filter leaves.
        EXPECT_THAT(r.out, StartsWith("EDDF  2 min old\nLOWW  STALE, 35 min old (refresh failed)\n"));
        // An empty result has its own sentence after the freshness lines and still ends with exit
        // code 0.
        if (c.kept.empty()) {
            EXPECT_THAT(r.out, HasSubstr("\nNo active NOTAMs.\n"));
        }
    }

    // The filter works on JSON output too. Only the notams array is emptied, while source and
    // locations stay as the hub sent them.
    const auto json = run({"--json", "notams", "airports", "--icao", "EDDF,LOWW", "--category", "route"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    EXPECT_THAT(json.out, StartsWith("{\n  \"source\": \"ead\",\n  \"served_from\": \"store\",\n  \"locations\": [\n"));
    EXPECT_THAT(json.out, HasSubstr("\n  \"notams\": []\n}\n"));
}

TEST_F(NotamsCommand, FaaDomesticNotamsGetTheirAbbreviationFromTheText) {
    const auto all = run({"notams", "airports", "--icao", "KJFK,KBOS"});
    EXPECT_EQ(all.exit_code, 0) << all.err;
    test::expect_golden("commands/notams", "notams_airports_KJFK_KBOS.txt", all.out);
    EXPECT_THAT(all.out, Not(HasSubstr("min old")));  // not from the store

    // These filters can work only after an abbreviation has been derived from the text, so the
    // golden files check the derived category and severity along with the selection.
    const struct {
        std::vector<std::string> filter;
        std::string golden;
    } cases[] = {
        {{"--severity", "any"}, "notams_airports_faa_any.txt"},
        {{"--category", "warning"}, "notams_airports_faa_warning.txt"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"notams", "airports", "--icao", "KJFK,KBOS"};
        args.insert(args.end(), c.filter.begin(), c.filter.end());
        const auto r = run(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        test::expect_golden("commands/notams", c.golden, r.out);
    }
}

TEST_F(NotamsCommand, WhatTheLiveRequestsSend) {
    // The codes are trimmed, the empty entry is dropped and the case is kept. The time gets its
    // seconds and its zone before it is sent.
    EXPECT_EQ(run({"notams", "airports", "--icao", " omaa , ,VTBS ", "--valid-time", "  2026-10-30T08:00  "}).exit_code,
              0);
    // Zero is a real value for the age limit and must be sent, not treated as if the option were
    // missing.
    EXPECT_EQ(run({"notams", "airports", "--icao", "EDDF", "--max-age", "0"}).exit_code, 0);
    // The lower limit is above the upper one on purpose: the command neither swaps nor refuses
    // them but sends both as given.
    EXPECT_EQ(run({"notams", "firs", "--fir", "EDGG,EDMM", "--from-fl", "300", "--to-fl", "100"}).exit_code, 0);
    EXPECT_EQ(run({"notams", "firs", "--fir", "EDGG", "--valid-time", "2026-10-30T08:00+02:00", "--max-age", "60"})
                  .exit_code,
              0);
    const auto sent = hub_->requests().matching("GET", "/v1/notams");
    // Guards the four index accesses below.
    ASSERT_EQ(sent.size(), 4u);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(sent[0].query_pairs(), (Pairs{{"airports", "omaa,VTBS"}, {"valid_time", "2026-10-30T08:00:00Z"}}));
    EXPECT_EQ(sent[1].query_pairs(), (Pairs{{"airports", "EDDF"}, {"max_age", "0"}}));
    EXPECT_EQ(sent[2].query_pairs(), (Pairs{{"firs", "EDGG,EDMM"}, {"from_fl", "300"}, {"to_fl", "100"}}));
    // Without level options the request still names the full range from 0 to 999. The plus sign of
    // the offset has to survive the encoding of the query.
    EXPECT_EQ(sent[3].query_pairs(), (Pairs{{"firs", "EDGG"}, {"from_fl", "0"}, {"to_fl", "999"},
                                            {"max_age", "60"}, {"valid_time", "2026-10-30T08:00:00+02:00"}}));
}

TEST_F(NotamsCommand, FailuresEndWithTheirExitCodes) {
    // The no-break space stands inside the value, where trimming does not reach it. A bad option
    // value ends with exit code 2.
    const auto bad_time = run({"notams", "airports", "--icao", "EDDF", "--valid-time", " 2026-10-30T08:00\u00A0Z"});
    EXPECT_EQ(bad_time.exit_code, 2);
    EXPECT_THAT(bad_time.err, HasSubstr("--valid-time must be an ISO 8601 time such as 2026-10-30T08:00Z "
                                        "(got: 2026-10-30T08:00\u00A0Z)"));
    const auto bad_fir_time = run({"notams", "firs", "--fir", "EDGG", "--valid-time", "heute 08:00 Uhr ü"});
    EXPECT_EQ(bad_fir_time.exit_code, 2);
    // Must come before the run with the broken answer further down, which does send a request to
    // this path. Here it shows that both bad times were refused before anything was sent.
    EXPECT_TRUE(hub_->requests().matching("GET", "/v1/notams").empty());

    // A flight number the hub does not know ends with exit code 4 and no output.
    const auto unknown = run({"notams", "flight", "4799"});
    EXPECT_EQ(unknown.exit_code, 4) << unknown.err;
    EXPECT_THAT(unknown.out, IsEmpty());

    test_hub::Override broken;
    // The answer is valid JSON, but the level is a string where a number is expected. Parsing the
    // whole answer comes before printing, so there is an error and no partial table.
    broken.body = R"({"source":"ead","locations":[],"notams":[{"lower_level":"x"}]})";
    hub_->set_override("GET", "/v1/notams", broken);
    const auto r = run({"notams", "airports", "--icao", "EDDF"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("parsing API response"));
    EXPECT_THAT(r.out, IsEmpty());
}

}  // namespace
}  // namespace kelvra::test
