// `search`, `status`, `history`, `airport`, `atc`, `wb` and `refresh` through the real binary
// against the stand-in hub: their tables and cards, their JSON, their errors and requests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "commands/command_run.hpp"
#include "hub/gzip_kept.hpp"

namespace kelvra::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

class FlightQueries : public CommandRun {
protected:
    // The path may be exact or a template such as `/v1/airports/{icao}`, which answers for
    // whatever stands in that segment. Fields of the override that are not set here keep their
    // defaults.
    void answer(const std::string& method, const std::string& path, int status, const std::string& body) {
        test_hub::Override o;
        o.status = status;
        o.body = body;
        hub_->set_override(method, path, o);
    }
    void answer(const std::string& path, const std::string& body) { answer("GET", path, 200, body); }
    // `what` starts with its own "/". The path holds the hub id, because a command given the HALVO
    // number 4711 still asks for the flight under that id.
    std::string flight_path(const std::string& what) { return std::string("/v1/flights/") + kFlight4711 + what; }
};

// One hit as the search answers it; `flight_id` is JSON (a quoted id or null).
std::string hit(const char* source_id, const char* flight_id, bool superseded, bool released) {
    // The arguments are pasted in without escaping, so they must already be valid inside JSON: a
    // bare `flight_id` without its quotes would break the whole answer.
    return std::string(R"({"source_id":")") + source_id + R"(","flight_id":)" + flight_id +
           R"(,"superseded":)" + (superseded ? "true" : "false") +
           R"(,"flight_number":"ZZ  123","departure":"EDDF","destination":null,"std":"2026-06-15T06:30:59Z",)"
           R"("sta":null,"registration":"D-AZZA","aircraft_type":null,"released":)" +
           (released ? "true" : "false") + R"(,"last_edit":null})";
}

TEST_F(FlightQueries, SearchMarksEachPlanAndNotesTheSyncWindowOnce) {
    const std::string id = std::string("\"") + kFlight4711 + "\"";
    // The four hits differ in what decides a mark: in the hub and released, in the hub but
    // superseded, superseded without a hub id, and neither known to the hub nor superseded.
    answer("/v1/sources/halvo/flights",
           R"({"source":"halvo","flight_number":"ZZ123","flights":[)" + hit("4711", id.c_str(), false, true) + "," +
               hit("4702", id.c_str(), true, false) + "," + hit("4799", "null", true, false) + "," +
               hit("4800", "null", false, false) + "]}");
    const auto r = run({"search", "ZZ123"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Standard error must stay empty, so a note that goes with the table has to be in the golden
    // standard output.
    EXPECT_THAT(r.err, IsEmpty());
    test::expect_golden("commands/flight", "search_marks.txt", r.out);
}

TEST_F(FlightQueries, SearchJsonHoldsSourceAndFlightsOnly) {
    const auto r = run({"--json", "search", "ZZ123"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/flight", "search_ZZ123.json", r.out);
    // `ElementsAre` wants exactly this list, so an additional query parameter fails the test as
    // much as a missing one.
    EXPECT_THAT(hub_->requests().matching("GET", "/v1/sources/halvo/flights")[0].query_pairs(),
                ElementsAre(Pair("flight_number", "ZZ123")));
}

TEST_F(FlightQueries, SearchWithoutHitIsNoFailure) {
    // In table mode the sentence goes to standard error and standard output stays empty. In JSON
    // mode it is the other way round: a complete document with an empty list, and no message.
    const auto table = run({"search", "xy 1"});
    EXPECT_EQ(table.exit_code, 0);
    EXPECT_THAT(table.out, IsEmpty());
    EXPECT_EQ(table.err, "HALVO knows no flight with flight number 'xy 1'.\n");
    const auto json = run({"--json", "search", "xy 1"});
    EXPECT_EQ(json.exit_code, 0);
    EXPECT_EQ(json.out, "{\n  \"source\": \"halvo\",\n  \"flights\": []\n}\n");
    EXPECT_THAT(json.err, IsEmpty());
}

TEST_F(FlightQueries, StatusCardAndChanges) {
    // The changes cover a time with an offset (07:31:07+02:00 is 05:31:07Z), a long old status
    // together with a null time, and a null old status. The golden card fixes how each is shown.
    answer(flight_path("/status-changes"),
           R"([{"source":"halvo","source_id":"4711","event":"plan_recomputed","old_status":"planned",)"
           R"("new_status":"released","detected_at":"2026-06-15T07:31:07+02:00"},)"
           R"({"source":"halvo","source_id":"4711","event":"modified","old_status":"a very long old status",)"
           R"("new_status":"planned","detected_at":null},)"
           R"({"source":"halvo","source_id":"4711","event":"appeared","old_status":null,)"
           R"("new_status":"planned","detected_at":"2026-06-14T18:02:41Z"}])");
    const auto r = run({"status", "4711"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/flight", "status_4711.txt", r.out);
    const auto sent = hub_->requests().matching("GET", flight_path("/status-changes"));
    // Stops the test here if the count is wrong, since `sent[0]` must exist below. One request is
    // all the command may make for the changes.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query, "per_page=50");
}

TEST_F(FlightQueries, StatusWithoutChangesAndItsJson) {
    // The argument is a hub id instead of a HALVO number; in the refresh test below the same id
    // belongs to flight 4712.
    const auto r = run({"status", "1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("  Route     : LOWW→EDDF\n"));
    hub_->clear_overrides();
    // The template answers for whichever hub id 4716 resolves to, so the test need not know it.
    answer("/v1/flights/{id}/status-changes", "[]");
    const auto none = run({"status", "4716"});
    EXPECT_THAT(none.out, HasSubstr("  Phase     : scheduled\n\nNo status events recorded for this flight.\n"));

    // Without this the empty list above would also answer for flight 4711, and the golden JSON
    // needs the sample hub's changes.
    hub_->clear_overrides();
    const auto json = run({"--json", "status", kFlight4711});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    test::expect_golden("commands/flight", "status_4711.json", json.out);
}

// A change that cannot be read is skipped with a warning naming its place in the hub's list;
// the card and JSON are those of the others alone.
TEST_F(FlightQueries, StatusSkipsAChangeThatCannotBeRead) {
    const std::string released = R"({"source":"halvo","source_id":"4711","event":"released","old_status":"planned",)"
                                 R"("new_status":"released","detected_at":"2026-06-15T05:31:07Z"})";
    const std::string appeared = R"({"source":"halvo","source_id":"4711","event":"appeared","old_status":null,)"
                                 R"("new_status":"planned","detected_at":"2026-06-14T18:02:41Z"})";
    // The two readable changes alone give the baseline. Both outputs are kept before the next
    // override takes the place of this one.
    answer(flight_path("/status-changes"), "[" + released + "," + appeared + "]");
    const auto good = run({"status", "4711"});
    const auto good_json = run({"--json", "status", "4711"});
    // A baseline from a failed run would make the comparisons below worthless, hence the assertion
    // that ends the test.
    ASSERT_EQ(good.exit_code, 0) << good.err;

    // The list now has five entries: the good ones at places 1 and 3, a number as event at 2, a
    // byte that is not UTF-8 at 4, and a bare string at 5. The fourth needs an ordinary literal,
    // because a raw one would not turn `\xFF` into a byte.
    answer(flight_path("/status-changes"), "[" + released + R"(,{"event":5},)" + appeared +
                                               ",{\"new_status\":\"pl\xFF\"},\"late\"]");
    // Places count from 1 in the hub's list, while line and column count within the single change.
    // In `{"event":5}` the 5 is character 10, in the fourth entry the bad byte is character 18,
    // and `"late"` with its quotes ends at 6.
    const std::string warnings =
        "warning: status change 2 of 5 could not be read and was skipped: invalid type: integer `5`, expected a "
        "string at line 1 column 10\n"
        "warning: status change 4 of 5 could not be read and was skipped: invalid unicode code point at line 1 "
        "column 18\n"
        "warning: status change 5 of 5 could not be read and was skipped: invalid type: string \"late\", expected "
        "struct PlanStatusChange at line 1 column 6\n";
    const auto r = run({"status", "4711"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, good.out);
    EXPECT_EQ(r.err, warnings);
    // JSON mode gives the same warnings, again on standard error only, so standard output still
    // parses.
    const auto json = run({"--json", "status", "4711"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    EXPECT_EQ(json.out, good_json.out);
    EXPECT_EQ(json.err, warnings);

    // A list whose every change was skipped is not called empty.
    answer(flight_path("/status-changes"), R"([{"event":5}])");
    const auto none = run({"status", "4711"});
    EXPECT_EQ(none.exit_code, 0);
    EXPECT_THAT(none.out, ::testing::Not(HasSubstr("No status events")));
    EXPECT_THAT(none.err, HasSubstr("warning: status change 1 of 1 could not be read"));
}

TEST_F(FlightQueries, HistoryPagesAndRequests) {
    const auto whole = run({"history", "--from", "2026-06-15T00:00", "--to", "2026-06-16T00:00:00+02:00"});
    EXPECT_EQ(whole.exit_code, 0) << whole.err;
    test::expect_golden("commands/flight", "history_day.txt", whole.out);
    const auto paged = run({"history", "--from", "2026-06-15", "--to", "2026-06-16", "--per-page", "5", "--page",
                            "2", "--status", "released", "--dest", "EDDF"});
    EXPECT_EQ(paged.exit_code, 0) << paged.err;
    // Seven flights at five per page make two pages, so page 2 is the last and holds the remaining
    // two.
    EXPECT_THAT(paged.out, HasSubstr("\n  Page 2/2 — 7 flights total\n"));

    const auto sent = hub_->requests().matching("GET", "/v1/flight-history");
    ASSERT_EQ(sent.size(), 2u);
    // A time without an offset gets a "Z" appended as plain text, while one with "+02:00" is
    // passed on unchanged. Page 1 and 50 per page are sent even though no option named them.
    EXPECT_THAT(sent[0].query_pairs(),
                ElementsAre(Pair("from", "2026-06-15T00:00Z"), Pair("to", "2026-06-16T00:00:00+02:00"),
                            Pair("page", "1"), Pair("per_page", "50")));
    // A bare date gets its "Z" too, giving "2026-06-15Z". The filters follow the paging pair and
    // are sent only when given: the first request had neither.
    EXPECT_THAT(sent[1].query_pairs(),
                ElementsAre(Pair("from", "2026-06-15Z"), Pair("to", "2026-06-16Z"), Pair("page", "2"),
                            Pair("per_page", "5"), Pair("status", "released"), Pair("dest", "EDDF")));

    const auto json = run({"--json", "history", "--from", "2026-06-15", "--to", "2026-06-16", "--per-page", "5"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    test::expect_golden("commands/flight", "history_page1.json", json.out);

    // A page past the end: the list is empty although the total is 7. The list decides, so the
    // text says that nothing was found, and the JSON is a bare `[]` without the paging data.
    answer("/v1/flight-history", R"({"flights":[],"pagination":{"page":9,"total":7,"total_pages":2}})");
    EXPECT_EQ(run({"history", "--from", "a", "--to", "b"}).out, "No flights found.\n");
    EXPECT_EQ(run({"--json", "history", "--from", "a", "--to", "b"}).out, "[]\n");
}

TEST_F(FlightQueries, HistoryPageOptionsAreCheckedBeforeAnyRequest) {
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    // The first case breaks both limits and expects the message about the page, which fixes the
    // order of the checks. The limits are inclusive: 201 is refused here, and 200 is accepted at
    // the end of the test.
    const Case cases[] = {
        {{"--page", "0", "--per-page", "500"}, "page must be ≥ 1"},
        {{"--per-page", "201"}, "per-page must be between 1 and 200"},
        {{"--per-page", "0"}, "per-page must be between 1 and 200"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"history", "--from", "a", "--to", "b"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = run(args);
        // Exit code 2 stands for wrong usage; the message goes to standard error and nothing to
        // standard output.
        EXPECT_EQ(r.exit_code, 2) << c.message;
        EXPECT_THAT(r.out, IsEmpty());
        EXPECT_THAT(r.err, HasSubstr(c.message));
    }
    // Has to come before the run below, which is valid and does send a request.
    EXPECT_THAT(hub_->requests().all(), IsEmpty());
    EXPECT_EQ(run({"history", "--from", "a", "--to", "b", "--per-page", "200"}).exit_code, 0);
}

TEST_F(FlightQueries, AirportCard) {
    const auto r = run({"airport", "LKPR"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/flight", "airport_LKPR.txt", r.out);

    // A longitude of 0 and a negative elevation are present values and must not be taken for
    // missing ones; the name, the country and the other fields really are absent.
    answer("/v1/airports/{icao}", R"({"icao":"YSSY","lat":-33.94609,"lon":0,"elevation_ft":-12})");
    const auto sparse = run({"airport", "yssy"});
    EXPECT_EQ(sparse.exit_code, 0) << sparse.err;
    test::expect_golden("commands/flight", "airport_sparse.txt", sparse.out);
    answer("/v1/airports/{icao}", R"({"icao":"ZZZZ"})");
    const auto bare = run({"airport", "ed/df"});
    EXPECT_EQ(bare.exit_code, 0) << bare.err;
    std::size_t dashes = 0;
    // The dash takes several bytes in UTF-8, but a search from `pos + 1` cannot match inside the
    // same character, so each dash is counted once. Seven is the number of fields besides `icao`,
    // as the JSON below lists them.
    for (auto pos = bare.out.find("—"); pos != std::string::npos; pos = bare.out.find("—", pos + 1)) ++dashes;
    EXPECT_EQ(dashes, 7u);
    // The code reaches the hub as typed, its "/" inside the one path segment.
    const auto sent = hub_->requests().all();
    // One request for each of the three runs so far; the indexes below follow the order of those
    // runs.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].path, "/v1/airports/yssy");
    EXPECT_EQ(sent[2].path, "/v1/airports/ed%2Fdf");

    // The override for `{icao}` still stands, so LKPR gets the answer for ZZZZ. Fields the hub
    // left out are printed as null and not dropped.
    const auto json = run({"--json", "airport", "LKPR"});
    EXPECT_EQ(json.out, "{\n  \"icao\": \"ZZZZ\",\n  \"iata\": null,\n  \"name\": null,\n  \"country\": null,\n"
                        "  \"lat\": null,\n  \"lon\": null,\n  \"elevation_ft\": null,\n  \"timezone\": null\n}\n");
}

// Invisible direction marks in a hub name would reorder the line on the terminal.
TEST_F(FlightQueries, AirportNameLosesItsDirectionMarks) {
    const auto r = run({"airport", "ZZBM"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The borders belong to the expected text, so the padding of the cell has to fit the name as
    // it is after the marks are gone.
    EXPECT_THAT(r.out, HasSubstr("│ Bidi  Mark  Field  │"));
    // Looks for the bytes of each mark, since a mark that got through would be invisible in the
    // printed output.
    for (const char* mark : {"\u200E", "\u200F", "\u061C"}) EXPECT_EQ(r.out.find(mark), std::string::npos) << r.out;
}

TEST_F(FlightQueries, AtcPlanItemsAndFiledMessage) {
    const auto sample = run({"atc", "4711"});
    EXPECT_EQ(sample.exit_code, 0) << sample.err;
    test::expect_golden("commands/flight", "atc_4711.txt", sample.out);

    // The route has doubled blanks and a line feed, the remarks are only blanks, the dinghies are
    // empty, and the message has CR LF ends and a tab. The escapes stay as JSON escapes for the
    // command to decode. The delimiter `j` is needed because the message contains `)"`, which
    // would end a plain raw literal.
    answer(flight_path("/atc-plan"),
           R"({"source":{"name":"halvo","id":"4711"},"total_eet":"0108","alternates":["EDDM","EDDS"],)"
           R"("other_information":"DOF/260615","route":"SOBRA  Y180\nDKB ","supplementary":{"remarks":"   ",)"
           R"j("dinghies":""},"ctot":"2026-03-01T14:05:59Z","message":"(FPL-ZZX123\r\n-A320/M\t\r\n-EDDF0630)"})j");
    const auto crafted = run({"atc", "4711"});
    EXPECT_EQ(crafted.exit_code, 0) << crafted.err;
    test::expect_golden("commands/flight", "atc_crafted.txt", crafted.out);

    answer(flight_path("/atc-plan"), R"({"source":{"name":"halvo","id":"4711"},"message":""})");
    // With nothing to list, the table keeps its head and has no rows, and an empty message adds no
    // text below it.
    const auto bare = run({"atc", "4711"});
    EXPECT_EQ(bare.out, "╭───────────┬───────┬───────╮\n"
                        "│ ICAO Item │ Field │ Value │\n"
                        "├───────────┼───────┼───────┤\n"
                        "╰───────────┴───────┴───────╯\n");

    // Blank alternates still join to a text ("" and "" give " "): the row stands, its value collapses away.
    answer(flight_path("/atc-plan"), R"({"source":{"name":"halvo","id":"4711"},"alternates":["",""]})");
    EXPECT_EQ(run({"atc", "4711"}).out, "╭───────────┬────────────┬───────╮\n"
                                        "│ ICAO Item │ Field      │ Value │\n"
                                        "├───────────┼────────────┼───────┤\n"
                                        "│ Item 16   │ Alternates │       │\n"
                                        "╰───────────┴────────────┴───────╯\n");

    // The answer before had no `message`, so the one with the empty text is set again. JSON keeps
    // that empty text, which the table run left out, and prints the missing `flight_id` as null.
    answer(flight_path("/atc-plan"), R"({"source":{"name":"halvo","id":"4711"},"message":""})");
    const auto json = run({"--json", "atc", "4711"});
    EXPECT_THAT(json.out, HasSubstr("\"message\": \"\"\n}\n"));
    EXPECT_THAT(json.out, HasSubstr("\"flight_id\": null,"));
}

TEST_F(FlightQueries, WeightAndBalanceCards) {
    const auto sample = run({"wb", "4711"});
    EXPECT_EQ(sample.exit_code, 0) << sample.err;
    test::expect_golden("commands/flight", "wb_4711.txt", sample.out);

    // The answer has gaps inside its groups: a takeoff with a centre of gravity but no mass, and a
    // fuel density without an amount. Zero passengers is a value, not a gap. The hub says kg
    // although the run asks for lb, so the golden card also fixes which unit is printed.
    answer(flight_path("/weight-and-balance"),
           R"({"source":{"name":"halvo","id":"4711 "},"mass_unit":"kg","zero_fuel":{"mass":612.6,"cg":27.456},)"
           R"("takeoff":{"cg":27.456},"fuel":{"density":0.8},"payload":{"passengers":0},"cg_unit":"%MAC",)"
           R"("loadsheet_text":"LOADSHEET\r\nZFW 613\r\n"})");
    const auto crafted = run({"wb", "4711", "--mass-unit", "lb"});
    EXPECT_EQ(crafted.exit_code, 0) << crafted.err;
    test::expect_golden("commands/flight", "wb_crafted.txt", crafted.out);

    answer(flight_path("/weight-and-balance"), R"({"source":{"name":"halvo","id":"4711"},"loadsheet_text":""})");
    const auto bare = run({"wb", "4711"});
    // The row for the mass unit stands even without a value and then shows a dash, while the
    // groups missing from the answer give no rows. The empty loadsheet text adds nothing after the
    // closing blank line.
    EXPECT_EQ(bare.out, "Weight & Balance — HALVO flight 4711\n"
                        "╭───────────┬───────╮\n"
                        "│ Field     │ Value │\n"
                        "├───────────┼───────┤\n"
                        "│ Mass unit │ —     │\n"
                        "╰───────────┴───────╯\n\n");

    const auto sent = hub_->requests().matching("GET", flight_path("/weight-and-balance"));
    ASSERT_EQ(sent.size(), 3u);
    // Without the option no `mass_unit` is sent at all, which leaves the choice of unit to the
    // hub.
    EXPECT_EQ(sent[0].query, "");
    EXPECT_EQ(sent[1].query, "mass_unit=lb");
}

TEST_F(FlightQueries, RefreshInBothTemplates) {
    const auto kept = run({"refresh", "4711"});
    EXPECT_EQ(kept.exit_code, 0) << kept.err;
    EXPECT_EQ(kept.out, "✓ Refreshed HALVO flight 4711 (no recalculation needed).\n"
                        "  Message: HALVO flight 4711 is up to date.\n");
    const auto renumbered = run({"refresh", "4712"});
    EXPECT_EQ(renumbered.exit_code, 0) << renumbered.err;
    EXPECT_EQ(renumbered.out, "✓ Refreshed and recalculated: HALVO flight 4702 is now HALVO flight 4712.\n"
                              "  The flight keeps its hub id 1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24; both numbers "
                              "work with kelvra.\n");
    // The answer names a previous number but says `recalculated` is false. The flag alone must
    // choose the template, so the output below does not mention 4702.
    answer("POST", flight_path("/refresh"), 200,
           std::string(R"({"flight_id":")") + kFlight4711 +
               R"(","source":{"name":"halvo","id":"4711"},"recalculated":false,"previous_source_id":"4702",)"
               R"("message":"plan  fetched\nagain"})");
    // Doubled blanks and the line feed in the message each come out as a single blank.
    EXPECT_EQ(run({"refresh", kFlight4711}).out,
              "✓ Refreshed HALVO flight 4711 (no recalculation needed).\n  Message: plan fetched again\n");

    const auto sent = hub_->requests().matching("POST", flight_path("/refresh"));
    // `back()` on an empty vector is undefined, so the test has to stop here if nothing was sent.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().body, "");
    EXPECT_EQ(sent.back().query, "");

    // The override is bound to the path of flight 4711, so 4712 still gets the sample answer. Its
    // null message shows up in the JSON, whereas the text above has no line for it.
    const auto json = run({"--json", "refresh", "4712"});
    EXPECT_THAT(json.out, HasSubstr("\"previous_source_id\": \"4702\",\n  \"message\": null\n}\n"));
}

// A line feed inside a hub value stays inside its one-line note or status line.
TEST_F(FlightQueries, HubLineBreaksCannotForgeALine) {
    // This is the lookup that turns a HALVO number into a hub flight. The `\n` is a JSON escape
    // here and becomes a real line feed only when the command decodes the answer.
    answer("/v1/sources/halvo/flights/{number}",
           std::string(R"({"id":")") + kFlight4711 + R"(","source":{"name":"halvo","id":"1\nX"},"superseded":true})");
    const auto noted = run({"refresh", "102"});
    EXPECT_EQ(noted.exit_code, 0) << noted.err;
    EXPECT_EQ(noted.err, "HALVO flight 102 was replaced by a recalculation; showing HALVO flight 1 X (the current plan).\n");

    answer("POST", flight_path("/refresh"), 200,
           std::string(R"({"flight_id":")") + kFlight4711 +
               R"(","source":{"name":"halvo","id":"4712\nforged"},"recalculated":true,"previous_source_id":"4702\n"})");
    // Each line feed becomes one blank and the ends are not trimmed: "4702\n" turns into "4702 ",
    // hence the two blanks before "is".
    EXPECT_EQ(run({"refresh", kFlight4711}).out,
              "✓ Refreshed and recalculated: HALVO flight 4702  is now HALVO flight 4712 forged.\n"
              "  The flight keeps its hub id " + std::string(kFlight4711) + "; both numbers work with kelvra.\n");
}

TEST_F(FlightQueries, FlightNotInTheHubEndsWithFourAndNoOutput) {
    for (const char* command : {"status", "atc", "wb", "refresh"}) {
        const auto r = run({command, "9999"});
        EXPECT_EQ(r.exit_code, 4) << command << r.err;
        EXPECT_THAT(r.out, IsEmpty()) << command;
    }
    // The template matches a refresh of whichever flight. None was sent, so the command gave up at
    // the lookup, before it asked the hub to change something.
    EXPECT_THAT(hub_->requests().matching("POST", "/v1/flights/{id}/refresh"), IsEmpty());
}

TEST_F(FlightQueries, HubErrorsChooseTheExitCode) {
    struct Case {
        std::vector<std::string> args;
        std::string method, path;
        // 0 means that no override is set and the sample hub answers by itself; `method` and
        // `path` are then unused.
        int status;
        int exit_code;
    };
    // A 404 gives exit code 4, a 400 gives 2, and both 501 and 503 give 7. The rows for `wb` and
    // `refresh` replace only the last request, so the lookup of the number still succeeds.
    const Case cases[] = {
        {{"airport", "QQQQ"}, "", "", 0, 4},  // the sample hub's 404 with a body
        {{"wb", "4712"}, "GET", "/v1/flights/{id}/weight-and-balance", 501, 7},
        {{"refresh", "4711"}, "POST", "/v1/flights/{id}/refresh", 400, 2},
        {{"search", "ZZ123"}, "GET", "/v1/sources/halvo/flights", 503, 7},
        {{"history", "--from", "a", "--to", "b"}, "GET", "/v1/flight-history", 404, 4},
    };
    for (const auto& c : cases) {
        // Removes the failure of the case before, so that each case meets only its own.
        hub_->clear_overrides();
        if (c.status != 0) answer(c.method, c.path, c.status, R"({"error":"refused"})");
        const auto r = run(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args[0] << r.err;
        EXPECT_THAT(r.out, IsEmpty()) << c.args[0];
    }
}

TEST_F(FlightQueries, FlightsJsonSaysOnStandardErrorWhatItLeftOut) {
    std::string flights;
    for (int i = 0; i < 200; ++i)
        flights += std::string(i ? "," : "") + R"({"id":"00000000-0000-4000-8000-000000000001","released":false,)"
                                                R"("phase":"scheduled"})";
    // The override ignores the page asked for, so each page brings the same 200 flights. The total
    // of 2450 needs 13 pages (12.25 rounded up), but the command stops at 2000, which is ten
    // pages.
    answer("/v1/flights", R"({"flights":[)" + flights +
                              R"(],"pagination":{"page":1,"per_page":200,"total":2450,"total_pages":13}})");
    const auto r = run({"--json", "flights", "--from", "2026-06-15", "--to", "2026-06-16"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "  Showing 2000 of 2450 flights; narrow the window with --from/--to.\n");
    std::size_t elements = 0;
    // Counts the key with both its quotes, so a longer key that merely ends in `id` is not
    // counted.
    for (auto pos = r.out.find("\"id\""); pos != std::string::npos; pos = r.out.find("\"id\"", pos + 1)) ++elements;
    EXPECT_EQ(elements, 2000u);
    // The closing text is four characters long, so its last occurrence must start four before the
    // end: the list is complete and nothing follows it.
    EXPECT_EQ(r.out.rfind("}\n]\n"), r.out.size() - 4);
}

// A small gzip answer that inflates past the ceiling of a JSON answer fails once it is past
// it, whatever the rest would have been.
TEST_F(FlightQueries, AnAnswerThatInflatesPastTheLimitFails) {
    test_hub::Override bomb;
    // 64 << 20 is 67,108,864 bytes, exactly 64 MiB, and the one byte more is the smallest size
    // past the limit.
    bomb.body = test_hub::gzip_of_spaces((64 << 20) + 1);
    bomb.headers = {{"Content-Encoding", "gzip"}};
    hub_->set_override("GET", "/v1/airports/EDDF", bomb);
    const auto r = run({"airport", "EDDF"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "error: the answer from " + hub_.url() + "/v1/airports/EDDF is larger than 64 MiB\n");
    EXPECT_EQ(r.out, "");
}

// A slow first page announces four; page 2 inflates past the ceiling while pages 3 and 4 have
// sent a little and stall. The command fails on page 2 without waiting for the stalled pages:
// their connections are closed while they stall.
TEST_F(FlightQueries, APageOverTheCeilingDropsThePagesStillComing) {
    // Builds an override that answers only requests whose query has this page number.
    auto page = [](int number) {
        test_hub::Override o;
        o.query = {{"page", std::to_string(number)}};
        return o;
    };
    test_hub::Override first = page(1);
    // 800 flights at 200 per page are four pages, so pages 2, 3 and 4 remain to be fetched.
    first.body = R"({"flights":[],"pagination":{"page":1,"per_page":200,"total":800,"total_pages":4}})";
    first.head_delay = std::chrono::milliseconds(100);  // slow: the rest are asked at once
    test_hub::Override bomb;
    bomb.body = test_hub::gzip_of_spaces((64 << 20) + 1);
    bomb.headers = {{"Content-Encoding", "gzip"}};
    bomb.gzip = false;  // sent as it is
    // Both copies share the large body. `over` is bound to page 2, while `stalled` has no query
    // and so is left with pages 3 and 4.
    test_hub::Override over = bomb, stalled = bomb;
    over.query = page(2).query;
    over.head_delay = std::chrono::milliseconds(300);  // the others stall first
    // After 1024 bytes the hub pauses for ten seconds, so a command that waited for these pages
    // would be held up that long.
    stalled.stall_after = 1024;
    stalled.stall = std::chrono::seconds(10);
    for (const char* json : {"", "--json"}) {
        hub_->clear_overrides();
        hub_->set_override("GET", "/v1/flights", stalled);
        hub_->set_override("GET", "/v1/flights", over);
        hub_->set_override("GET", "/v1/flights", first);
        // The counters run on through both rounds of the loop, so only the difference from this
        // snapshot belongs to the current run.
        const auto before = hub_->stalls();
        std::vector<std::string> args = {"flights", "--from", "2026-06-15", "--to", "2026-06-16"};
        // The empty text stands for the run without a flag; `--json` has to go in front of the
        // command name.
        if (*json) args.insert(args.begin(), json);
        const auto r = run(args);
        EXPECT_EQ(r.exit_code, 1) << json;
        EXPECT_THAT(r.err, HasSubstr("the answer from " + hub_.url() + "/v1/flights is larger than 64 MiB")) << json;
        EXPECT_EQ(r.out, "") << json;
        auto dropped = [&] {
            const auto now = hub_->stalls();
            return now.client_left - before.client_left;
        };
        // The hub may notice a closed connection only after the command has ended, so the count is
        // polled, for at most 1500 × 10 ms = 15 s, and the loop ends as soon as both have been
        // dropped.
        for (int i = 0; i < 1500 && dropped() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Exactly pages 3 and 4 began to stall. Fewer would mean that the command failed before it
        // had asked for them, and the test would prove nothing.
        EXPECT_EQ(hub_->stalls().started - before.started, 2u) << json;
        EXPECT_EQ(dropped(), 2u) << json;
    }
}

}  // namespace
}  // namespace kelvra::test
