// Limits that span sections, replaced HALVO numbers, the event-flights lookup past its first page
// and the NOTAM tools against a hub that fails, through the real binary and the stand-in hub.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "json-io/json_value.hpp"
#include "mcp/tool_calls.hpp"
#include "support/hub_runner.hpp"
#include "support/json_schema_check.hpp"
#include "support/mcp_script.hpp"
#include "support/sample_flight.hpp"
#include "support/temp_dir.hpp"

namespace kelvra::mcp {
namespace {

using test::call_tools;
using test::encoded_query;
using test::kTenantReadOnly;
using test::McpRow;
using test::ToolAnswer;
using nlohmann::json;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Drives single MCP tools against a test hub whose GET answers are replaced, then checks the JSON
// each tool returns. A test first registers answers by path, then sends its tool calls, optionally
// with the list of requests it expects the hub to receive. The base fixture owns the hub and the
// home directory and registers the tenant answer; a derived fixture adds an event feed and flight
// list pages for the lookup tests. Fixture documents serve as templates, and the tests change just
// the members that matter to them.
const std::string kRowsFlight = test::kFlight4711;
const std::string kRowsReplacedNote =
    "HALVO flight 4702 was replaced by a recalculation; this is HALVO flight 4712, the current plan";

// A flight id that is in no fixture: 00000000-0000-4000-8000-0000000000NN.
std::string rows_flight_id(int n) {
    std::string digits = std::to_string(n);
    // Pads the number to the twelve digits of a UUID's last group: 77 gets ten zeros before it. An
    // int has fewer than twelve characters, so the subtraction cannot wrap, but a negative n would
    // put its minus sign into the id.
    return "00000000-0000-4000-8000-" + std::string(12 - digits.size(), '0') + digits;
}

// Googletest builds a new fixture object for each test, so overrides set in one do not reach the
// next. The members exist before the constructor body runs, which lets it register the tenant
// answer on hub_.
class McpRowsMore : public ::testing::Test {
protected:
    McpRowsMore() { answer("/v1/tenant", 200, kTenantReadOnly); }

    // With no query the override serves the path whatever the page parameter is; with one, several
    // answers can share a path, as the three list pages in LaterPagesNameTheRestWithinTheCap do.
    void answer(const std::string& path, int status, std::string body,
                std::vector<std::pair<std::string, std::string>> query = {}) {
        test_hub::Override o;
        o.status = status;
        o.body = std::move(body);
        o.query = std::move(query);
        // An empty body goes out without a content type. The tests pair it with status 404 to
        // stand for a hub that lacks the route, as opposed to a 404 that carries a JSON error.
        if (!o.body->empty()) o.headers = {{"Content-Type", "application/json"}};
        hub_->set_override("GET", path, o);
    }

    std::vector<ToolAnswer> call(const std::vector<std::pair<std::string, json>>& calls,
                                std::optional<std::vector<std::string>> requests = std::nullopt,
                                std::vector<std::pair<std::string, std::string>> env = {}) {
        return call_tools(hub_, home_.path().string(), calls, std::move(requests), std::move(env));
    }

    ToolAnswer call_one(const std::string& tool, const json& arguments,
                        std::optional<std::vector<std::string>> requests = std::nullopt) {
        auto answers = call({{tool, arguments}}, std::move(requests));
        // Falls back to a default ToolAnswer because indexing an empty vector would be undefined
        // behaviour.
        return answers.empty() ? ToolAnswer{} : answers[0];
    }

    // Builds a line in the form of the hub's request log: method, encoded path and query, tenant
    // key, separated by spaces.
    std::string get(const std::string& path_query) {
        return "GET " + encoded_query(path_query) + " " + hub_.tenant_key();
    }

    test::RunningHub hub_;
    test::TempDir home_;
};

// The limit is spent across sections in order: of 20 rows, departure takes 15, en_route the
// remaining 5, and destination gets none.
TEST_F(McpRowsMore, FlightNotamsLimitCountsAcrossSections) {
    json briefing = jio::read_json(test::sample_fixture_text("flights/4711-notams-by-phase-current.json"));
    json notam = briefing["sections"][0]["notams"][0];
    // flight_notams filters at severity warn by default, so the template is raised to critical to
    // keep the filter from removing rows and changing the counts.
    notam["severity"] = "critical";
    json sections = json::array();
    const std::vector<std::pair<std::string, int>> layout = {{"departure", 15}, {"en_route", 15}, {"destination", 10}};
    int n = 0;
    for (const auto& [phase, count] : layout) {
        json section = briefing["sections"][0];
        section["phase"] = phase;
        section["notams"] = json::array();
        // n is not reset between sections, so the numbers are unique over the whole briefing:
        // departure has A1000 to A1014, en_route A1015 to A1029, destination A1030 to A1039.
        for (int i = 0; i < count; ++i, ++n) {
            notam["number"] = "A" + std::to_string(1000 + n) + "/26";
            section["notams"].push_back(notam);
        }
        sections.push_back(section);
    }
    // Replaced only after the loop, because each pass copies the fixture's first section as its
    // template.
    briefing["sections"] = sections;
    answer("/v1/flights/" + kRowsFlight + "/notams/by-phase", 200, briefing.dump());

    // The second limit equals the total of 40, the boundary at which nothing is cut and truncated
    // must be false.
    const auto answers = call({{"flight_notams", {{"flight", kRowsFlight}, {"limit", 20}}},
                               {"flight_notams", {{"flight", kRowsFlight}, {"limit", 40}}}});
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_FALSE(answers[0].error) << *answers[0].error;
    const json& limited = answers[0].value;
    EXPECT_EQ(limited["total"], 40);
    EXPECT_EQ(limited["truncated"], true);
    ASSERT_EQ(limited["sections"].size(), 2u);  // the destination section has no row left
    EXPECT_EQ(limited["sections"][0]["phase"], "departure");
    EXPECT_EQ(limited["sections"][0]["notams"].size(), 15u);
    EXPECT_EQ(limited["sections"][1]["phase"], "en_route");
    EXPECT_EQ(limited["sections"][1]["notams"].size(), 5u);
    // The fifth en_route row is 1015 + 4 = 1019, which shows that the cut keeps the first rows in
    // their order.
    EXPECT_EQ(limited["sections"][1]["notams"][4]["number"], "A1019/26");

    ASSERT_FALSE(answers[1].error) << *answers[1].error;
    EXPECT_EQ(answers[1].value["total"], 40);
    EXPECT_EQ(answers[1].value["truncated"], false);
    ASSERT_EQ(answers[1].value["sections"].size(), 3u);
    EXPECT_EQ(answers[1].value["sections"][2]["notams"].size(), 10u);
}

TEST_F(McpRowsMore, AReplacedHalvoNumberIsNoted) {
    std::string links;
    for (int i = 1; i <= 500; ++i)
        links += std::string(i > 1 ? "," : "") + R"({"seq":)" + std::to_string(i) +
                 R"(,"at":"2026-06-15T05:00:00Z","type":"ofp.revised","data":null,"prev_hash":"a","hash":"b"})";
    answer("/v1/evidence", 200, R"({"events":[)" + links + R"(],"next_since":500,"has_more":true})");
    // A 404 with a JSON error means the flight has no plan, so actual_vs_planned still succeeds
    // and can carry the note.
    answer("/v1/flights/1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24/ofp", 404, R"({"error":"no OFP for this flight"})");
    const auto answers = call({{"evidence_trail", {{"flight", "4702"}, {"limit", 2}}},
                               {"actual_vs_planned", {{"flight", "4702"}}}});
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_FALSE(answers[0].error) << *answers[0].error;
    // The resolution note stands alone; truncated still says the read stopped.
    EXPECT_EQ(answers[0].value["note"], kRowsReplacedNote);
    EXPECT_EQ(answers[0].value["truncated"], true);
    // The same page of 500 links with has_more true answers each request, and reading ends after
    // four pages: 4 x 500 = 2000.
    EXPECT_EQ(answers[0].value["total"], 2000);
    ASSERT_FALSE(answers[1].error) << *answers[1].error;
    EXPECT_EQ(answers[1].value["note"], kRowsReplacedNote);
    EXPECT_EQ(answers[1].value["flight"]["id"], "1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24");
}

TEST_F(McpRowsMore, EffPackagesLimitTwo) {
    const std::string f = "/v1/flights/" + kRowsFlight;
    json all = jio::read_json(test::sample_fixture_text("eff/4711-packages.json"));
    // This is a copy, so changing its id and date leaves the fixture's last package as it was.
    // Appended third, it is the row that limit 2 drops.
    json older = all.back();
    older["id"] = rows_flight_id(77);
    older["created_at"] = "2026-06-14T05:40:12Z";
    all.push_back(older);
    answer(f + "/eff/packages", 200, all.dump());
    const ToolAnswer a = call_one("eff_packages", {{"flight", kRowsFlight}, {"limit", 2}});
    ASSERT_FALSE(a.error) << *a.error;
    const json& packages = a.value["packages"];
    EXPECT_EQ(packages["total"], 3);
    EXPECT_EQ(packages["truncated"], true);
    ASSERT_EQ(packages["rows"].size(), 2u);
    EXPECT_EQ(packages["rows"][0]["id"], all[0]["id"]);
    EXPECT_EQ(packages["rows"][1]["id"], all[1]["id"]);
}

TEST_F(McpRowsMore, ExceptionBoardPutsAFlightWithoutStdLast) {
    // Builds one board row; a missing time is written as an explicit null, not left out.
    auto row = [](int n, const std::optional<std::string>& std_time) {
        json r = {{"canonical_id", rows_flight_id(n)},
                  {"flight_number", "ZZ" + std::to_string(n)},
                  {"dep", "EDDF"},
                  {"dest", "LOWW"},
                  {"critical", 0},
                  {"warn", 1},
                  {"total", 1},
                  {"types", {{"notam_new", 1}}},
                  {"latest_detected_at", "2026-06-15T04:48:05Z"}};
        if (std_time) r["std"] = *std_time;
        else r["std"] = nullptr;
        return r;
    };
    // Given order is ZZ1 09:00, ZZ2 none, ZZ3 06:00, ZZ4 none, ZZ5 07:30, so neither the timed nor
    // the untimed flights stand together beforehand.
    const json board = {{"flights",
                         {row(1, "2026-06-15T09:00:00Z"), row(2, std::nullopt), row(3, "2026-06-15T06:00:00Z"),
                          row(4, std::nullopt), row(5, "2026-06-15T07:30:00Z")}},
                        {"pagination", {{"page", 1}, {"per_page", 200}, {"total", 5}, {"total_pages", 1}}}};
    answer("/v1/dispatch/exceptions/flights", 200, board.dump());
    const ToolAnswer a = call_one("exception_board", json::object());
    ASSERT_FALSE(a.error) << *a.error;
    std::vector<std::string> order;
    for (const json& r : a.value["flights"]) order.push_back(r["flight_number"]);
    // By departure time; those without one keep the board's order, last.
    EXPECT_THAT(order, ElementsAreArray({"ZZ3", "ZZ5", "ZZ1", "ZZ2", "ZZ4"}));
    EXPECT_TRUE(a.value["flights"][4]["std"].is_null());
}

// 30 events, each naming a flight by id only, newest first in the answer: ids 30 down to 1.
class EventFlightsLookup : public McpRowsMore {
protected:
    EventFlightsLookup() {
        json events = json::array();
        // Event n happens at minute n and names flight n, while its own id uses 100 + n so that
        // event and flight ids cannot be confused.
        for (int n = 1; n <= 30; ++n)
            events.push_back({{"id", n},
                              {"event_id", rows_flight_id(100 + n)},
                              {"type", "flight.cancelled"},
                              {"occurred_at", "2026-06-15T05:" + std::string(n < 10 ? "0" : "") + std::to_string(n) +
                                                  ":00Z"},
                              {"payload", {{"canonical_id", rows_flight_id(n)}}}});
        answer("/v1/events", 200, json{{"events", events}, {"next_cursor", 30}, {"has_more", false}}.dump());
    }

    // A list page of 200 flights whose first ones are the given ids, the rest 4711.
    static std::string list_page(const std::vector<int>& ids, std::size_t size = 200) {
        const json sample =
            jio::read_json(test::sample_fixture_text("flights/lookup-zz777-2026-06-15.json"))["flights"][0];
        json flights = json::array();
        // The size decides the row count: missing ids are filled with 4711, which no event here
        // names, and ids beyond size would be dropped.
        for (std::size_t i = 0; i < size; ++i) {
            json f = sample;
            f["id"] = i < ids.size() ? rows_flight_id(ids[i]) : kRowsFlight;
            f["flight_number"] = i < ids.size() ? "ZZ" + std::to_string(ids[i]) : "ZZ123";
            flights.push_back(f);
        }
        return json{{"flights", flights},
                    {"pagination", {{"page", 1}, {"per_page", 200}, {"total", 600}, {"total_pages", 3}}}}
            .dump();
    }

    // The window runs from two days before the oldest event (05:01) to three days after the newest
    // (05:30).
    std::string list_request(int page) {
        return get("/v1/flights?page=" + std::to_string(page) +
                   "&per_page=200&from=2026-06-13T05:01:00Z&to=2026-06-18T05:30:00Z");
    }

    // Lists the requests in the order the lookup makes them: events, list pages, then single
    // flights.
    std::vector<std::string> requests(int pages, const std::vector<int>& single) {
        std::vector<std::string> out = {get("/v1/events?since=0&limit=1000")};
        for (int p = 1; p <= pages; ++p) out.push_back(list_request(p));
        for (int n : single) out.push_back(get("/v1/flights/" + rows_flight_id(n)));
        return out;
    }
};

TEST_F(EventFlightsLookup, LaterPagesNameTheRestWithinTheCap) {
    // Page 2 names 30 down to 9; of the 25 ids looked up (30 down to 6), 8, 7 and 6 are left for
    // single fetches. 5 down to 1 lie beyond the cap: never asked.
    std::vector<int> named;
    for (int n = 30; n >= 9; --n) named.push_back(n);
    answer("/v1/flights", 200, list_page({}), {{"page", "1"}});
    answer("/v1/flights", 200, list_page(named), {{"page", "2"}});
    answer("/v1/flights", 200, list_page({}, 3), {{"page", "3"}});
    const ToolAnswer a = call_one("recent_events", {{"after_cursor", 0}, {"limit", 100}}, requests(3, {8, 7, 6}));
    ASSERT_FALSE(a.error) << *a.error;
    EXPECT_EQ(a.value["total"], 30);
    EXPECT_EQ(a.value["flights"][rows_flight_id(30)]["flight_number"], "ZZ30");
    EXPECT_EQ(a.value["flights"][rows_flight_id(9)]["flight_number"], "ZZ9");
    // Flight 8 was asked for singly and the hub does not know it, so it stays without a number,
    // and no note is added for that.
    EXPECT_TRUE(a.value["flights"][rows_flight_id(8)]["flight_number"].is_null());
    EXPECT_TRUE(a.value["note"].is_null());
}

// One answer without a query serves all three pages and names none of the wanted flights. Five
// ids, newest first, are then fetched singly; the others stay unasked.
TEST_F(EventFlightsLookup, ThreeFullPagesThenFiveSingleFetches) {
    answer("/v1/flights", 200, list_page({}));
    const ToolAnswer a =
        call_one("recent_events", {{"after_cursor", 0}, {"limit", 100}}, requests(3, {30, 29, 28, 27, 26}));
    ASSERT_FALSE(a.error) << *a.error;
    EXPECT_EQ(a.value["total"], 30);
    EXPECT_TRUE(a.value["note"].is_null());
}

TEST_F(McpRowsMore, NotamToolsAgainstAnOldOrAbsentHub) {
    answer("/v1/flights/" + kRowsFlight + "/notams/by-phase", 404, "");
    answer("/v1/notams", 404, "");
    const auto older = call({{"flight_notams", {{"flight", kRowsFlight}}}, {"area_notams", {{"airports", {"EDDF"}}}}});
    ASSERT_EQ(older.size(), 2u);
    for (const ToolAnswer& a : older) {
        ASSERT_TRUE(a.error);
        EXPECT_THAT(*a.error, HasSubstr("(the hub is older than this kelvra)"));
    }

    // The environment points the binary at loopback port 1, where normally nothing listens, so the
    // connection itself fails instead of returning a status.
    const auto down = call({{"flight_notams", {{"flight", kRowsFlight}}}, {"area_notams", {{"firs", {"EDGG"}}}}},
                           std::nullopt, {{"KELVRA_HUB_URL", "http://127.0.0.1:1"}});
    ASSERT_EQ(down.size(), 2u);
    for (const ToolAnswer& a : down) {
        ASSERT_TRUE(a.error);
        EXPECT_THAT(*a.error, HasSubstr("(the hub cannot be reached now)"));
    }
}

}  // namespace
}  // namespace kelvra::mcp
