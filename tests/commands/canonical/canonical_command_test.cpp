// `canonical list|flight|phase|route|notams` through the real binary against the stand-in
// hub: tables, cards and lines, their JSON, their errors and the one request of each run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "commands/command_run.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Drives the canonical subcommands through the binary and checks stdout, stderr, the exit code and
// the requests the hub recorded. Tests first see the hub's own sample answers, then use answer()
// to replace the reply of one GET route and run again. A replacement stays in force for later runs
// in the same test until it is set again or cleared, so the order of steps matters. Larger layouts
// are compared with golden files, and smaller rules are checked inline.
class Canonical : public CommandRun {
protected:
    // The path is a route pattern such as /v1/flights/{id}, so the reply is given whichever flight
    // id the command asks for.
    void answer(const std::string& path, int status, const std::string& body) {
        test_hub::Override o;
        o.status = status;
        o.body = body;
        hub_->set_override("GET", path, o);
    }
    std::string path_of(const std::string& what) { return std::string("/v1/flights/") + kFlight4711 + what; }
};

TEST_F(Canonical, ListTableAndPageLine) {
    const auto first = run({"canonical", "list"});
    EXPECT_EQ(first.exit_code, 0) << first.err;
    test::expect_golden("commands/canonical", "canonical_list.txt", first.out);

    // Two sparse flights: the first has no airports or flight number, the second has no departure
    // time, a lower-case airport and a double space inside its flight number. The pagination says
    // page 2 of 3, which the page line needs.
    answer("/v1/flights", 200,
           R"({"flights":[{"id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","released":true,"phase":"pre_flight",)"
           R"("std":"2026-06-15T06:30:59+02:00"},{"id":"00000000-0000-4000-8000-000000000001","dep":"eddf",)"
           R"("flight_number":"ZZ  1","released":false,"phase":"landed"}],)"
           R"("pagination":{"page":2,"per_page":50,"total":130,"total_pages":3}})");
    const auto paged = run({"canonical", "list", "--page", "2"});
    EXPECT_EQ(paged.exit_code, 0) << paged.err;
    test::expect_golden("commands/canonical", "canonical_list_page2.txt", paged.out);

    // A page past the end has no flights although the total is 130. The text then says so without
    // a page line, while the JSON keeps the pagination.
    answer("/v1/flights", 200, R"({"flights":[],"pagination":{"page":9,"per_page":50,"total":130,"total_pages":3}})");
    EXPECT_EQ(run({"canonical", "list", "--page", "9"}).out, "No flights found.\n");
    EXPECT_EQ(run({"--json", "canonical", "list", "--page", "9"}).out,
              "{\n  \"flights\": [],\n  \"pagination\": {\n    \"page\": 9,\n    \"per_page\": 50,\n"
              "    \"total\": 130,\n    \"total_pages\": 3\n  }\n}\n");
}

TEST_F(Canonical, ListSendsTheOptionsAsTyped) {
    struct Case {
        std::vector<std::string> options;
        std::string query;
        int exit_code = 0;
    };
    // The query order is fixed by the program, not by the command line: --phase is typed first
    // here but sent after dest. Page and per_page go out even when they are not typed.
    const Case cases[] = {
        {{}, "page=1&per_page=50"},
        {{"--phase", "airborne", "--dest", "EDDF", "--page", "2"}, "page=2&per_page=50&dest=EDDF&phase=airborne"},
        // Sent as typed; the stand-in hub, like a hub, refuses a time without a zone (400).
        {{"--from", "2026-06-15T00:00", "--dep", "eddf", "--per-page", "500"},
         "page=1&per_page=500&from=2026-06-15T00%3A00&dep=eddf", 2},
    };
    for (const auto& c : cases) {
        // The request log is emptied for each case, so the size check below counts just this run.
        hub_->requests().clear();
        std::vector<std::string> args{"canonical", "list"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = run(args);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        const auto sent = hub_->requests().all();
        ASSERT_EQ(sent.size(), 1u) << c.query;
        EXPECT_EQ(sent[0].query, c.query);
    }
    const auto json = run({"--json", "canonical", "list", "--per-page", "3", "--page", "2"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    test::expect_golden("commands/canonical", "canonical_list_page2.json", json.out);
}

TEST_F(Canonical, DetailOfTheSampleFlight) {
    const auto r = run({"canonical", "flight", kFlight4711});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/canonical", "canonical_flight_4711.txt", r.out);
    const auto json = run({"--json", "canonical", "flight", kFlight4711});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    // The record as the hub sent it: the sample answer is kept in the writer's form.
    expect_fixture_text("flights/4711-detail.json", json.out);
}

// A record with only the members every detail has, plus `extra`; the four always-present
// members the extra does not name get their empty value.
std::string detail(const std::string& extra) {
    // The id is in upper case and the weight unit is lb, so tests can see what is done with both.
    std::string body = R"({"id":"00000000-0000-4000-8000-0000000000AB","released":false,"phase":"scheduled",)"
                       R"("phase_updated_at":"2026-06-15T05:00:00Z","weight_unit":"lb",)"
                       R"("created_at":"2026-06-14T00:00:00Z","updated_at":"2026-06-14T00:00:00Z")";
    const std::pair<const char*, const char*> defaults[] = {
        {"crew", "null"}, {"planned_fuel", "{}"}, {"planned_weights", "{}"}, {"sources", "[]"}};
    // A default is skipped when the quoted name occurs anywhere in the extra text, nested values
    // included. This avoids writing the same member twice in one object.
    for (const auto& [name, value] : defaults)
        if (extra.find(std::string("\"") + name + "\"") == std::string::npos)
            body += std::string(",\"") + name + "\":" + value;
    // The extra text must be empty or start with a comma, because the body before it ends in a
    // finished member.
    return body + extra + "}";
}

TEST_F(Canonical, DetailSectionsOfSparseRecords) {
    const std::string id = "00000000-0000-4000-8000-0000000000ab";
    // With no airline, flight number or callsign in the record, the card begins at Schedule and
    // has no Identity section at all.
    answer("/v1/flights/{id}", 200, detail(""));
    const auto bare = run({"canonical", "flight", id});
    EXPECT_EQ(bare.exit_code, 0) << bare.err;
    EXPECT_THAT(bare.out, StartsWith("Schedule\n"));
    EXPECT_THAT(bare.out, ::testing::EndsWith("│ Released │ no                                   │\n"
                                              "╰──────────┴──────────────────────────────────────╯\n\n"));
    EXPECT_THAT(bare.out, ::testing::Not(HasSubstr("Identity")));

    // Mixes awkward values: a dash as real text, an empty registration, fuel figures ending in .5
    // and one just below zero, a crew entry that is a bare number, and a primary source listed
    // second with an offset and fractional seconds.
    answer("/v1/flights/{id}", 200,
           detail(R"(,"dep":"—","callsign":"—","airline_iata_code":"XY","flight_number":"123","aircraft_reg":"",)"
                  R"("planned_fuel":{"trip_kg":5234.5,"ramp_kg":-0.4,"landing_kg":5235.5},)"
                  R"("block_time_durations":{"block_time_min":95},)"
                  R"("crew":[1,{"crew_type":"CPT","crew_name":"  A.   B. ","initials":7}],)"
                  R"("sources":[{"source_name":"halvo","source_id":"4711","is_primary":false,)"
                  R"("last_synced_at":"2026-06-15T05:58:59Z"},{"source_name":"tirna","source_id":"T-1",)"
                  R"("is_primary":true,"last_synced_at":"2026-06-15T08:01:12.250+02:00"}])"));
    const auto crafted = run({"canonical", "flight", id});
    EXPECT_EQ(crafted.exit_code, 0) << crafted.err;
    test::expect_golden("commands/canonical", "canonical_flight_crafted.txt", crafted.out);

    // A flight number without an airline code is shown by itself. An empty block_time_durations
    // object gives no Block Time line. The weights heading takes lb from the record's weight_unit,
    // although the member is called tow_kg.
    answer("/v1/flights/{id}", 200,
           detail(R"(,"flight_number":"123","block_time_durations":{},"planned_weights":{"tow_kg":64478.0})"));
    const auto lone = run({"canonical", "flight", id});
    EXPECT_THAT(lone.out, HasSubstr("│ Flight No │ 123   │"));
    EXPECT_THAT(lone.out, ::testing::Not(HasSubstr("Airline IATA")));
    EXPECT_THAT(lone.out, ::testing::Not(HasSubstr("Block Time")));
    EXPECT_THAT(lone.out, HasSubstr("Planned Weights (lb)\n"));
}

TEST_F(Canonical, RouteTable) {
    const auto sample = run({"canonical", "route", kFlight4711});
    EXPECT_EQ(sample.exit_code, 0) << sample.err;
    test::expect_golden("commands/canonical", "canonical_route_4711.txt", sample.out);

    // The points arrive as sequence 2, 1, -3, and two of them lack most members. Their wind
    // components are zero, positive and slightly negative, to cover the sign handling.
    answer("/v1/flights/{id}/route", 200,
           R"({"canonical_id":"9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13","points":[)"
           R"({"sequence":2,"ident":"A  B","fl":350,"leg_dist_nm":42.5,"leg_time_min":7,"fuel_remaining_kg":10234.5,)"
           R"("wind_comp":0},{"sequence":1,"wind_comp":7.5},{"sequence":-3,"fir":"EDGG","wind_comp":-0.2}]})");
    const auto crafted = run({"canonical", "route", "9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13"});
    EXPECT_EQ(crafted.exit_code, 0) << crafted.err;
    test::expect_golden("commands/canonical", "canonical_route_crafted.txt", crafted.out);
    // The crafted answer is still in force, so this JSON shows the same three points and not the
    // sample route.
    const auto json = run({"--json", "canonical", "route", kFlight4711});
    test::expect_golden("commands/canonical", "canonical_route_crafted.json", json.out);

    // A flight that exists but has no points is a normal answer with its own message, unlike the
    // 404 in the failure table below.
    answer("/v1/flights/{id}/route", 200, std::string(R"({"canonical_id":")") + kFlight4711 + R"(","points":[]})");
    EXPECT_EQ(run({"canonical", "route", kFlight4711}).out, "No route points — OFP not yet cached for this flight.\n");
}

TEST_F(Canonical, PhaseLine) {
    EXPECT_EQ(run({"canonical", "phase", kFlight4711}).out,
              std::string(kFlight4711) + "  phase: pre_flight  updated: 2026-06-15T05:31:07Z\n");
    // The time comes with an offset and is printed in UTC: 08:10 at +02:00 becomes 06:10Z. The
    // upper-case id of the answer is printed in the form of kFlight4711.
    answer("/v1/flights/{id}/phase", 200,
           R"({"id":"9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13","phase":"airborne",)"
           R"("phase_updated_at":"2026-06-15T08:10:00+02:00"})");
    EXPECT_EQ(run({"canonical", "phase", "9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13"}).out,
              std::string(kFlight4711) + "  phase: airborne  updated: 2026-06-15T06:10:00Z\n");
    // The JSON form carries the same converted time and id, so it is not a copy of the bytes
    // received.
    EXPECT_EQ(run({"--json", "canonical", "phase", kFlight4711}).out,
              std::string("{\n  \"id\": \"") + kFlight4711 +
                  "\",\n  \"phase\": \"airborne\",\n  \"phase_updated_at\": \"2026-06-15T06:10:00Z\"\n}\n");
}

TEST_F(Canonical, BriefingNotams) {
    const auto sample = run({"canonical", "notams", kFlight4711});
    EXPECT_EQ(sample.exit_code, 0) << sample.err;
    test::expect_golden("commands/canonical", "canonical_notams_4711.txt", sample.out);
    const auto json = run({"--json", "canonical", "notams", kFlight4711});
    expect_fixture_text("flights/4711-briefing-notams.json", json.out);

    const std::string sixty(60, 'x');
    // Runs of white space become one space before the length is measured. The first text is then
    // "WIP " plus 60 letters, 64 characters, and is cut to 60 plus an ellipsis. The second has 61
    // characters as received but 60 after joining its two spaces, so it stays whole.
    answer("/v1/flights/{id}/notams", 200,
           R"([{"id":"5b1e7c3a-2d4f-4e8a-9b6c-1f0a3e5d7c21","notam_ref":" A1/26 ","raw_text":"WIP\n  )" + sixty +
               R"(","fetched_at":"2026-06-15T04:53:00Z","source":"halvo"},)"
               R"({"id":"5b1e7c3a-2d4f-4e8a-9b6c-1f0a3e5d7c22","notam_ref":"A2/26","raw_text":")" +
               sixty.substr(0, 56) + R"(  ABC","fetched_at":"2026-06-15T04:53:00Z","source":"halvo"}])");
    // The heading and the empty message repeat the id as typed, upper case included, whereas the
    // phase line prints the id in lower case.
    const std::string typed = "9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13";
    const auto crafted = run({"canonical", "notams", typed});
    EXPECT_THAT(crafted.out, StartsWith("Briefing NOTAMs for " + typed + "  (2 items)\n"));
    EXPECT_THAT(crafted.out, HasSubstr("│ WIP " + sixty.substr(0, 56) + "… │"));
    EXPECT_THAT(crafted.out, HasSubstr("│ " + sixty.substr(0, 56) + " ABC  │"));  // 60 characters: whole

    answer("/v1/flights/{id}/notams", 200, "[]");
    EXPECT_EQ(run({"canonical", "notams", typed}).out, "No NOTAMs in briefing for flight " + typed + ".\n");
    EXPECT_EQ(run({"--json", "canonical", "notams", typed}).out, "[]\n");
}

TEST_F(Canonical, FailuresPrintNothingButTheError) {
    struct Case {
        std::vector<std::string> args;
        std::string path;
        int status;
        std::string body;
        int exit_code;
        std::string message;
    };
    // A valid JSON object without phase_updated_at, so it is the record reader that refuses it,
    // not the JSON parser.
    const std::string missing_time = std::string(R"({"id":")") + kFlight4711 + R"(","phase":"airborne"})";
    // Status 0 leaves the hub's own reply in place. The exit code tells the kinds apart: 1 for an
    // answer that can't be read, 4 for an unknown flight, 6 for a route the hub answers with 404,
    // and 7 for a 503.
    const Case cases[] = {
        {{"phase", kFlight4711}, "/v1/flights/{id}/phase", 200, missing_time, 1, "parsing API response"},
        {{"notams", "nope"}, "", 0, "", 4, "flight not found"},
        {{"route", "nope"}, "/v1/flights/{id}/route", 404, "", 6, "older than"},
        {{"flight", "nope"}, "", 0, "", 4, "flight not found"},
        {{"list"}, "/v1/flights", 503, R"({"error":"busy"})", 7, "busy"},
        {{"notams", kFlight4711}, "/v1/flights/{id}/notams", 200, "{}", 1, "parsing API response"},
    };
    for (const auto& c : cases) {
        // Replies set by an earlier row must go first, or a row with status 0 could meet them
        // instead of the hub's own answer.
        hub_->clear_overrides();
        hub_->requests().clear();
        if (c.status != 0) answer(c.path, c.status, c.body);
        std::vector<std::string> args{"canonical"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = run(args);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args[0] << r.err;
        EXPECT_THAT(r.out, IsEmpty()) << c.args[0];
        EXPECT_THAT(r.err, HasSubstr(c.message)) << c.args[0];
        // Exactly one request also means that a failure, the 503 included, is not retried.
        EXPECT_EQ(hub_->requests().all().size(), 1u) << c.args[0];
    }
}

TEST_F(Canonical, TheTypedIdStaysOnePathSegment) {
    // The slash, question mark and hash are percent-encoded, so the typed text can't climb to
    // another route, open a query or be cut off as a fragment. The empty query checked below
    // confirms it.
    for (const char* sub : {"flight", "phase", "route", "notams"}) {
        hub_->requests().clear();
        run({"canonical", sub, "../tenant?x#y"});
        const auto sent = hub_->requests().all();
        ASSERT_EQ(sent.size(), 1u) << sub;
        EXPECT_THAT(sent[0].path, StartsWith("/v1/flights/..%2Ftenant%3Fx%23y")) << sub;
        EXPECT_EQ(sent[0].query, "") << sub;
    }
}

TEST_F(Canonical, RefusedConnectionEndsWithFive) {
    // The hub is stopped after its address was handed out, so the connection itself fails. That
    // has exit code 5, apart from the codes for HTTP errors.
    hub_.stop();
    const auto r = run({"canonical", "phase", kFlight4711});
    EXPECT_EQ(r.exit_code, 5) << r.err;
    EXPECT_THAT(r.out, IsEmpty());
}

}  // namespace
}  // namespace kelvra::test
