// prompts/list, prompts/get and completion/complete through the server loop, on a fixed clock
// (2026-06-15T06:00:00Z, the sample flights' day) against the stand-in hub.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "mcp/prompts/prompt_table.hpp"
#include "mcp/router.hpp"
#include "mcp/mcp_in_process.hpp"

namespace kelvra::mcp {
namespace {

using test::McpInProcess;
using test::Served;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The server reads one request per line. dump without indentation writes no raw line feeds, so the
// one added here ends the request, and several lines can be joined into one input.
std::string rpc_line(int id, const std::string& method, const json& params) {
    return json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump() + "\n";
}

// Null arguments leave the member out of the request, which is not the same as sending an empty
// object.
std::string prompt_get_line(int id, const std::string& name, const json& arguments = nullptr) {
    json params = {{"name", name}};
    if (!arguments.is_null()) params["arguments"] = arguments;
    return rpc_line(id, "prompts/get", params);
}

std::string complete_line(int id, const std::string& prompt, const std::string& argument, const json& value) {
    return rpc_line(id, "completion/complete",
                    {{"ref", {{"type", "ref/prompt"}, {"name", prompt}}},
                     {"argument", {{"name", argument}, {"value", value}}}});
}

class PromptRouter : public McpInProcess {
protected:
    // Runs the input through a new server state and parses each reply line. last_ keeps the raw
    // output and log of the latest run for tests that look at stderr.
    std::vector<json> replies(const std::string& input, bool verbose = false) {
        last_ = serve(input, verbose);
        std::vector<json> out;
        for (const std::string& line : last_.replies) out.push_back(jio::read_json(line));
        return out;
    }
    // The one prompt text of a prompts/get reply.
    static std::string text_of(const json& reply) {
        return reply["result"]["messages"][0]["content"]["text"].get<std::string>();
    }
    // Requests for /v1/tenant are skipped, so the expected lists hold only what prompts and
    // completions cause. The query stays percent-encoded and in the order sent.
    std::vector<std::string> hub_requests() {
        std::vector<std::string> out;
        for (const auto& r : hub_->requests().all())
            if (r.path != "/v1/tenant") out.push_back(r.path + (r.query.empty() ? "" : "?" + r.query));
        return out;
    }
    // n is padded to twelve digits as the last group of the id, so 7 gives 000000000007 and each
    // row has its own id. The id has 36 characters, which leaves room in the buffer for the
    // terminator.
    static json flight_row(int n, const std::string& std_time) {
        char id[40];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
        return {{"id", id},         {"dep", "EDDF"},          {"dest", "LOWW"},       {"std", std_time},
                {"flight_number", "ZZ" + std::to_string(n)}, {"halvo_id", 10000 + n}, {"released", false},
                {"phase", "scheduled"}, {"plan_status", "planned"}, {"exceptions_critical", 0},
                {"exceptions_warn", 0}};
    }
    void answer_flights(int status, const std::string& body) {
        test_hub::Override o;
        o.status = status;
        o.body = body;
        o.headers = {{"Content-Type", "application/json"}};
        hub_->set_override("GET", "/v1/flights", o);
    }
    Served last_;
};

// The argument and prompt objects are compared whole, so an added or missing member fails the
// test.
TEST_F(PromptRouter, ListsTheSixPromptsWithTheirArguments) {
    const json list = replies(rpc_line(1, "prompts/list", json::object()))[0]["result"]["prompts"];
    ASSERT_EQ(list.size(), 6u);
    const json flight = {{"description",
                          "The flight: its number (ZZ205 for today's, else tomorrow's; ZZ205 2026-11-14 for another "
                          "day), the HALVO flight number or the hub's flight id"},
                         {"name", "flight"},
                         {"required", true},
                         {"title", "Flight"}};
    EXPECT_EQ(list[0], json({{"arguments", {flight}},
                             {"description",
                              "A short briefing on one flight: route and times, high-impact NOTAMs by phase, "
                              "weather, EFF package readiness"},
                             {"name", "flight_briefing"},
                             {"title", "Brief me on a flight"}}));
    // A prompt without arguments lists an empty array; the member is not left out.
    EXPECT_EQ(list[2]["arguments"], json::array());
    EXPECT_EQ(list[3]["arguments"],
              json::array({{{"description", "How many hours back the handover covers, 1 to 24 (default 8)"},
                            {"name", "hours"},
                            {"required", false},
                            {"title", "Hours"}}}));
    // The list keeps the order of the prompt table, which the tests below rely on when they use an
    // index.
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]["name"], prompt_definitions()[i].name);
}

TEST_F(PromptRouter, EveryPromptRendersEndingWithTheDisclaimerOnce) {
    std::string input;
    int id = 0;
    // Prompts with arguments are all given a flight, even the shift handover, which takes only
    // hours. It ignores the unknown argument and renders with its default.
    for (const PromptDefinition& p : prompt_definitions())
        input += prompt_get_line(++id, p.name, p.arguments.empty() ? json(nullptr) : json{{"flight", "4711"}});
    const auto got = replies(input);
    ASSERT_EQ(got.size(), 6u);
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(prompt_definitions()[i].name);
        const std::string text = text_of(got[i]);
        EXPECT_EQ(got[i]["result"]["description"], prompt_definitions()[i].description);
        EXPECT_EQ(got[i]["result"]["messages"][0]["role"], "user");
        EXPECT_TRUE(text.ends_with(std::string(" ") + std::string(kPromptDisclaimer)));
        // The first place where the disclaimer is found is the very end, so it occurs only once.
        EXPECT_EQ(text.find(kPromptDisclaimer), text.size() - kPromptDisclaimer.size());
    }
    EXPECT_EQ(text_of(got[0]),
              "Brief me on flight 4711. Call get_flight, flight_notams, flight_weather and eff_readiness with flight "
              "4711, then write a short briefing: the flight (route, STD/STA, aircraft, plan status and phase), the "
              "high-impact NOTAMs by phase in flight order, the weather at departure, destination and alternates, "
              "and whether the EFF package is ready (if not, which blocking rules fail). Say plainly what you could "
              "not find. " + std::string(kPromptDisclaimer));
    // Eight hours before the fixed 06:00Z is 22:00Z on the day before, so the start has to carry
    // the earlier date.
    EXPECT_THAT(text_of(got[3]), ::testing::StartsWith("Write a shift handover for the last 8 hours. Call "
                                                       "recent_events with since 2026-06-14T22:00:00Z, "
                                                       "exception_board with date_from 2026-06-14T22:00:00Z "));
    // 4711 is taken as a HALVO number as it stands, so rendering all the prompts needs no flight
    // lookup.
    EXPECT_THAT(hub_requests(), IsEmpty());
}

// Text is trimmed, so " 24 " reaches back to 06:00 on the day before, and the leading zero of 08
// is accepted. Blank text and the JSON number 12, which is not a string, count as not given and
// lead to the default 8. Zero, a sign and a fraction are refused with an error instead of being
// replaced by the default.
TEST_F(PromptRouter, HoursTexts) {
    const auto got = replies(prompt_get_line(1, "shift_handover", {{"hours", " 24 "}}) +
                             prompt_get_line(2, "shift_handover", {{"hours", "08"}}) +
                             prompt_get_line(3, "shift_handover", {{"hours", "   "}}) +
                             prompt_get_line(4, "shift_handover", {{"hours", 12}}) +
                             prompt_get_line(5, "shift_handover", {{"hours", "0"}}) +
                             prompt_get_line(6, "shift_handover", {{"hours", "+5"}}) +
                             prompt_get_line(7, "shift_handover", {{"hours", "1.5"}}));
    ASSERT_EQ(got.size(), 7u);
    EXPECT_THAT(text_of(got[0]), HasSubstr("the last 24 hours. Call recent_events with since 2026-06-14T06:00:00Z,"));
    EXPECT_THAT(text_of(got[1]), HasSubstr("the last 8 hours."));
    EXPECT_THAT(text_of(got[2]), HasSubstr("the last 8 hours."));
    EXPECT_THAT(text_of(got[3]), HasSubstr("the last 8 hours."));
    const std::vector<std::string> refused = {"0", "+5", "1.5"};
    // The refused texts belong to the fifth to seventh requests, hence the offset of 4.
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(got[4 + i]["error"], json({{"code", -32602},
                                             {"message", "hours: '" + refused[i] +
                                                             "' is not a whole number of hours from 1 to 24"}}));
}

// One request for each way to name a flight. An id or a HALVO number is used directly. A flight
// number is looked up after it has been normalised: "zz 123 2026-06-15" becomes ZZ123 on that day,
// and the prompt then speaks of flight 4711. Z-205 has none of the accepted forms, and the JSON
// number 4711 is treated like a missing argument because arguments must be strings.
TEST_F(PromptRouter, FlightTexts) {
    const auto got = replies(
        prompt_get_line(1, "why_not_ready", {{"flight", "9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13"}}) +
        prompt_get_line(2, "why_not_ready", {{"flight", "4711"}}) +
        prompt_get_line(3, "why_not_ready", {{"flight", "zz 123 2026-06-15"}}) +
        prompt_get_line(4, "why_not_ready", {{"flight", "ZZ990"}}) +
        prompt_get_line(5, "why_not_ready", {{"flight", "ZZ555"}}) +
        prompt_get_line(6, "why_not_ready", {{"flight", "Z-205"}}) +
        prompt_get_line(7, "why_not_ready") + prompt_get_line(8, "why_not_ready", {{"flight", 4711}}));
    ASSERT_EQ(got.size(), 8u);
    EXPECT_THAT(text_of(got[0]), ::testing::StartsWith("Why is the EFF package of flight "
                                                       "9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13 not ready?"));
    EXPECT_THAT(text_of(got[1]), ::testing::StartsWith("Why is the EFF package of flight 4711 not ready?"));
    EXPECT_THAT(text_of(got[2]), ::testing::StartsWith("Why is the EFF package of flight 4711 not ready?"));
    const auto message = [&](std::size_t i) { return got[i]["error"]["message"].get<std::string>(); };
    // Two departures on one day cannot be decided for the user, so the message gives the time and
    // HALVO number of both.
    EXPECT_EQ(message(3),
              "flight ZZ990 departs 2 times on 2026-06-15: 07:10Z (4721), 17:40Z (4722); give the HALVO number");
    // The example date is 17 June, the first day the search of today and tomorrow has not covered.
    EXPECT_EQ(message(4), "no flight ZZ555 departs today or tomorrow (UTC); give its day, e.g. ZZ555 2026-06-17");
    EXPECT_EQ(message(5),
              "'Z-205' is not a flight: give its number (ZZ205, or ZZ205 2026-11-14 for another day), the HALVO "
              "flight number or the hub's flight id");
    // The argument's description is repeated in lower case, including zz205 and halvo, so a change
    // to its wording has to be made here too.
    const std::string missing =
        "prompt why_not_ready needs the argument flight: the flight: its number (zz205 for today's, else "
        "tomorrow's; zz205 2026-11-14 for another day), the halvo flight number or the hub's flight id";
    EXPECT_EQ(got[6]["error"], json({{"code", -32602}, {"message", missing}}));
    EXPECT_EQ(got[7]["error"], json({{"code", -32602}, {"message", missing}}));
    const std::string day = "from=2026-06-15T00%3A00%3A00Z&to=2026-06-16T00%3A00%3A00Z";
    const std::string next = "from=2026-06-16T00%3A00%3A00Z&to=2026-06-17T00%3A00%3A00Z";
    // Only flight numbers cause requests. ZZ123 has its day given and ZZ990 is found today, so
    // each needs one; ZZ555 is not found today and is asked for again with tomorrow's window. The
    // id, 4711, Z-205 and the missing arguments are settled without the hub.
    EXPECT_EQ(hub_requests(), (std::vector<std::string>{
                                  "/v1/flights?page=1&per_page=20&" + day + "&flight_number=ZZ123",
                                  "/v1/flights?page=1&per_page=20&" + day + "&flight_number=ZZ990",
                                  "/v1/flights?page=1&per_page=20&" + day + "&flight_number=ZZ555",
                                  "/v1/flights?page=1&per_page=20&" + next + "&flight_number=ZZ555",
                              }));
}

// A hub failure reaches the client as an invalid-params error that names the flight, while the
// server loop goes on to write its reply.
TEST_F(PromptRouter, ALookupTheHubRefusesIsReported) {
    answer_flights(500, R"({"error":"database busy"})");
    const auto got = replies(prompt_get_line(1, "flight_briefing", {{"flight", "ZZ123"}}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["error"]["code"], -32602);
    EXPECT_THAT(got[0]["error"]["message"].get<std::string>(),
                ::testing::StartsWith("flight ZZ123: the hub could not be asked ("));
    // The failure ends the lookup; tomorrow is asked for only when today's answer is empty.
    EXPECT_EQ(hub_requests().size(), 1u);
}

// All six requests run in one server state, so the three flight completions share a single load
// even though they belong to different prompts. The hours argument, a resource reference and an
// argument the prompt does not have give empty answers and ask the hub nothing.
TEST_F(PromptRouter, CompletionOffersTheSampleFlightsLoadedOnce) {
    const auto got = replies(complete_line(1, "flight_briefing", "flight", "zz12") +
                             complete_line(2, "post_flight_fuel_review", "flight", "") +
                             complete_line(3, "shift_handover", "hours", "1") +
                             rpc_line(4, "completion/complete",
                                      {{"ref", {{"type", "ref/resource"}, {"uri", "kelvra://glossary"}}},
                                       {"argument", {{"name", "uri"}, {"value", "k"}}}}) +
                             complete_line(5, "flight_briefing", "hours", "4") +
                             complete_line(6, "why_not_ready", "flight", "lo"));
    ASSERT_EQ(got.size(), 6u);
    // At 06:00Z: 4711 (06:30) leads; ZZ123 and ZZ124 match zz12.
    EXPECT_EQ(got[0]["result"]["completion"]["values"].size(), 2u);
    EXPECT_EQ(got[0]["result"]["completion"]["values"][0], "4711");
    EXPECT_EQ(got[0]["result"]["completion"]["total"], 2);
    EXPECT_EQ(got[0]["result"]["completion"]["hasMore"], false);
    // An empty text matches all six flights of the sample day.
    EXPECT_EQ(got[1]["result"]["completion"]["total"], 6);
    const json empty = {{"completion", {{"hasMore", false}, {"total", 0}, {"values", json::array()}}}};
    EXPECT_EQ(got[2]["result"], empty);
    EXPECT_EQ(got[3]["result"], empty);
    EXPECT_EQ(got[4]["result"], empty);
    EXPECT_GE(got[5]["result"]["completion"]["total"], 1);
    // From 06:00Z on 15 June the window runs from the start of the 14th to the start of the 17th.
    EXPECT_EQ(hub_requests(), (std::vector<std::string>{"/v1/flights?page=1&per_page=200&from=2026-06-14T00%3A00%"
                                                        "3A00Z&to=2026-06-17T00%3A00%3A00Z"}));
}

// The override returns the same full page for each request, so the load stops at its limit of five
// pages, 1000 of the 1200 flights announced. No row begins with qq, yet the answer says there may
// be more and gives no total.
TEST_F(PromptRouter, ACutFlightListAnswersWithoutTotal) {
    json page = {{"flights", json::array()}, {"pagination", {{"page", 1}, {"per_page", 200}, {"total", 1200}, {"total_pages", 6}}}};
    for (int i = 0; i < 200; ++i) page["flights"].push_back(flight_row(i, "2026-06-15T10:00:00Z"));
    answer_flights(200, page.dump());
    const auto got = replies(complete_line(1, "flight_briefing", "flight", "qq"), true);
    ASSERT_EQ(got.size(), 1u);
    // The run is verbose so that a failed load would show up here; an empty list of values alone
    // does not tell the two apart.
    EXPECT_THAT(last_.err, ::testing::Not(HasSubstr("failed")));
    EXPECT_EQ(got[0]["result"], json({{"completion", {{"hasMore", true}, {"values", json::array()}}}}));
    EXPECT_EQ(hub_requests().size(), 5u);
}

// Both completions come in the same run at the same time, so the remembered failure answers the
// second and the hub is asked once. The client sees an ordinary empty result, and only the log
// tells the reason.
TEST_F(PromptRouter, AFailedLoadIsEmptyAndLoggedWithVerbose) {
    answer_flights(500, R"({"error":"database busy"})");
    const auto got = replies(complete_line(1, "flight_briefing", "flight", "zz") +
                                 complete_line(2, "flight_briefing", "flight", "zz"),
                             true);
    ASSERT_EQ(got.size(), 2u);
    const json empty = {{"completion", {{"hasMore", false}, {"total", 0}, {"values", json::array()}}}};
    EXPECT_EQ(got[0]["result"], empty);
    EXPECT_EQ(got[1]["result"], empty);
    EXPECT_EQ(hub_requests().size(), 1u);
    EXPECT_THAT(last_.err, HasSubstr("kelvra mcp: completion: listing flights failed: API returned 500"));
    // Without --verbose the failure is silent.
    hub_->requests().clear();
    // This run has a new state without the remembered failure, so it tries the hub again, and
    // last_.err holds the log of this run alone.
    replies(complete_line(1, "flight_briefing", "flight", "zz"));
    EXPECT_THAT(last_.err, ::testing::Not(HasSubstr("listing flights failed")));
}

// Calls the router directly, because serve would build a new state, and with it an empty cache,
// for each input. Here one state lives through all the calls while its clock moves.
TEST_F(PromptRouter, TheFlightListIsLoadedOncePerMinuteOfTheRunsClock) {
    const HubClient hub = HubClient::new_tenant(hub_.url(), hub_.tenant_key(), ClientLimits{});
    UtcTime now = now_;
    // The clock captures now by reference, so advancing the variable is enough to move the state's
    // time.
    McpState state(hub, false, [&now] { return now; }, [](std::string_view) {});
    const json params = {{"ref", {{"type", "ref/prompt"}, {"name", "flight_briefing"}}},
                         {"argument", {{"name", "flight"}, {"value", "zz"}}}};
    EXPECT_EQ(route_request(state, "completion/complete", params)["completion"]["total"], 6);
    // At 59 seconds the list from the first call still serves; one second later it has expired and
    // the hub is asked a second time.
    now = now.plus_seconds(59);
    route_request(state, "completion/complete", params);
    EXPECT_EQ(hub_requests().size(), 1u);
    now = now.plus_seconds(1);
    route_request(state, "completion/complete", params);
    EXPECT_EQ(hub_requests().size(), 2u);
}

}  // namespace
}  // namespace kelvra::mcp
