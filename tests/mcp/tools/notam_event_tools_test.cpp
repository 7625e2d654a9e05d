// The NOTAM, event, change and evidence tools through the real binary and the stand-in hub.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "json-io/json_value.hpp"
#include "mcp/mcp_in_process.hpp"
#include "mcp/shape_support.hpp"
#include "mcp/tool_calls.hpp"
#include "support/json_schema_check.hpp"
#include "support/mcp_script.hpp"
#include "support/sample_flight.hpp"
#include "support/temp_dir.hpp"

namespace kelvra::mcp {
namespace {

using test::call_tools;
using test::encoded_query;
using test::failed;
using test::kTenantReadOnly;
using test::McpInProcess;
using test::McpRow;
using test::Served;
using test::succeeded;
using test::tool_call_line;
using test::ToolAnswer;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Runs the NOTAM, event, change, evidence, exception, EFF and analytics tools against a test hub
// and checks both their answers and the requests they cause. Tests register replacement answers by
// path, send a batch of tool calls, and often compare the hub's requests with an ordered list; a
// call whose arguments are refused adds nothing to that list. Error texts are checked as a caller
// would see them. The last tests use an in-process server with a held clock instead, since their
// default windows depend on the current time.
const std::string k4711 = test::kFlight4711;
const std::string k4712 = test::kFlight4712;
const std::string k4716 = test::kFlight4716;
// The flight list window that follows from the fixture's events: two days before the earliest,
// 2026-06-15T05:12:40Z, to three days after the latest, 2026-06-15T05:40:12Z.
const std::string kLookupPage = "/v1/flights?page=1&per_page=200&from=2026-06-13T05:12:40Z&to=2026-06-18T05:40:12Z";

// Each test gets its own hub and home directory. The tenant answer is registered here, so a test
// that clears the overrides has to register it again.
class NotamEventTools : public ::testing::Test {
protected:
    NotamEventTools() { answer("/v1/tenant", 200, kTenantReadOnly); }

    // With times left at 0 one registration keeps answering, as the ten event pages in
    // RecentEventsStopsAfterTenPagesWithANote rely on.
    // EffReadinessWithoutAPackageAndWithAFailingOne passes 1 for answers that are wanted once.
    void answer(const std::string& path, int status, std::string body, int times = 0) {
        test_hub::Override o;
        o.status = status;
        o.body = std::move(body);
        o.times = times;
        // A content type is sent only with a body. The empty 404 matters to the tests: tools
        // report it as a hub older than the client, while a 404 with a JSON error can simply mean
        // that a document does not exist.
        if (!o.body->empty()) o.headers = {{"Content-Type", "application/json"}};
        hub_->set_override("GET", path, o);
    }

    // The optional list holds the request lines a test expects from the hub; a test that states no
    // expectation leaves it as nullopt.
    std::vector<ToolAnswer> call(const std::vector<std::pair<std::string, json>>& calls,
                                std::optional<std::vector<std::string>> requests = std::nullopt) {
        return call_tools(hub_, home_.path().string(), calls, std::move(requests));
    }

    // Convenience for a single call. No answers at all gives a default ToolAnswer instead of an
    // out-of-range access.
    ToolAnswer call_one(const std::string& tool, const json& arguments,
                    std::optional<std::vector<std::string>> requests = std::nullopt) {
        auto answers = call({{tool, arguments}}, std::move(requests));
        return answers.empty() ? ToolAnswer{} : answers[0];
    }

    // Gives a request in the form in which the hub's log shows it, including the tenant key, so
    // the comparison also covers which key the tool sent.
    std::string get(const std::string& path_query) { return "GET " + encoded_query(path_query) + " " + hub_.tenant_key(); }

    test::RunningHub hub_;
    test::TempDir home_;
};

TEST_F(NotamEventTools, ToolsListHasTheWiredToolsInTableOrder) {
    McpRow row{"tools/list", {R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})"}, {}, std::nullopt, ""};
    // Turned off because the reply is parsed and examined below instead of being compared as a
    // whole text.
    row.exact_replies = false;
    const auto run = test::run_mcp_row(hub_, row, {}, home_.path().string());
    ASSERT_EQ(run.replies.size(), 1u);
    std::vector<std::string> names;
    const json listed = jio::read_json(run.replies[0]);
    for (const json& tool : listed["result"]["tools"]) {
        names.push_back(tool["name"]);
        EXPECT_EQ(tool["annotations"]["readOnlyHint"], true);
        EXPECT_EQ(tool["outputSchema"]["type"], "object") << tool["name"];
    }
    const std::vector<std::string> order = {"tenant_status",  "flight_notams",   "area_notams",   "recent_events",
                                            "flight_changes", "evidence_trail",  "actual_vs_planned", "exception_board", "eff_readiness",
                                            "eff_packages",   "eff_ready_list",  "analytics"};
    // Keeps just the names in the table, so other tools such as get_flight may stand between them.
    // A missing, repeated or moved name still makes the lists differ.
    std::vector<std::string> ours;
    for (const std::string& n : names)
        if (std::find(order.begin(), order.end(), n) != order.end()) ours.push_back(n);
    EXPECT_EQ(ours, order);
}

// Five calls cause four requests, because the third is refused for giving "true" as a string.
// Phase, severity and limit do not appear in the requests: the tool applies them to the briefing
// it has read.
TEST_F(NotamEventTools, FlightNotamsAsksForTheCurrentRevision) {
    const std::string base = "/v1/flights/" + k4711 + "/notams/by-phase?";
    const auto answers = call(
        {{"flight_notams", {{"flight", k4711}}},
         {"flight_notams", {{"flight", k4711}, {"include_not_relevant", true}, {"min_severity", "all"}}},
         {"flight_notams", {{"flight", k4711}, {"include_not_relevant", "true"}}},
         {"flight_notams", {{"flight", k4711}, {"phase", "destination"}, {"min_severity", "all"}}},
         {"flight_notams", {{"flight", k4711}, {"min_severity", "all"}, {"limit", 1}}}},
        std::vector<std::string>{get(base + "include=relevant&revision=current"),
                                 get(base + "include=all&revision=current"),
                                 get(base + "include=relevant&revision=current"),
                                 get(base + "include=relevant&revision=current")});
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0].value["min_severity"], "warn");
    EXPECT_EQ(answers[0].value["flight_id"], k4711);
    // With min_severity all no row falls below the threshold, so the count of hidden rows must be
    // zero.
    EXPECT_EQ(answers[1].value["below_min_severity"], 0);
    EXPECT_EQ(answers[2].error, "include_not_relevant must be true or false");
    for (const json& section : answers[3].value["sections"]) EXPECT_EQ(section["phase"], "destination");
    const json& limited = answers[4].value;
    // Compared with the total instead of a fixed value, so the check holds for however many
    // relevant NOTAMs the fixture contains.
    EXPECT_EQ(limited["truncated"], limited["total"].get<int>() > 1);
    ASSERT_EQ(limited["sections"].size(), 1u);
    EXPECT_EQ(limited["sections"][0]["notams"].size(), 1u);
}

// The first two calls cause three requests, since a search by firs also asks for SIGMETs; the
// other four are refused before anything is sent. The levels go to the NOTAM request only, and the
// airport code loww is sent in upper case.
TEST_F(NotamEventTools, AreaNotamsAirportsFirsAndTheCombinationErrors) {
    const auto answers = call(
        {{"area_notams", {{"airports", {"EDDF", "loww"}}}},
         {"area_notams", {{"firs", {"EDGG", "EDMM", "LOVV"}}, {"from_fl", 100}, {"to_fl", 300}}},
         {"area_notams", json::object()},
         {"area_notams", {{"airports", {"EDDF"}}, {"firs", {"EDGG"}}}},
         {"area_notams", {{"airports", {"EDDF"}}, {"to_fl", 100}}},
         {"area_notams", {{"firs", {"EDGG"}}, {"from_fl", 300}, {"to_fl", 200}}}},
        std::vector<std::string>{get("/v1/notams?airports=EDDF,LOWW"),
                                 get("/v1/notams?firs=EDGG,EDMM,LOVV&from_fl=100&to_fl=300"),
                                 get("/v1/sigmets?firs=EDGG,EDMM,LOVV")});
    ASSERT_EQ(answers.size(), 6u);
    // A search by airports does not ask for SIGMETs, so both the list and the reason for its
    // absence are null. A reason is given only when a request was made and failed.
    EXPECT_TRUE(answers[0].value["sigmets"].is_null());
    EXPECT_TRUE(answers[0].value["sigmets_unavailable"].is_null());
    // Without a min_severity argument area_notams shows all severities, unlike flight_notams,
    // which starts at warn.
    EXPECT_EQ(answers[0].value["min_severity"], "all");
    EXPECT_TRUE(answers[1].value["sigmets"].is_array());
    EXPECT_EQ(answers[2].error, "give either airports or firs (a list of ICAO codes), not both");
    EXPECT_EQ(answers[3].error, "give either airports or firs (a list of ICAO codes), not both");
    EXPECT_EQ(answers[4].error, "from_fl and to_fl go with firs, not airports");
    EXPECT_EQ(answers[5].error, "from_fl (300) must not be above to_fl (200)");
}

// The NOTAMs are the answer and SIGMETs an addition, so a 500 on the second request becomes a
// reason in the result, not a tool error. The request also shows that from_fl given alone is
// completed with to_fl=999.
TEST_F(NotamEventTools, AFailingSigmetRequestOnlyExplainsTheirAbsence) {
    answer("/v1/sigmets", 500, R"({"error":"sigmet feed down"})");
    const ToolAnswer a = call_one("area_notams", {{"firs", {"EDGG"}}, {"from_fl", 300}},
                              std::vector<std::string>{get("/v1/notams?firs=EDGG&from_fl=300&to_fl=999"),
                                                       get("/v1/sigmets?firs=EDGG")});
    ASSERT_FALSE(a.error) << *a.error;
    EXPECT_TRUE(a.value["sigmets"].is_null());
    EXPECT_EQ(a.value["sigmets_unavailable"], "API returned 500 Internal Server Error: sigmet feed down");
}

// The third and fourth calls are refused without a request. The last one fetches the flight first,
// yet its events request carries no flight filter, so the tool picks the flight's events out of
// what it read. Each successful read is followed by a list page that supplies flight numbers.
TEST_F(NotamEventTools, RecentEventsByCursorTypesAndFlight) {
    const auto answers = call(
        {{"recent_events", {{"after_cursor", 0}}},
         {"recent_events", {{"after_cursor", 5}, {"types", {"flight.released", "exception.raised"}}}},
         {"recent_events", {{"after_cursor", 0}, {"since", "2026-06-15T05:00:00Z"}}},
         {"recent_events", {{"after_cursor", 0}, {"flight", 12345}}},
         {"recent_events", {{"after_cursor", 0}, {"flight", k4711}}}},
        std::vector<std::string>{get("/v1/events?since=0&limit=1000"), get(kLookupPage),
                                 get("/v1/events?since=5&limit=1000&type=flight.released,exception.raised"),
                                 // the two events of those types end at 05:31:07
                                 get("/v1/flights?page=1&per_page=200&from=2026-06-13T05:12:40Z&to=2026-06-18T05:31:07Z"),
                                 get("/v1/flights/" + k4711),
                                 get("/v1/events?since=0&limit=1000"), get(kLookupPage)});
    ASSERT_EQ(answers.size(), 5u);
    const json& all = answers[0].value;
    EXPECT_TRUE(all["window"]["from"].is_null());
    EXPECT_EQ(all["total"], 3);
    // The cursor to continue from is that of the newest event, the same one that stands first in
    // the list.
    EXPECT_EQ(all["next_cursor"], 103);
    EXPECT_EQ(all["events"][0]["cursor"], 103);  // newest first
    EXPECT_EQ(all["events"][0]["flight"], k4711);
    EXPECT_EQ(all["flights"][k4711]["flight_number"], "ZZ123");
    EXPECT_EQ(answers[2].error, "give since or after_cursor, not both");
    EXPECT_EQ(answers[3].error, "flight must be a string");
    // All three fixture events belong to this flight, so filtering by it leaves the total at 3.
    EXPECT_EQ(answers[4].value["total"], 3);
}

TEST_F(NotamEventTools, RecentEventsStopsAfterTenPagesWithANote) {
    const std::string page =
        R"({"events":[{"id":7,"event_id":"8a9b0c1d-2e3f-4a4b-8c5d-6e7f8a9b0c1d","type":"sync.failed",)"
        R"("occurred_at":"2026-06-15T05:12:40Z","payload":{"source":"halvo"}}],"next_cursor":7,"has_more":true})";
    // Every page request gets this same page, which says has_more, so only the tool's own limit
    // can end the reading.
    answer("/v1/events", 200, page);
    const ToolAnswer a = call_one("recent_events", {{"after_cursor", 0}});
    ASSERT_FALSE(a.error) << *a.error;
    // Ten pages with one event each give 10, and the repeated event id is not folded into one. The
    // note below speaks of 10000 because it reckons ten pages at the requested size of 1000.
    EXPECT_EQ(a.value["total"], 10);
    EXPECT_EQ(a.value["note"],
              "Read stopped after 10000 events, at 2026-06-15T05:12:40Z: the newer events were not read. Narrow "
              "types or since, or continue with after_cursor 7.");
    // The key-scope check runs on its own thread and may not have asked yet: count the pages.
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/events").size(), 10u);
}

// An element that cannot be read is skipped: the others are the answer, and its note names
// what was skipped and why. One bad status change does not hide the others either.
TEST_F(NotamEventTools, AnElementThatCannotBeReadIsSkippedAndNamed) {
    // Builds one event as raw text and not through the JSON library, because the test needs a type
    // containing a byte that is not valid UTF-8 to reach the tool as it is.
    auto event = [](int id, const std::string& type) {
        return R"({"id":)" + std::to_string(id) + R"(,"event_id":"8a9b0c1d-2e3f-4a4b-8c5d-6e7f8a9b0c1d","type":")" +
               type + R"(","occurred_at":"2026-06-15T05:12:40Z","payload":{"source":"halvo"}})";
    };
    // Of the four events, 1 and 3 are sound. Event 2 has the byte 0xFF, which cannot occur in
    // UTF-8, and the last one has a string for its id, so the note can only call it "one event"
    // while event 2 is named by number.
    answer("/v1/events", 200,
           R"({"events":[)" + event(1, "sync.failed") + "," + event(2, "sync.\xFF") + "," + event(3, "sync.recovered") +
               R"(,{"id":"4"}],"next_cursor":4,"has_more":false})");
    // The middle element has a number where a string belongs. Having no id, it is named by its
    // position, 2 of 3, and the column in the message counts within that element alone.
    answer("/v1/flights/" + k4711 + "/status-changes", 200,
           R"([{"event":"released","new_status":"released"},{"event":5},{"event":"appeared","new_status":"planned"}])");
    // flight_changes and get_flight both read the status changes, so the same bad element has to
    // give the same note in two differently shaped answers.
    const auto answers = call({{"recent_events", {{"after_cursor", 0}}},
                               {"flight_changes", {{"flight", k4711}, {"sections", {"status_changes"}}}},
                               {"get_flight", {{"flight", k4711}}}});
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_TRUE(succeeded(answers[0]));
    EXPECT_EQ(answers[0].value["total"], 2);
    // Skipped events are left out of the counts by type as well as out of the total.
    EXPECT_EQ(answers[0].value["by_type"], (json{{"sync.failed", 1}, {"sync.recovered", 1}}));
    EXPECT_EQ(answers[0].value["note"],
              "Skipped what could not be read: event 2 (event data is not valid UTF-8); one event (invalid type: "
              "string \"4\", expected i64 at line 1 column 9).");
    const std::string change_note = "Skipped what could not be read: status change 2 of 3 (invalid type: integer "
                                    "`5`, expected a string at line 1 column 10).";
    ASSERT_TRUE(succeeded(answers[1]));
    EXPECT_EQ(answers[1].value["status_changes"]["total"], 2);
    EXPECT_EQ(answers[1].value["note"], change_note);
    ASSERT_TRUE(succeeded(answers[2]));
    EXPECT_EQ(answers[2].value["status_history"].size(), 2u);
    EXPECT_EQ(answers[2].value["note"], change_note);
}

TEST_F(NotamEventTools, TheLookupNamesFlightsKnownByIdOnly) {
    // 4712 by list page, an unknown id answered 404 alone, and nothing else asked.
    const std::string unknown = "00000000-0000-4000-8000-000000000001";
    // Both events carry only a canonical_id, so the flight numbers have to be looked up. Their
    // times, 05:12:40 and 05:13:40, set the list window to 2026-06-13T05:12:40Z through
    // 2026-06-18T05:13:40Z.
    answer("/v1/events", 200,
           R"({"events":[{"id":1,"event_id":"8a9b0c1d-2e3f-4a4b-8c5d-6e7f8a9b0c1d","type":"flight.cancelled",)"
           R"("occurred_at":"2026-06-15T05:12:40Z","payload":{"canonical_id":")" + k4712 + R"("}},)"
           R"({"id":2,"event_id":"8a9b0c1d-2e3f-4a4b-8c5d-6e7f8a9b0c1e","type":"flight.cancelled",)"
           R"("occurred_at":"2026-06-15T05:13:40Z","payload":{"canonical_id":")" + unknown + R"("}}],)"
           R"("next_cursor":2,"has_more":false})");
    const ToolAnswer a = call_one(
        "recent_events", {{"after_cursor", 0}},
        std::vector<std::string>{
            get("/v1/events?since=0&limit=1000"),
            get("/v1/flights?page=1&per_page=200&from=2026-06-13T05:12:40Z&to=2026-06-18T05:13:40Z"),
            get("/v1/flights/" + unknown)});
    ASSERT_FALSE(a.error) << *a.error;
    EXPECT_EQ(a.value["flights"][k4712]["flight_number"], "ZZ124");
    // An id the hub does not know keeps its entry with a null number. That is an ordinary result,
    // so no note is given, in contrast to the failed list request below.
    EXPECT_TRUE(a.value["flights"][unknown]["flight_number"].is_null());
    EXPECT_TRUE(a.value["note"].is_null());

    // The events answer from above still holds, so the same flights need naming, but now the list
    // request fails. The events are returned all the same, and the note gives the cause.
    answer("/v1/flights", 500, R"({"error":"boom"})");
    const ToolAnswer failed = call_one("recent_events", {{"after_cursor", 0}});
    EXPECT_EQ(failed.value["note"],
              "Some flights are named by id only: looking them up failed (API returned 500 Internal Server Error: "
              "boom).");
}

// Flight and status changes are fetched whichever sections are asked for; NOTAMs, exceptions and
// notes only when needed. NOTAM changes compare two briefings, briefed first: 4716 has none, so
// its current one is not asked for. The call without a flight sends nothing.
TEST_F(NotamEventTools, FlightChangesAsksWhatItsSectionsNeed) {
    const std::string f = "/v1/flights/" + k4712;
    const auto answers = call(
        {{"flight_changes", {{"flight", k4712}}},
         {"flight_changes", {{"flight", k4712}, {"sections", {"notes"}}}},
         {"flight_changes", {{"flight", k4716}, {"sections", {"notam_changes"}}}},
         {"flight_changes", json::object()}},
        std::vector<std::string>{
            get(f), get(f + "/status-changes?per_page=200"), get(f + "/notams/by-phase?include=relevant&revision=briefed"),
            get(f + "/notams/by-phase?include=relevant&revision=current"),
            get("/v1/dispatch/exceptions?canonical_id=" + k4712 + "&unacknowledged=false&per_page=200"),
            get(f + "/notes"), get(f), get(f + "/status-changes?per_page=200"), get(f + "/notes"),
            get("/v1/flights/" + k4716), get("/v1/flights/" + k4716 + "/status-changes?per_page=200"),
            get("/v1/flights/" + k4716 + "/notams/by-phase?include=relevant&revision=briefed")});
    ASSERT_EQ(answers.size(), 4u);
    ASSERT_TRUE(succeeded(answers[0]));
    ASSERT_TRUE(succeeded(answers[1]));
    ASSERT_TRUE(succeeded(answers[2]));
    ASSERT_TRUE(failed(answers[3]));
    EXPECT_TRUE(answers[0].value["notam_changes"].is_object());
    EXPECT_TRUE(answers[0].value["notam_changes_reason"].is_null());
    // Sections that were not asked for are null in the answer, even status_changes, whose document
    // was fetched for this call.
    for (const char* member : {"status_changes", "notam_changes", "exceptions", "notam_changes_reason"})
        EXPECT_TRUE(answers[1].value[member].is_null()) << member;
    EXPECT_TRUE(answers[1].value["notes"].is_object());
    // A missing briefed revision is not a failure: the section is null and the reason member says
    // why.
    EXPECT_TRUE(answers[2].value["notam_changes"].is_null());
    EXPECT_THAT(answers[2].value["notam_changes_reason"].get<std::string>(), StartsWith("The flight has no briefed"));
    EXPECT_THAT(*answers[3].error, StartsWith("flight is required"));
}

// Notes are a full section of the answer, so their failure is a tool error, unlike a failing
// SIGMET request in area_notams.
TEST_F(NotamEventTools, FailingNotesFailTheWholeCall) {
    answer("/v1/flights/" + k4711 + "/notes", 500, R"({"error":"notes down"})");
    EXPECT_EQ(call_one("flight_changes", {{"flight", k4711}}).error,
              "API returned 500 Internal Server Error: notes down");
}

// Runs both tools through the same failures, since they reach the hub by different paths but must
// report a status in the same words. Only the 401 text adds a hint about the key and its scopes.
TEST_F(NotamEventTools, HubFailuresAreToolErrors) {
    struct Case {
        std::string name;
        int status;
        std::string body;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"401", 401, R"({"error":"invalid api key"})",
         "API returned 401 Unauthorized: invalid api key (check the profile's API key and its scopes)"},
        {"429", 429, R"({"error":"slow down"})", "API returned 429 Too Many Requests: slow down"},
        {"500", 500, R"({"error":"db"})", "API returned 500 Internal Server Error: db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing removes the tenant answer along with the previous case's overrides, so it is
        // registered again on the next line.
        hub_->clear_overrides();
        answer("/v1/tenant", 200, kTenantReadOnly);
        answer("/v1/events", c.status, c.body);
        answer("/v1/flights/" + k4711 + "/status-changes", c.status, c.body);
        const auto answers = call({{"recent_events", {{"after_cursor", 0}}}, {"flight_changes", {{"flight", k4711}}}});
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0].error, c.text);
        EXPECT_EQ(answers[1].error, c.text);
    }
    hub_->clear_overrides();
    answer("/v1/tenant", 200, kTenantReadOnly);
    // The empty 404 means that the hub does not have the route, so the tools must blame the hub's
    // version and not the arguments.
    answer("/v1/events", 404, "");
    answer("/v1/flights/" + k4711 + "/status-changes", 404, "");
    const auto older = call({{"recent_events", {{"after_cursor", 0}}}, {"flight_changes", {{"flight", k4711}}}});
    ASSERT_EQ(older.size(), 2u);
    EXPECT_THAT(*older[0].error, ::testing::HasSubstr("(the hub is older than this kelvra)"));
    EXPECT_THAT(*older[1].error, ::testing::HasSubstr("(the hub is older than this kelvra)"));
}

// The unreadable line stands between two good calls to show that the server answers it and carries
// on with the next one.
TEST_F(NotamEventTools, AHubThatIsDownAndAMalformedLine) {
    McpRow row{"hub down",
               {tool_call_line(1, "recent_events", {{"after_cursor", 0}}), "{broken",
                tool_call_line(2, "flight_changes", {{"flight", k4711}})},
               {},
               std::nullopt,
               std::nullopt};
    row.exact_replies = false;
    // Replaces the hub address with loopback port 1, where normally nothing listens, so both tools
    // fail at connecting.
    const auto run = test::run_mcp_row(hub_, row, {{"KELVRA_HUB_URL", "http://127.0.0.1:1"}}, home_.path().string());
    ASSERT_EQ(run.replies.size(), 3u);
    for (int i : {0, 2})
        EXPECT_THAT(jio::read_json(run.replies[i])["result"]["content"][0]["text"].get<std::string>(),
                    ::testing::HasSubstr("(the hub cannot be reached now)"));
    // -32700 is the JSON-RPC code for a parse error. It is a protocol error at the top of the
    // reply, whereas the failed tool calls on either side come back as results with a text.
    EXPECT_EQ(jio::read_json(run.replies[1])["error"]["code"], -32700);
}

// Only the first call reaches the hub. Its plain date becomes midnight UTC, and no end is sent
// because a named flight needs none. The others are refused in turn: equal bounds leave an empty
// window, eight days exceed the seven allowed without a flight, and a flight must be a string.
TEST_F(NotamEventTools, EvidenceTrailWithAFlightAndItsWindowRules) {
    const auto answers = call(
        {{"evidence_trail", {{"flight", k4711}, {"date_from", "2026-06-15"}, {"types", {"ofp.revised"}}}},
         {"evidence_trail", {{"flight", k4711}, {"date_from", "2026-06-15T00:00:00Z"}, {"date_to", "2026-06-15T00:00:00Z"}}},
         {"evidence_trail", {{"date_from", "2026-06-01"}, {"date_to", "2026-06-09"}}},
         {"evidence_trail", {{"flight", 12345}}}},
        std::vector<std::string>{get("/v1/evidence?since=0&limit=500&canonical_id=" + k4711 +
                                     "&type=ofp.revised&from=2026-06-15T00:00:00Z")});
    ASSERT_EQ(answers.size(), 4u);
    ASSERT_FALSE(answers[0].error) << *answers[0].error;
    EXPECT_EQ(answers[1].error, "date_to must come after date_from");
    EXPECT_EQ(answers[2].error, "the window from date_from to date_to may be at most 7 days (or name a flight)");
    EXPECT_EQ(answers[3].error, "flight must be a string");
}

TEST_F(NotamEventTools, EvidenceTrailStopsAfterFourFullPages) {
    std::string links;
    // Builds one full page of 500 links. As has_more stays true and the same page answers every
    // request, the tool's page limit ends the reading: 4 x 500 = 2000.
    for (int i = 1; i <= 500; ++i)
        links += std::string(i > 1 ? "," : "") + R"({"seq":)" + std::to_string(i) +
                 R"(,"at":"2026-06-15T05:00:00Z","type":"ofp.revised","data":null,"prev_hash":"a","hash":"b"})";
    answer("/v1/evidence", 200, R"({"events":[)" + links + R"(],"next_since":500,"has_more":true})");
    const ToolAnswer a = call_one("evidence_trail", {{"flight", k4711}, {"limit", 2}});
    ASSERT_FALSE(a.error) << *a.error;
    EXPECT_EQ(a.value["total"], 2000);
    // The flag covers both cuts here: two of the links read are shown, and the hub had more than
    // were read. The note is about the second, which makes the total a lower bound.
    EXPECT_EQ(a.value["truncated"], true);
    EXPECT_EQ(a.value["links"].size(), 2u);
    EXPECT_EQ(a.value["note"], "Only the first 2000 links were read, so total is a lower bound. Narrow types or the window.");
}

// The expected list fixes the order for each flight: the flight, its plan, then the pre-flight and
// post-flight documents.
TEST_F(NotamEventTools, ActualVsPlannedReadsFourDocumentsInOrder) {
    const std::string k4714 = "7e3b9d14-2a6c-4b8f-9d1e-5c4a7f0e2d46";
    const std::string f = "/v1/flights/" + k4714, g = "/v1/flights/" + k4712;
    // A 404 with a JSON error says that this flight has no plan. The remaining two documents are
    // still read and the call succeeds.
    answer(g + "/ofp", 404, R"({"error":"no OFP for this flight"})");
    const auto answers = call({{"actual_vs_planned", {{"flight", k4714}}}, {"actual_vs_planned", {{"flight", k4712}}}},
                              std::vector<std::string>{get(f), get(f + "/ofp"), get(f + "/pre-flight"),
                                                       get(f + "/post-flight"), get(g), get(g + "/ofp"),
                                                       get(g + "/pre-flight"), get(g + "/post-flight")});
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_FALSE(answers[0].error) << *answers[0].error;
    EXPECT_TRUE(answers[0].value["recorded"].is_object());
    ASSERT_FALSE(answers[1].error) << *answers[1].error;
    EXPECT_TRUE(answers[1].value["flight"].is_object());
}

// Covers three ways in which a document can fail the call: an empty 404, a server error, and a
// successful answer that does not fit the expected type, here 1.5 where a whole number of
// passengers is needed.
TEST_F(NotamEventTools, ActualVsPlannedFailures) {
    const std::string f = "/v1/flights/" + k4711;
    struct Case {
        std::string name, path;
        int status;
        std::string body;
        std::string text;  // a prefix of the tool error
    };
    const std::vector<Case> cases = {
        {"OFP 404 empty", f + "/ofp", 404, "", "the hub at http://127.0.0.1"},
        {"pre-flight 500", f + "/pre-flight", 500, R"({"error":"db"})", "API returned 500 Internal Server Error: db"},
        {"pre-flight actual_pax 1.5", f + "/pre-flight", 200, R"({"actual_pax":1.5})", "parsing API response"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub_->clear_overrides();
        answer("/v1/tenant", 200, kTenantReadOnly);
        answer(c.path, c.status, c.body);
        const ToolAnswer a = call_one("actual_vs_planned", {{"flight", k4711}});
        ASSERT_TRUE(a.error);
        // Only the start is compared because the first text goes on with the rest of the hub's
        // address, which the case table does not fix.
        EXPECT_THAT(*a.error, StartsWith(c.text));
    }
}

// A HALVO number given as a string is resolved to the flight's id before the tool does its work,
// so the first two answers match what the id itself would give.
TEST_F(NotamEventTools, HalvoNumbersAndPlaceCounts) {
    json airports = json::array();
    // Twenty-one entries, each a valid code taken alone, must be refused with an error that begins
    // with the argument's name.
    for (int i = 0; i < 21; ++i) airports.push_back("EDDF");
    const auto answers = call({{"recent_events", {{"after_cursor", 0}, {"flight", "4711"}}},
                               {"actual_vs_planned", {{"flight", "4711"}}},
                               {"area_notams", {{"airports", airports}}}});
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_FALSE(answers[0].error) << *answers[0].error;
    EXPECT_EQ(answers[0].value["total"], 3);
    ASSERT_FALSE(answers[1].error) << *answers[1].error;
    EXPECT_EQ(answers[1].value["flight"]["id"], k4711);
    ASSERT_TRUE(answers[2].error);
    EXPECT_THAT(*answers[2].error, StartsWith("airports"));
}

// Two of the three calls send one request each; "yes" is refused because a boolean is required.
// One date used as both bounds covers that whole day, 00:00:00 to 23:59:59. The severity is absent
// from the request, so the tool selects the critical rows itself.
TEST_F(NotamEventTools, ExceptionBoardAsksOnceWithItsFilters) {
    const std::string board = "/v1/dispatch/exceptions/flights?";
    const auto answers = call(
        {{"exception_board", json::object()},
         {"exception_board", {{"severity", "critical"}, {"include_acknowledged", true},
                              {"date_from", "2026-06-15"}, {"date_to", "2026-06-15"}}},
         {"exception_board", {{"include_acknowledged", "yes"}}}},
        std::vector<std::string>{get(board + "unacknowledged=true&per_page=200"),
                                 get(board + "unacknowledged=false&per_page=200&std_from=2026-06-15T00:00:00Z&"
                                             "std_to=2026-06-15T23:59:59Z")});
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_FALSE(answers[0].error) << *answers[0].error;
    // Starts as the empty string, which sorts before any time. UTC times in this fixed form sort
    // as text in the same order as in time, so no parsing is needed.
    std::string last_std;
    for (const json& row : answers[0].value["flights"]) {
        // Flights without a departure time stand at the end of the board and have nothing to
        // compare.
        if (row["std"].is_null()) continue;
        EXPECT_LE(last_std, row["std"].get<std::string>());
        last_std = row["std"];
    }
    for (const json& row : answers[1].value["flights"]) EXPECT_GE(row["critical"].get<int>(), 1);
    EXPECT_EQ(answers[2].error, "include_acknowledged must be true or false");
}

// The page holds 200 rows but its pagination reports 350. The tool does not fetch the second page:
// total counts the 200 rows it looked at, limit cuts them to 3, and the note tells the reader
// about the rest.
TEST_F(NotamEventTools, ExceptionBoardNotesABoardLargerThanItsPage) {
    std::string flights;
    for (int i = 0; i < 200; ++i)
        flights += std::string(i ? "," : "") +
                   R"({"canonical_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","critical":0,"warn":1,"total":1,)"
                   R"("types":{"notam_new":1},"latest_detected_at":"2026-06-15T05:12:40Z"})";
    answer("/v1/dispatch/exceptions/flights", 200,
           R"({"flights":[)" + flights + R"(],"pagination":{"page":1,"per_page":200,"total":350,"total_pages":2}})");
    const ToolAnswer a = call_one("exception_board", {{"limit", 3}});
    ASSERT_FALSE(a.error) << *a.error;
    EXPECT_EQ(a.value["total"], 200);
    EXPECT_EQ(a.value["flights"].size(), 3u);
    EXPECT_EQ(a.value["note"],
              "The board has 350 flights; only the first 200 were looked at. Narrow the departure window.");
}

// Readiness also reads the latest package. eff_packages reads the list and then the documents of
// one package: the fixture's latest when none is named, otherwise the given id. "abc" is not a
// UUID and is refused without a request, while a well-formed foreign id is still asked for and
// then reported as not belonging to the flight.
TEST_F(NotamEventTools, EffReadinessAndPackages) {
    const std::string f = "/v1/flights/" + k4711;
    const std::string package = "3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91";
    const auto answers = call(
        {{"eff_readiness", {{"flight", k4711}}},
         {"eff_packages", {{"flight", k4711}}},
         {"eff_packages", {{"flight", k4711}, {"package", "abc"}}},
         {"eff_packages", {{"flight", k4711}, {"package", "00000000-0000-4000-8000-000000000002"}}}},
        std::vector<std::string>{get(f + "/eff/readiness"), get(f + "/eff/packages/latest"), get(f + "/eff/packages"),
                                 get(f + "/eff/packages/" + package + "/documents"), get(f + "/eff/packages"),
                                 get(f + "/eff/packages/00000000-0000-4000-8000-000000000002/documents")});
    ASSERT_EQ(answers.size(), 4u);
    ASSERT_TRUE(succeeded(answers[0]));
    ASSERT_TRUE(succeeded(answers[1]));
    ASSERT_TRUE(failed(answers[3]));
    EXPECT_EQ(answers[0].value["latest_package"]["id"], package);
    EXPECT_EQ(answers[0].value["package_stale"], false);
    EXPECT_EQ(answers[1].value["documents"]["package_id"], package);
    EXPECT_EQ(answers[2].error, "package: 'abc' is not a package id (a UUID from packages)");
    EXPECT_THAT(*answers[3].error,
                StartsWith("package 00000000-0000-4000-8000-000000000002 is not one of this flight's packages; "
                           "take an id from packages"));
}

TEST_F(NotamEventTools, EffReadinessWithoutAPackageAndWithAFailingOne) {
    const std::string f = "/v1/flights/" + k4711;
    // Wanted once: the first call uses this answer, and a lasting failure for the same path is
    // registered further down.
    answer(f + "/eff/packages/latest", 404, R"({"error":"no package"})", 1);
    answer(f + "/eff/packages", 200, "[]", 1);
    const auto answers = call({{"eff_readiness", {{"flight", k4711}}}, {"eff_packages", {{"flight", k4711}}}});
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_FALSE(answers[0].error) << *answers[0].error;
    EXPECT_TRUE(answers[0].value["latest_package"].is_null());
    // Without a package there is nothing that could be out of date, so the value is null and not
    // false. The readiness rules are reported regardless.
    EXPECT_TRUE(answers[0].value["package_stale"].is_null());
    EXPECT_FALSE(answers[0].value["rules"].empty());
    EXPECT_TRUE(answers[1].value["documents"].is_null());
    // The two calls may run side by side, so the log's order is not theirs.
    const auto lines = test::request_lines(hub_);
    EXPECT_THAT(lines, ::testing::Contains(get(f + "/eff/packages")));
    // An empty package list leaves no id to ask documents for, so that request must not be made at
    // all.
    EXPECT_THAT(lines, ::testing::Not(::testing::Contains(::testing::HasSubstr("/documents"))));

    // On this path a 404 with an error body means "no package yet", but any other failure has to
    // surface as a tool error instead of looking like an absent package.
    answer(f + "/eff/packages/latest", 500, R"({"error":"db"})");
    EXPECT_EQ(call_one("eff_readiness", {{"flight", k4711}}).error, "API returned 500 Internal Server Error: db");
}

// Ten calls, of which only the first, fourth and ninth pass their argument checks, so three
// requests are expected. A start alone implies the end: one day later for the ready list, thirty
// days later for analytics, so 2026-06-01 gives 2026-07-01. The departure is sent in upper case,
// the registration as it was typed.
TEST_F(NotamEventTools, EffReadyListAndAnalyticsWithExplicitWindows) {
    const auto answers = call(
        {{"eff_ready_list", {{"date_from", "2026-06-15"}, {"ready", false}}},
         {"eff_ready_list", {{"date_from", "2026-06-15"}, {"ready", "false"}}},
         {"eff_ready_list", {{"date_from", "2026-06-01"}, {"date_to", "2026-06-09"}}},
         {"analytics", {{"kind", "fuel"}, {"date_from", "2026-06-01"}, {"departure", "eddf"}, {"aircraft", "d-aqzx"}}},
         {"analytics", {{"kind", "Fuel"}}},
         {"analytics", {{"date_from", "2026-06-01"}}},
         {"analytics", {{"kind", "routes"}, {"aircraft", "D-AQZX"}}},
         {"analytics", {{"kind", "fuel"}, {"aircraft", "D-AQZX.LONGER-THAN-TWENTY"}}},
         {"analytics", {{"kind", "routes"}, {"date_from", "2026-01-01T00:00:00Z"}, {"date_to", "2027-01-02T00:00:00Z"}}},
         {"analytics", {{"kind", "routes"}, {"date_from", "2026-01-01T00:00:00Z"}, {"date_to", "2027-01-02T00:00:01Z"}}}},
        std::vector<std::string>{
            get("/v1/flights/eff-ready?from=2026-06-15T00:00:00Z&to=2026-06-16T00:00:00Z"),
            get("/v1/analytics/fuel?from=2026-06-01T00:00:00Z&to=2026-07-01T00:00:00Z&dep=EDDF&aircraft=d-aqzx"),
            get("/v1/analytics/routes?from=2026-01-01T00:00:00Z&to=2027-01-02T00:00:00Z")});
    ASSERT_EQ(answers.size(), 10u);
    ASSERT_FALSE(answers[0].error) << *answers[0].error;
    // The ready argument does not appear in the request, so the tool filters the rows after
    // reading them.
    for (const json& row : answers[0].value["flights"]) EXPECT_EQ(row["ready"], false);
    EXPECT_EQ(answers[1].error, "ready must be true or false");
    EXPECT_EQ(answers[2].error, "the window from date_from to date_to may be at most 7 days");
    ASSERT_FALSE(answers[3].error) << *answers[3].error;
    EXPECT_EQ(answers[3].value["kind"], "fuel");
    // The kind is matched with its case, so "Fuel" is not accepted for "fuel".
    EXPECT_THAT(*answers[4].error, StartsWith("kind must be one of"));
    EXPECT_EQ(answers[5].error, "kind is required: fuel, delays or routes");
    EXPECT_EQ(answers[6].error, "aircraft goes with kind fuel only");
    // The message quotes only the first 20 characters of the value, which keeps an overlong
    // argument from filling the error text.
    EXPECT_EQ(answers[7].error, "aircraft: 'D-AQZX.LONGER-THAN-T' is not a registration (letters, digits and -, at most 10)");
    // From 2026-01-01 to 2027-01-02 is 365 + 1 = 366 days, exactly the most allowed. The next call
    // is one second longer and is refused.
    EXPECT_FALSE(answers[8].error);
    EXPECT_EQ(answers[9].error, "the window from date_from to date_to may be at most 366 days");
}

// Repeats the failure checks for a tool tied to a flight and one that is not: statuses with a
// body, an empty 404, and a hub that cannot be reached.
TEST_F(NotamEventTools, EffReadinessAndAnalyticsHubFailuresAreToolErrors) {
    struct Case {
        int status;
        std::string body;
        std::string text;
    };
    const std::vector<Case> cases = {
        {401, R"({"error":"invalid api key"})",
         "API returned 401 Unauthorized: invalid api key (check the profile's API key and its scopes)"},
        {429, R"({"error":"slow down"})", "API returned 429 Too Many Requests: slow down"},
        {500, R"({"error":"db"})", "API returned 500 Internal Server Error: db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Each case starts from a hub without overrides, which is why the tenant answer has to be
        // given anew.
        hub_->clear_overrides();
        answer("/v1/tenant", 200, kTenantReadOnly);
        answer("/v1/flights/" + k4711 + "/eff/readiness", c.status, c.body);
        answer("/v1/analytics/delays", c.status, c.body);
        const auto answers = call({{"eff_readiness", {{"flight", k4711}}}, {"analytics", {{"kind", "delays"}}}});
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0].error, c.text);
        EXPECT_EQ(answers[1].error, c.text);
    }
    hub_->clear_overrides();
    answer("/v1/tenant", 200, kTenantReadOnly);
    answer("/v1/flights/" + k4711 + "/eff/readiness", 404, "");
    answer("/v1/analytics/delays", 404, "");
    const auto older = call({{"eff_readiness", {{"flight", k4711}}}, {"analytics", {{"kind", "delays"}}}});
    ASSERT_EQ(older.size(), 2u);
    EXPECT_THAT(*older[0].error, ::testing::HasSubstr("(the hub is older than this kelvra)"));
    EXPECT_THAT(*older[1].error, ::testing::HasSubstr("(the hub is older than this kelvra)"));

    McpRow row{"hub down",
               {tool_call_line(1, "eff_readiness", {{"flight", k4711}}), "{broken", tool_call_line(2, "analytics", {{"kind", "delays"}})},
               {},
               std::nullopt,
               std::nullopt};
    row.exact_replies = false;
    const auto run = test::run_mcp_row(hub_, row, {{"KELVRA_HUB_URL", "http://127.0.0.1:1"}}, home_.path().string());
    ASSERT_EQ(run.replies.size(), 3u);
    for (int i : {0, 2})
        EXPECT_THAT(jio::read_json(run.replies[i])["result"]["content"][0]["text"].get<std::string>(),
                    ::testing::HasSubstr("(the hub cannot be reached now)"));
}

// Lists the resources, reads both, and asks for one that does not exist. The expected contents
// come from the resource texts themselves, so editing a resource needs no change here.
TEST_F(NotamEventTools, ResourcesAreListedWithTheirSizeAndReadWhole) {
    const std::string rules = test::resource_text("readiness_rules.md");
    const std::string glossary = test::resource_text("glossary.md");
    McpRow row{"resources",
               {R"({"jsonrpc":"2.0","id":1,"method":"resources/list"})",
                R"({"jsonrpc":"2.0","id":2,"method":"resources/read","params":{"uri":"kelvra://readiness-rules"}})",
                R"({"jsonrpc":"2.0","id":3,"method":"resources/read","params":{"uri":"kelvra://glossary"}})",
                R"({"jsonrpc":"2.0","id":4,"method":"resources/read","params":{"uri":"kelvra://Readiness-Rules"}})"},
               {},
               std::vector<std::string>{},
               ""};
    row.exact_replies = false;
    const auto run = test::run_mcp_row(hub_, row, {}, home_.path().string());
    ASSERT_EQ(run.replies.size(), 4u);
    // Copied into a value because the parsed reply is a temporary that is gone at the end of this
    // statement.
    const json listed = jio::read_json(run.replies[0])["result"]["resources"];
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["uri"], "kelvra://readiness-rules");
    EXPECT_EQ(listed[0]["name"], "readiness-rules");
    EXPECT_EQ(listed[0]["title"], "EFF package readiness rules");
    EXPECT_EQ(listed[0]["mimeType"], "text/markdown");
    // std::string::size counts bytes, so the listed size is a byte count, not a number of
    // characters.
    EXPECT_EQ(listed[0]["size"], rules.size());
    EXPECT_EQ(listed[1]["uri"], "kelvra://glossary");
    EXPECT_EQ(listed[1]["title"], "kelvra hub glossary");
    EXPECT_EQ(listed[1]["size"], glossary.size());
    EXPECT_EQ(jio::read_json(run.replies[1])["result"]["contents"][0]["text"], rules);
    EXPECT_EQ(jio::read_json(run.replies[2])["result"]["contents"][0]["text"], glossary);
    // Resource URIs are matched with their case, so the capitals make this one unknown. The reply
    // is compared as raw text, which also fixes the order of its members.
    EXPECT_EQ(run.replies[3],
              R"({"error":{"code":-32002,"message":"no resource kelvra://Readiness-Rules"},"id":4,"jsonrpc":"2.0"})");
}

// The windows that start from now, with the clock held at 2026-06-15T06:00:00Z.
class EventWindows : public McpInProcess {};

// Four messages lead to three requests: the first call asks for events and then a list page, the
// fourth for evidence, and the two since values are refused, one eight days back and one an hour
// ahead of the held clock.
TEST_F(EventWindows, DefaultWindowsAndSinceBounds) {
    // Ends each message with a newline, since the server reads its input as one message per line.
    auto line = [](int id, const std::string& tool, const json& args) { return tool_call_line(id, tool, args) + "\n"; };
    const Served served =
        serve(line(1, "recent_events", json::object()) + line(2, "recent_events", {{"since", "2026-06-07T06:00:00Z"}}) +
              line(3, "recent_events", {{"since", "2026-06-15T07:00:00Z"}}) + line(4, "evidence_trail", json::object()));
    ASSERT_EQ(served.replies.size(), 4u);
    const json first = jio::read_json(served.replies[0])["result"]["structuredContent"];
    // Without since or a cursor the window is the last eight hours: 06:00 minus eight is 22:00 on
    // the day before.
    EXPECT_EQ(first["window"], json({{"from", "2026-06-14T22:00:00Z"}, {"to", "2026-06-15T06:00:00Z"}}));
    EXPECT_EQ(first["total"], 3);
    EXPECT_EQ(jio::read_json(served.replies[1])["result"]["content"][0]["text"], "since may be at most 7 days ago");
    EXPECT_EQ(jio::read_json(served.replies[2])["result"]["content"][0]["text"], "since must not be in the future");
    const auto lines = test::request_lines(hub_);
    const std::string k = " " + hub_.tenant_key();
    // The count is asserted first so that a refused call which still reached the hub stops the
    // test here. Below, the evidence request shows its default window, the last 24 hours.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines, ElementsAre("GET " + encoded_query("/v1/events?since=0&limit=1000&from=2026-06-14T22:00:00Z") + k,
                                   "GET " + encoded_query(kLookupPage) + k,
                                   "GET " + encoded_query("/v1/evidence?since=0&limit=500&from=2026-06-14T06:00:00Z&to=2026-06-15T06:00:00Z") + k));
}

// Each tool takes its default from the held clock differently. The ready list looks 24 hours ahead
// from the current time; analytics looks back over the 30 days that end at today's midnight,
// 2026-05-16 to 2026-06-15. With a given start the 30 days run forward instead, here to
// 2026-07-01, even though that lies after the held time.
TEST_F(EventWindows, EffReadyListAndAnalyticsDefaultWindows) {
    const Served served = serve(tool_call_line(1, "eff_ready_list", json::object()) + "\n" +
                                tool_call_line(2, "analytics", {{"kind", "delays"}}) + "\n" +
                                tool_call_line(3, "analytics", {{"kind", "routes"}, {"date_from", "2026-06-01"}}) + "\n");
    ASSERT_EQ(served.replies.size(), 3u);
    const std::string k = " " + hub_.tenant_key();
    EXPECT_THAT(test::request_lines(hub_),
                ElementsAre("GET " + encoded_query("/v1/flights/eff-ready?from=2026-06-15T06:00:00Z&to=2026-06-16T06:00:00Z") + k,
                            "GET " + encoded_query("/v1/analytics/delays?from=2026-05-16T00:00:00Z&to=2026-06-15T00:00:00Z") + k,
                            "GET " + encoded_query("/v1/analytics/routes?from=2026-06-01T00:00:00Z&to=2026-07-01T00:00:00Z") + k));
}

}  // namespace
}  // namespace kelvra::mcp
