// The flight tools through the real `kelvra mcp` against the stand-in hub: exact hub requests,
// exact tool errors, and every result inside the outputSchema the same run announced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "json-io/json_value.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "mcp/tools/tool_table.hpp"
#include "support/hub_runner.hpp"
#include "support/json_schema_check.hpp"
#include "support/mcp_script.hpp"
#include "support/sample_flight.hpp"
#include "support/temp_dir.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* k4711 = test::kFlight4711;
constexpr const char* k4712 = test::kFlight4712;
// A flight id the hub does not hold: its documents answer 404 (OFP) or 501 (live documents).
constexpr const char* kUnheld = "5f0e1d2c-3b4a-4968-8776-a5b4c3d2e1f0";
// The first piece needs the j delimiter because (demo) is followed by a quote.
const std::string kToolsTenant =
    R"j({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":"Skylark Regional (demo)","kind":"airline",)j"
    R"("last_synced_at":"2026-06-15T05:58:12Z","server_version":"3.64.0","key_scopes":["read"]})";

// One tools/call to send. Null arguments leave the "arguments" member out of the request, which is
// not the same as sending an empty object.
struct ToolCall {
    std::string tool;
    json arguments;
};

std::string tool_call_line(std::size_t id, const ToolCall& call) {
    json params = {{"name", call.tool}};
    if (!call.arguments.is_null()) params["arguments"] = call.arguments;
    return json{{"jsonrpc", "2.0"}, {"id", id}, {"method", "tools/call"}, {"params", params}}.dump();
}

std::string utc_day_text(std::int64_t days_from_today) {
    // Whole-number division drops the time of day, so the result is midnight UTC of the day asked
    // for: 0 gives today, 2 the day after tomorrow.
    const std::int64_t today = UtcTime::now().unix_seconds() / 86400;
    return format_utc_instant(UtcTime::from_unix((today + days_from_today) * 86400));
}

// A time as the query carries it.
std::string query_time(std::string text) {
    // The replacement holds no colon, so searching from the start each time still ends. T00:00:00Z
    // becomes T00%3A00%3A00Z.
    for (std::size_t at; (at = text.find(':')) != std::string::npos;) text.replace(at, 1, "%3A");
    return text;
}

// Each test sets the hub's answers with answer(), sends its calls with run(), then reads the
// outcome by call index through value() for a success or error_text() for a tool error. The hub
// and the home directory last for the whole test, while results_ is replaced by every run().
class FlightTools : public ::testing::Test {
protected:
    // Tests that call clear_overrides() lose this answer as well and have to set it again before
    // they rely on it.
    FlightTools() { answer("/v1/tenant", 200, kToolsTenant); }

    void answer(const std::string& path, int status, std::string body) {
        test_hub::Override o;
        o.status = status;
        o.body = std::move(body);
        // An empty body goes out without a Content-Type; the empty 404 further down uses this.
        if (!o.body->empty()) o.headers = {{"Content-Type", "application/json"}};
        hub_->set_override("GET", path, o);
    }

    // tools/list, then one tools/call per entry; the hub must see exactly `requests`.
    void run(const std::vector<ToolCall>& calls, const std::optional<std::vector<std::string>>& requests,
             std::vector<std::pair<std::string, std::string>> env = {}) {
        // tools/list takes id 0, so call i has id i + 1 and its reply is at that same index.
        // Passing nullopt for `requests` names no expected requests; it does not mean that none
        // may go out.
        test::McpRow row{"calls", {R"({"jsonrpc":"2.0","id":0,"method":"tools/list"})"}, {}, requests, ""};
        for (std::size_t i = 0; i < calls.size(); ++i) row.lines.push_back(tool_call_line(i + 1, calls[i]));
        // The row names no expected replies; they are checked one by one below.
        row.exact_replies = false;
        const test::McpRun done = test::run_mcp_row(hub_, row, std::move(env), home_.path().string());
        // Cleared before the first assertion, so a run that fails early cannot leave the results
        // of an earlier run to be read.
        results_.clear();
        // A failed ASSERT leaves only this function and the test body goes on. value() and
        // error_text() then throw from at() for a call that has no result.
        ASSERT_EQ(done.replies.size(), calls.size() + 1) << done.result.err;
        // The schemas come from the same process that answers the calls, so announcement and
        // result are held against each other, not against a copy kept in the test.
        json schemas;
        const json listed = jio::read_json(done.replies[0]);
        for (const json& tool : listed["result"]["tools"])
            schemas[tool["name"].get<std::string>()] = tool["outputSchema"];
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const json reply = jio::read_json(done.replies[i + 1]);
            // Replies must come in the order of the calls, because everything after this goes by
            // position.
            ASSERT_EQ(reply["id"], i + 1);
            const json& r = reply["result"];
            // Stored before the checks below, so that tool errors are kept too and the index still
            // matches the call.
            results_.push_back(r);
            // A tool error carries only text, so there is nothing to hold against the schema.
            if (!r.contains("structuredContent")) continue;
            SCOPED_TRACE(calls[i].tool);
            ASSERT_TRUE(schemas.contains(calls[i].tool));
            EXPECT_THAT(test::schema_violations(schemas[calls[i].tool], r["structuredContent"]), IsEmpty());
            // The same result is given twice, as JSON text and as structured content, and the two
            // must agree.
            EXPECT_EQ(jio::read_json(r["content"][0]["text"].get<std::string>()), r["structuredContent"]);
            EXPECT_EQ(r["isError"], false);
        }
    }

    // Only for a call that succeeded: on a const json, operator[] requires the member to exist.
    const json& value(std::size_t i) const { return results_.at(i)["structuredContent"]; }
    // Also checks that the call was reported as an error. That check does not stop the test, and
    // the text is returned either way.
    std::string error_text(std::size_t i) const {
        const json& r = results_.at(i);
        EXPECT_EQ(r["isError"], true) << r.dump();
        return r["content"][0]["text"].get<std::string>();
    }
    // The form in which expected requests are written: method, path with query, then the tenant's
    // key, so a request sent with another key does not match.
    std::string get(const std::string& path) const { return "GET " + path + " " + hub_.tenant_key(); }

    test::RunningHub hub_;
    test::TempDir home_;
    // One entry per call of the latest run, in call order, whether it succeeded or not.
    std::vector<json> results_;
};

TEST_F(FlightTools, ListFlightsSendsItsWindowAndFilters) {
    // The three calls cover the ways a window is built. With no dates it runs from today's
    // midnight for two days. With only date_from it ends two days later, on 17 June at 00:00:00. A
    // bare date_to includes its whole day, up to 23:59:59. The second call also shows " eddf "
    // trimmed and sent as EDDF, and the filters sent in a fixed order whatever order the arguments
    // had.
    run({{"list_flights", nullptr},
         {"list_flights",
          {{"date_from", "2026-06-15"}, {"departure", " eddf "}, {"flight_number", " ZZ123 "},
           {"phase", "pre_flight"}, {"limit", 5}}},
         {"list_flights", {{"date_from", "2026-06-15"}, {"date_to", "2026-06-16"}, {"limit", 3}}}},
        std::vector<std::string>{
            get("/v1/flights?page=1&per_page=25&from=" + query_time(utc_day_text(0)) +
                "&to=" + query_time(utc_day_text(2))),
            get("/v1/flights?page=1&per_page=5&from=2026-06-15T00%3A00%3A00Z&to=2026-06-17T00%3A00%3A00Z&dep=EDDF&"
                "phase=pre_flight&flight_number=ZZ123"),
            get("/v1/flights?page=1&per_page=3&from=2026-06-15T00%3A00%3A00Z&to=2026-06-16T23%3A59%3A59Z")});
    EXPECT_EQ(value(0)["window"], json({{"from", utc_day_text(0)}, {"to", utc_day_text(2)}}));
    ASSERT_EQ(value(1)["flights"].size(), 1u);
    EXPECT_EQ(value(1)["flights"][0]["id"], k4711);
    EXPECT_EQ(value(1)["flights"][0]["halvo_id"], 4711);
    EXPECT_EQ(value(1)["total"], 1);
    EXPECT_EQ(value(1)["truncated"], false);
    EXPECT_EQ(value(2)["flights"].size(), 3u);
    // The total counts the matching flights, not the rows returned: 3 of 6 came back, hence
    // truncated on the next line.
    EXPECT_EQ(value(2)["total"], 6);
    EXPECT_EQ(value(2)["truncated"], true);
}

TEST_F(FlightTools, ListFlightsArgumentFaultsAskNothing) {
    // An empty text marks a row whose message is not compared in the loop: ZZ12345678 has exactly
    // ten characters and is valid, and limit 0 is looked at separately at the end. The
    // 30-character number shows that the echo stops after 20 characters, at the T.
    const std::vector<std::pair<json, std::string>> cases = {
        {{{"date_from", "2026-06-01"}, {"date_to", "2026-07-15"}},
         "the window from date_from to date_to may be at most 31 days"},
        {{{"date_from", "2026-06-15"}, {"date_to", "2026-06-14"}}, "date_to must come after date_from"},
        {{{"departure", "EDF"}}, "departure: 'EDF' is not a four-letter ICAO code"},
        {{{"arrival", "LO-W"}}, "arrival: 'LO-W' is not a four-letter ICAO code"},
        {{{"phase", "boarding"}},
         "phase must be one of scheduled, pre_flight, airborne, landed, completed, cancelled, not 'boarding'"},
        {{{"flight_number", "ZZ 123"}}, "flight_number: 'ZZ 123' is not a flight number (letters and digits, at most 10)"},
        {{{"flight_number", ""}}, "flight_number: '' is not a flight number (letters and digits, at most 10)"},
        {{{"flight_number", "ZZ12345678"}}, ""},
        {{{"flight_number", "ZZ123456789"}},
         "flight_number: 'ZZ123456789' is not a flight number (letters and digits, at most 10)"},
        {{{"flight_number", "ABCDEFGHIJ-LMNOPQRSTUVWXYZ0123"}},
         "flight_number: 'ABCDEFGHIJ-LMNOPQRST' is not a flight number (letters and digits, at most 10)"},
        {{{"limit", 0}}, ""},
    };
    std::vector<ToolCall> calls;
    for (const auto& c : cases) calls.push_back({"list_flights", c.first});
    // No request list is given because one call is valid and does reach the hub; the count after
    // the loop covers that.
    run(calls, std::nullopt);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].second.empty()) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(error_text(i), cases[i].second);
    }
    // Only the valid ten-character number went out.
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/flights").size(), 1u);
    // Row 10 is the limit of 0. Its wording belongs to the argument reader's own test, so only the
    // error flag is checked. The index has to follow if rows are added before it.
    EXPECT_EQ(results_[10]["isError"], true);
}

TEST_F(FlightTools, GetFlightByIdNumberAndReplacedPlan) {
    const std::string detail = std::string("/v1/flights/") + k4711;
    const std::string detail_4712 = std::string("/v1/flights/") + k4712;
    // A UUID goes straight to the flight, while a number, given as integer or as text, is looked
    // up first. So the five calls make 2, 3, 3, 1 and 0 requests: 4799 ends at the look-up and the
    // call without a flight asks nothing.
    run({{"get_flight", {{"flight", k4711}}},
         {"get_flight", {{"flight", 4711}}},
         {"get_flight", {{"flight", "4702"}}},
         {"get_flight", {{"flight", "4799"}}},
         {"get_flight", json::object()}},
        std::vector<std::string>{get(detail), get(detail + "/status-changes?per_page=5"),
                                 get("/v1/sources/halvo/flights/4711"), get(detail),
                                 get(detail + "/status-changes?per_page=5"), get("/v1/sources/halvo/flights/4702"),
                                 get(detail_4712), get(detail_4712 + "/status-changes?per_page=5"),
                                 get("/v1/sources/halvo/flights/4799")});
    EXPECT_EQ(value(0)["id"], k4711);
    EXPECT_FALSE(value(0)["status_history"].is_null());
    EXPECT_FALSE(value(0).contains("note"));
    // Asking by the current number gives the same result as asking by id, with no note.
    EXPECT_EQ(value(1), value(0));
    EXPECT_EQ(value(2)["id"], k4712);
    // The look-up of 4702 leads to the flight that now has number 4712. The note tells the caller
    // that the answer is for a different number than the one asked for.
    EXPECT_EQ(value(2)["note"],
              "HALVO flight 4702 was replaced by a recalculation; this is HALVO flight 4712, the current plan");
    EXPECT_EQ(error_text(3),
              "HALVO flight 4799 is not among the hub's flights (it may be outside the sync window); list_flights "
              "finds the flights the hub holds");
    EXPECT_EQ(error_text(4), "flight is required: the hub's flight id (a UUID) or the HALVO flight number");
}

TEST_F(FlightTools, GetFlightWithoutStatusChangesAnswersNull) {
    // The status history is an extra: when its request fails, the flight is still returned and
    // only this member becomes null. A failure of the flight request itself is a tool error, as
    // the next test shows.
    answer(std::string("/v1/flights/") + k4711 + "/status-changes", 500, R"({"error":"database busy"})");
    run({{"get_flight", {{"flight", k4711}}}}, std::nullopt);
    EXPECT_EQ(value(0)["id"], k4711);
    EXPECT_TRUE(value(0)["status_history"].is_null());
}

TEST_F(FlightTools, GetFlightHubFailuresAreToolErrors) {
    const std::string path = std::string("/v1/flights/") + k4711;
    struct Case {
        int status;
        std::string body, text;
    };
    // The hub's status and error text are passed on in each case. 401 and 404 also get a hint on
    // what to do next, while 429 and 500 get none.
    const std::vector<Case> cases = {
        {401, R"({"error":"invalid api key"})",
         "API returned 401 Unauthorized: invalid api key (check the profile's API key and its scopes)"},
        {404, R"({"error":"flight not found"})",
         "API returned 404 Not Found: flight not found (list_flights finds the hub's flights by date, route or "
         "number)"},
        {429, R"({"error":"slow down"})", "API returned 429 Too Many Requests: slow down"},
        {500, R"({"error":"database busy"})", "API returned 500 Internal Server Error: database busy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The answers of the previous case must go first, and with them goes the tenant answer,
        // which is therefore set again.
        hub_->clear_overrides();
        answer("/v1/tenant", 200, kToolsTenant);
        answer(path, c.status, c.body);
        // Exactly one request is expected: after a failure the flight is not asked for again, not
        // even on 429 or 500, and the status changes are not requested.
        run({{"get_flight", {{"flight", k4711}}}}, std::vector<std::string>{get(path)});
        EXPECT_EQ(error_text(0), c.text);
    }
    // An empty 404 is an older hub, not a missing flight.
    hub_->clear_overrides();
    answer("/v1/tenant", 200, kToolsTenant);
    // Same status as the 404 in the table, but with no JSON error in it. The body alone decides
    // which hint the caller gets.
    answer(path, 404, "");
    run({{"get_flight", {{"flight", k4711}}}}, std::vector<std::string>{get(path)});
    EXPECT_THAT(error_text(0), HasSubstr("(the hub is older than this kelvra)"));

    hub_->clear_overrides();
    run({{"get_flight", {{"flight", k4711}}}}, std::nullopt, {{"KELVRA_HUB_URL", "http://127.0.0.1:1"}});
    // The pattern has to match the whole text, and the middle is left open because the reason for
    // a failed connection is worded by the system or library.
    EXPECT_THAT(error_text(0), ::testing::MatchesRegex("connecting to http://127\\.0\\.0\\.1:1/v1/flights/" +
                                                       std::string(k4711) +
                                                       ": .* \\(the hub cannot be reached now\\)"));
}

// A 404 whose gzip body is cut short is still a flight the hub does not hold, never an older hub:
// the tool error says the body could not be read and gives the hint of a missing flight, and a
// number the look-up does not find is named as such.
TEST_F(FlightTools, ANotFoundWhoseBodyCannotBeReadIsStillNotFound) {
    // Builds a 404 whose compressed body ends early, so the status is known but the hub's error
    // text is not.
    const auto cut = [](const std::string& body) { return test_hub::cut_gzip_answer(404, body); };
    hub_->set_override("GET", std::string("/v1/flights/") + kUnheld, cut(R"({"error":"flight not found"})"));
    hub_->set_override("GET", "/v1/sources/halvo/flights/4799", cut(R"({"error":"HALVO flight not found"})"));
    // The same broken answer is met on both paths: once when asking for the flight by id, once
    // when looking up a number.
    run({{"get_flight", {{"flight", kUnheld}}}, {"get_flight", {{"flight", "4799"}}}}, std::nullopt);
    EXPECT_EQ(error_text(0),
              "API returned 404 Not Found: its body could not be read: transfer closed before the end of the "
              "gzip-encoded body (list_flights finds the hub's flights by date, route or number)");
    EXPECT_EQ(error_text(1),
              "HALVO flight 4799 is not among the hub's flights (it may be outside the sync window); list_flights "
              "finds the flights the hub holds");
}

TEST_F(FlightTools, GetOfpSections) {
    const std::string ofp = std::string("/v1/flights/") + k4711 + "/ofp";
    // Calls 3 and 4 fail before the hub is asked. Call 3 gives a plain string where a list is
    // needed, and no look-up of 4799 goes out, so the sections are checked before the number is
    // resolved. Call 4 has no flight either, yet the error is about the sections; "Route" fails
    // because case counts.
    run({{"get_ofp", {{"flight", k4711}}},
         {"get_ofp", {{"flight", k4711}, {"sections", {"route", "route"}}}},
         {"get_ofp", {{"flight", k4711}, {"sections", json::array()}}},
         {"get_ofp", {{"flight", "4799"}, {"sections", "route"}}},
         {"get_ofp", {{"sections", {"Route"}}}},
         {"get_ofp", {{"flight", kUnheld}}}},
        std::vector<std::string>{get(ofp), get(ofp), get(ofp), get(std::string("/v1/flights/") + kUnheld + "/ofp")});
    const auto names = [](const json& v) {
        std::vector<std::string> out;
        for (const auto& [k, x] : v.items()) out.push_back(k);
        return out;
    };
    // An empty list is not the same as no list: it asks for no sections and leaves just the eight
    // members that identify the plan. Leaving the argument out gives the four default sections,
    // without the route.
    const std::vector<std::string> identity = names(value(2));
    EXPECT_EQ(identity.size(), 8u);
    for (const char* s : {"times", "fuel", "weights", "alternates"}) EXPECT_TRUE(value(0).contains(s)) << s;
    EXPECT_FALSE(value(0).contains("route"));
    // Eight identity members plus the route: naming the section twice adds it once.
    EXPECT_EQ(names(value(1)).size(), 9u);
    EXPECT_TRUE(value(1).contains("route"));
    const std::string bad = "sections must be a list out of times, fuel, weights, alternates, route";
    EXPECT_EQ(error_text(3), bad);
    EXPECT_EQ(error_text(4), bad);
    EXPECT_EQ(error_text(5), "API returned 404 Not Found: no OFP for this flight (list_flights finds the hub's "
                             "flights by date, route or number)");
}

TEST_F(FlightTools, AnOversizedRouteComesBackCut) {
    json plan = jio::read_json(test::sample_fixture_text("flights/4711-ofp.json"));
    json& points = plan["route"]["points"];
    // Copied, not referenced, because the next line empties the array that it comes from.
    const json first = points[0];
    points = json::array();
    for (int i = 0; i < 4000; ++i) {
        json p = first;
        // Numbered names make it possible to see below which points were kept.
        p["ident"] = "WP" + std::to_string(i);
        points.push_back(p);
    }
    answer(std::string("/v1/flights/") + k4711 + "/ofp", 200, plan.dump());
    run({{"get_ofp", {{"flight", k4711}, {"sections", {"route"}}}}}, std::nullopt);
    const json& v = value(0);
    ASSERT_TRUE(v.contains("cut"));
    EXPECT_THAT(v["cut"].get<std::string>(),
                ::testing::StartsWith("The answer was over 64 KB: "));
    // Points were dropped, and the next line shows that the start of the route stayed.
    EXPECT_LT(v["route"]["points"].size(), 4000u);
    EXPECT_EQ(v["route"]["points"][0]["ident"], "WP0");
    // This is the text as sent, so here the bound covers the note as well as the result.
    EXPECT_LE(results_[0]["content"][0]["text"].get<std::string>().size(), 65024u);
}

TEST_F(FlightTools, WeightAndBalanceUnitAndSource) {
    const std::string wb = std::string("/v1/flights/") + k4711 + "/weight-and-balance";
    // Without a mass_unit, kg is sent to the hub explicitly. "KG" is refused before any request,
    // so four calls make three requests.
    run({{"weight_and_balance", {{"flight", k4711}}},
         {"weight_and_balance", {{"flight", k4711}, {"mass_unit", "lb"}}},
         {"weight_and_balance", {{"flight", k4711}, {"mass_unit", "KG"}}},
         {"weight_and_balance", {{"flight", kUnheld}}}},
        std::vector<std::string>{get(wb + "?mass_unit=kg"), get(wb + "?mass_unit=lb"),
                                 get(std::string("/v1/flights/") + kUnheld + "/weight-and-balance?mass_unit=kg")});
    EXPECT_EQ(value(0)["flight_id"], k4711);
    EXPECT_EQ(value(0)["mass_unit"], "kg");
    EXPECT_EQ(error_text(2), "mass_unit must be one of kg, t, lb, not 'KG'");
    // A 501 is explained as something the source does not supply, with the hub's own words kept in
    // brackets, and not as a missing flight.
    EXPECT_EQ(error_text(3),
              "The flight's source does not supply a weight and balance document (API returned 501 Not "
              "Implemented: the source supplies no weight and balance for this flight); tenant_status lists what "
              "each source provides");
}

TEST_F(FlightTools, AtcPlanMessageOnlyWhenAsked) {
    const std::string atc = std::string("/v1/flights/") + k4711 + "/atc-plan";
    // The first two calls send the same request, so leaving the message out is done in kelvra and
    // not by the hub. "yes" is a string, not a boolean, and fails before anything is sent.
    run({{"atc_plan", {{"flight", k4711}}},
         {"atc_plan", {{"flight", k4711}, {"include_message", true}}},
         {"atc_plan", {{"flight", k4711}, {"include_message", "yes"}}},
         {"atc_plan", {{"flight", kUnheld}}}},
        std::vector<std::string>{get(atc), get(atc), get(std::string("/v1/flights/") + kUnheld + "/atc-plan")});
    // Null here says that the message was not asked for; the rest of the plan, such as the
    // callsign, is the same in both results.
    EXPECT_TRUE(value(0)["message"].is_null());
    EXPECT_TRUE(value(1)["message"].is_string());
    EXPECT_EQ(value(1)["callsign"], value(0)["callsign"]);
    EXPECT_EQ(error_text(2), "include_message must be true or false");
    EXPECT_EQ(error_text(3),
              "The flight's source does not supply an ATC flight plan (API returned 501 Not Implemented: the "
              "source supplies no ATC plan for this flight); tenant_status lists what each source provides");
}

TEST_F(FlightTools, AirportFoundAndNotFound) {
    // There is one request per code, sent in capitals. The last call has eleven codes, none of
    // them four letters long, and the error is about the count, so the count is checked before the
    // form of each code.
    run({{"airport", {{"airports", {"eddf", "XXXX"}}}},
         {"airport", json::object()},
         {"airport", {{"airports", json::array({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"})}}}},
        std::vector<std::string>{get("/v1/airports/EDDF"), get("/v1/airports/XXXX")});
    ASSERT_EQ(value(0)["airports"].size(), 1u);
    EXPECT_EQ(value(0)["airports"][0]["icao"], "EDDF");
    // An unknown code is listed here in the form that was sent, and does not fail the call for the
    // codes that were found.
    EXPECT_EQ(value(0)["not_found"], json({"XXXX"}));
    EXPECT_EQ(error_text(1), "airports is required: a list of ICAO codes");
    EXPECT_EQ(error_text(2), "airports takes 1 to 10 ICAO codes");
}

TEST_F(FlightTools, FlightWeatherCompletesZones) {
    json report = jio::read_json(test::sample_fixture_text("flights/4711-weather.json"));
    ASSERT_TRUE(report["airports"].is_array() && !report["airports"].empty());
    json& first = report["airports"][0];
    // The two edits cover the two kinds of time: one without a zone, which must come back with a
    // Z, and one with an offset, which must come back unchanged and not converted to UTC.
    if (first["metar"].is_object()) first["metar"]["observed_at"] = "2026-06-15T05:50:00";
    if (first["taf"].is_object()) first["taf"]["valid_to"] = "2026-06-16T06:00:00+02:00";
    answer(std::string("/v1/flights/") + k4711 + "/weather", 200, report.dump());
    // The number costs one look-up before the weather is fetched; the call without a flight makes
    // no request.
    run({{"flight_weather", {{"flight", "4711"}}}, {"flight_weather", json::object()}},
        std::vector<std::string>{get("/v1/sources/halvo/flights/4711"),
                                 get(std::string("/v1/flights/") + k4711 + "/weather")});
    const json& airport = value(0)["airports"][0];
    // The edits above are skipped when the sample lacks a METAR or a TAF, so this stops the test
    // instead of letting it check times that were never set.
    ASSERT_TRUE(airport["metar"].is_object() && airport["taf"].is_object());
    EXPECT_EQ(airport["metar"]["observed_at"], "2026-06-15T05:50:00Z");
    EXPECT_EQ(airport["taf"]["valid_to"], "2026-06-16T06:00:00+02:00");
    EXPECT_EQ(value(0)["flight_id"], k4711);
    EXPECT_EQ(error_text(1), "flight is required: the hub's flight id (a UUID) or the HALVO flight number");
}

TEST_F(FlightTools, AMalformedLineAmongCallsIsAnsweredAndTheNextServed) {
    // Built by hand and not through run(), which can only send well-formed calls and expects a
    // result for each. The request list shows that both valid calls reached the hub.
    test::McpRow row{"malformed among calls",
                        {tool_call_line(1, {"airport", {{"airports", {"EDDF"}}}}), "{not json",
                         tool_call_line(2, {"airport", {{"airports", {"LOWW"}}}})},
                        {},
                        std::vector<std::string>{get("/v1/airports/EDDF"), get("/v1/airports/LOWW")},
                        ""};
    row.exact_replies = false;
    const auto done = test::run_mcp_row(hub_, row, {}, home_.path().string());
    ASSERT_EQ(done.replies.size(), 3u);
    // -32700 is the JSON-RPC code for a parse error. The reply stands in the broken line's place,
    // between those of the two calls.
    EXPECT_EQ(jio::read_json(done.replies[1])["error"]["code"], -32700);
    EXPECT_EQ(jio::read_json(done.replies[2])["result"]["structuredContent"]["airports"][0]["icao"], "LOWW");
}

const ToolSpec& tool_row(std::string_view name) {
    // The result refers to a row of the table itself, so tool_table() has to return rows that
    // outlive this call. An unknown name throws, which fails the test that asked for it.
    for (const ToolSpec& t : tool_table())
        if (t.name == name) return t;
    throw std::logic_error("no tool " + std::string(name));
}

TEST(FlightToolRows, InTableOrderWithTheirInputSchemas) {
    std::vector<std::string> order;
    for (const ToolSpec& t : tool_table()) order.emplace_back(t.name);
    const std::vector<std::string> ours = {"tenant_status", "list_flights", "get_flight", "get_ofp",
                                           "weight_and_balance", "atc_plan", "airport"};
    // At least eight rows are needed, which also keeps begin() + 7 on the next line inside the
    // vector.
    ASSERT_GE(order.size(), ours.size() + 1);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 7), ours);
    const auto weather = std::find(order.begin(), order.end(), "flight_weather");
    ASSERT_NE(weather, order.end());
    // Rows 8 and 9 may stand between airport and flight_weather.
    EXPECT_LE(weather - order.begin(), 9);
    // Positions count from 0, so 7 means directly after airport and 9 means two other tools in
    // between.
    EXPECT_GE(weather - order.begin(), 7);

    const json list = tool_row("list_flights").input_schema();
    // Every argument of list_flights may be left out, and the empty list is still written out
    // instead of being omitted.
    EXPECT_EQ(list["required"], json::array());
    EXPECT_EQ(list["additionalProperties"], false);
    EXPECT_EQ(list["properties"]["phase"], json({{"enum", {"scheduled", "pre_flight", "airborne", "landed",
                                                           "completed", "cancelled"}},
                                                 {"type", "string"}}));
    // The 2 and 31 days promised here are the same limits that the window tests above see in the
    // requests and errors.
    EXPECT_THAT(list["properties"]["date_to"]["description"].get<std::string>(),
                ::testing::StartsWith("End of the window; default 2 days after date_from, at most 31 days after it: "));
    EXPECT_EQ(list["properties"]["flight_number"],
              json({{"description", "Commercial flight number, exactly, e.g. ZZ123"}, {"type", "string"}}));
    for (const char* name : {"get_flight", "flight_weather", "get_ofp", "weight_and_balance", "atc_plan"})
        EXPECT_EQ(tool_row(name).input_schema()["required"], json({"flight"})) << name;
    // Both tools take a flight in the same way, so a change to one schema has to be made to the
    // other.
    EXPECT_EQ(tool_row("get_flight").input_schema(), tool_row("flight_weather").input_schema());
    EXPECT_EQ(tool_row("get_ofp").input_schema()["properties"]["sections"],
              json({{"description", "The sections to give; default all but route"},
                    {"items", {{"enum", {"times", "fuel", "weights", "alternates", "route"}}, {"type", "string"}}},
                    {"type", "array"}}));
    EXPECT_EQ(tool_row("weight_and_balance").input_schema()["properties"]["mass_unit"]["enum"],
              json({"kg", "t", "lb"}));
    // Compared as a whole, so an added or dropped member shows up too. The limits of 1 and 10 are
    // the ones named in the tool's error text.
    EXPECT_EQ(tool_row("airport").input_schema(),
              json({{"additionalProperties", false},
                    {"properties",
                     {{"airports",
                       {{"description", "ICAO airport codes, at most 10"},
                        {"items", {{"pattern", "^[A-Za-z0-9]{4}$"}, {"type", "string"}}},
                        {"maxItems", 10},
                        {"minItems", 1},
                        {"type", "array"}}}}},
                    {"required", {"airports"}},
                    {"type", "object"}}));
    EXPECT_EQ(tool_row("get_flight").title, "Flight summary");
    EXPECT_EQ(tool_row("flight_weather").title, "A flight's weather");
}

}  // namespace
}  // namespace kelvra::mcp
