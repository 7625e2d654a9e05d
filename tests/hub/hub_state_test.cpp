// The stand-in hub answers the paths the demo and the board use like a hub: events by cursor,
// acknowledgements that last for the hub's run, SIGMETs per FIR, ICAO codes in any case and
// analytics for the window asked.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hub/hub_test_fixture.hpp"
#include "support/sample_flight.hpp"

namespace kelvra::test_hub {
namespace {

using nlohmann::json;

// Drives a running hub over HTTP and checks that its answers fit together across endpoints. The
// get and post helpers send the tenant key, check the status and hand back parsed JSON, which the
// tests compare with literal values or with the sample files. The fixture builds and starts a new
// hub for each test, so an acknowledgement made in one test does not reach another; within a test
// the order of calls matters, because later counts depend on earlier posts.
class HubState : public HubTest {
protected:
    // Failures here are recorded without ending the test. A request that got no answer yields a
    // null value, and a body that is not JSON yields a discarded value instead of an exception, so
    // a caller's at() on either one throws.
    json get(const std::string& target, int status = 200) {
        auto res = client().Get(target, bearer());
        EXPECT_TRUE(res) << target;
        if (!res) return json();
        EXPECT_EQ(res->status, status) << target << ": " << res->body;
        return json::parse(res->body, nullptr, false);
    }
    json post(const std::string& target, const std::string& body, int status = 200) {
        auto res = client().Post(target, bearer(), body, "application/json");
        EXPECT_TRUE(res) << target;
        if (!res) return json();
        EXPECT_EQ(res->status, status) << target << ": " << res->body;
        return json::parse(res->body, nullptr, false);
    }
    // Keeps the order of the rows, so a comparison with a literal list checks the sorting as well
    // as the content.
    template <class F>
    static std::vector<std::string> strings(const json& rows, F&& pick) {
        std::vector<std::string> out;
        for (const auto& row : rows) out.push_back(pick(row));
        return out;
    }
};

struct EventsCase {
    std::string query;
    std::vector<long long> ids;
    long long next_cursor;
    bool has_more;
};

// googletest finds this by argument-dependent lookup and prints the query for a failing case, in
// place of the raw bytes of the struct.
void PrintTo(const EventsCase& c, std::ostream* os) { *os << c.query; }

class EventsPage : public HubState, public ::testing::WithParamInterface<EventsCase> {};

TEST_P(EventsPage, FollowsTheCursorTypesAndStart) {
    const auto& c = GetParam();
    const json page = get("/v1/events?" + c.query);
    std::vector<long long> ids;
    for (const auto& event : page.at("events")) ids.push_back(event.at("id"));
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(page.at("next_cursor"), c.next_cursor);
    EXPECT_EQ(page.at("has_more"), c.has_more);
}

// With a limit of 2, row 103 is left over, so has_more is true and the cursor stops at 102. In the
// last case 07:30 at +02:00 is 05:30 UTC, which leaves out 101 just as the 05:31:07Z bound does.
// The plus sign is written %2B because a bare one in a query would be read as a blank.
INSTANTIATE_TEST_SUITE_P(
    Sample, EventsPage,
    ::testing::Values(EventsCase{"since=0&limit=100", {101, 102, 103}, 103, false},
                      // A poll from the last cursor gets nothing new, and keeps its cursor.
                      EventsCase{"since=103&limit=100", {}, 103, false},
                      EventsCase{"since=101&limit=100", {102, 103}, 103, false},
                      EventsCase{"since=0&limit=2", {101, 102}, 102, true},
                      EventsCase{"since=0&limit=100&type=flight.released,eff.build_finished", {102, 103}, 103, false},
                      EventsCase{"since=0&limit=100&from=2026-06-15T05:31:07Z", {102, 103}, 103, false},
                      EventsCase{"since=0&limit=100&from=2026-06-15T07:30:00%2B02:00", {102, 103}, 103, false}));

TEST_F(HubState, AnAcknowledgementLastsForTheListTheBoardAndTheFlightList) {
    const std::string f4711 = test::kFlight4711;
    const std::string f4713 = "4f8a2b63-9c1d-4e7f-b5a0-3d6e8c2f1b35";
    const auto types = [](const json& rows) { return strings(rows, [](const json& r) { return r.at("exception_type").get<std::string>(); }); };
    const auto flights = [](const json& rows) { return strings(rows, [](const json& r) { return r.at("flight_number").get<std::string>(); }); };
    // Four open exceptions is the starting point; the totals below count down from it to 3 and
    // then 2.
    EXPECT_EQ(get("/v1/dispatch/exceptions?unacknowledged=true&page=1&per_page=50").at("pagination").at("total"), 4);

    const json acked = post("/v1/dispatch/exceptions/e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8/acknowledge",
                            R"({"acknowledged_by":"night desk"})");
    EXPECT_EQ(acked.at("acknowledged_by"), "night desk");
    // Compared as exact text, so the hub has to stamp a fixed time here and not the clock of the
    // machine running the test.
    EXPECT_EQ(acked.at("acknowledged_at"), "2026-06-15T05:20:03.250Z");

    const json open = get("/v1/dispatch/exceptions?unacknowledged=true&page=1&per_page=50");
    EXPECT_EQ(types(open.at("exceptions")), (std::vector<std::string>{"wb_missing", "unreleased", "atc_rejected"}));
    EXPECT_EQ(open.at("pagination").at("total"), 3);
    // The acknowledged row was the only open one of this flight, so the open list is empty, while
    // the same query with unacknowledged=false still returns the row with its name.
    EXPECT_TRUE(get("/v1/dispatch/exceptions?canonical_id=" + f4711 + "&unacknowledged=true&per_page=200")
                    .at("exceptions").empty());
    const json all = get("/v1/dispatch/exceptions?canonical_id=" + f4711 + "&unacknowledged=false&per_page=200");
    ASSERT_EQ(all.at("exceptions").size(), 1u);
    EXPECT_EQ(all.at("exceptions").at(0).at("acknowledged_by"), "night desk");
    EXPECT_EQ(flights(get("/v1/dispatch/exceptions/flights?unacknowledged=true&per_page=200").at("flights")),
              (std::vector<std::string>{"ZZ201", "ZZ512"}));
    // The flight list has to follow as well: its warning counter drops to 0 without the flight
    // itself being touched.
    EXPECT_EQ(get("/v1/flights?page=1&per_page=50").at("flights").at(0).at("exceptions_warn"), 0);

    // A whole flight at once; a second time there is nothing left to acknowledge.
    const std::string flight_ack = "/v1/dispatch/exceptions/flights/" + f4713 + "/acknowledge";
    // The answer counts the rows changed by this call, so repeating it gives 0 with status 200,
    // not an error.
    EXPECT_EQ(post(flight_ack, R"({"acknowledged_by":null})").at("acknowledged"), 1);
    EXPECT_EQ(post(flight_ack, R"({"acknowledged_by":null})").at("acknowledged"), 0);
    // With unacknowledged=false the board lists flights whose exceptions are all acknowledged, so
    // ZZ123 and ZZ201 both appear again.
    const json board = get("/v1/dispatch/exceptions/flights?unacknowledged=false&per_page=200");
    EXPECT_EQ(flights(board.at("flights")), (std::vector<std::string>{"ZZ201", "ZZ123", "ZZ512"}));
    // The page holds one row but the total is 2: it counts the matching rows, not those sent. Four
    // at the start, less one single and one flight acknowledgement, leaves two.
    EXPECT_EQ(get("/v1/dispatch/exceptions?unacknowledged=true&page=1&per_page=1").at("pagination").at("total"), 2);
    EXPECT_EQ(get("/v1/flights?page=1&per_page=50").at("flights").at(2).at("exceptions_critical"), 0);

    // An id that matches no exception is a 404, unlike a flight with nothing left to acknowledge.
    post("/v1/dispatch/exceptions/00000000-0000-4000-8000-000000000000/acknowledge", "{}", 404);
}

// Before any acknowledgement the desk answers what the sample files hold.
TEST_F(HubState, UnacknowledgedAnswersAgreeWithTheSampleFiles) {
    const auto file = [](const std::string& name) {
        std::ifstream in(std::string(KELVRA_HUB_FIXTURES) + "/" + name);
        return json::parse(in);
    };
    // nlohmann::json keeps object keys sorted, so these comparisons ignore the order of members
    // but not the order of rows in an array.
    EXPECT_EQ(get("/v1/dispatch/exceptions?unacknowledged=true&page=1&per_page=50"), file("exceptions/all.json"));
    EXPECT_EQ(get(std::string("/v1/dispatch/exceptions?canonical_id=") + test::kFlight4711 +
                  "&unacknowledged=true&per_page=50"),
              file("exceptions/4711.json"));
    EXPECT_EQ(get("/v1/dispatch/exceptions/flights?unacknowledged=true&per_page=200&std_from=2026-06-15T00:00:00Z"),
              file("exceptions/flights.json"));
}

TEST_F(HubState, SigmetsAnswerTheFirsAskedForInAnyCase) {
    const auto firs = [&](const std::string& query) {
        return strings(get("/v1/sigmets?firs=" + query).at("sigmets"), [](const json& s) { return s.at("fir").get<std::string>(); });
    };
    EXPECT_EQ(firs("EDMM,LOVV"), (std::vector<std::string>{"EDMM", "LOVV"}));
    // EDGG has no SIGMET in the samples. It adds nothing to a longer list, and asked for alone it
    // gives an empty list with status 200.
    EXPECT_EQ(firs("EDGG,EDMM,LOVV"), (std::vector<std::string>{"EDMM", "LOVV"}));
    EXPECT_EQ(firs("lovv"), (std::vector<std::string>{"LOVV"}));
    EXPECT_EQ(firs("EDGG"), std::vector<std::string>{});
}

TEST_F(HubState, IcaoCodesMatchInAnyCase) {
    EXPECT_EQ(get("/v1/airports/eddf").at("icao"), "EDDF");
    EXPECT_EQ(get("/v1/airports/Lkpr").at("icao"), "LKPR");
    // Both lower-case codes must find their location; a case-sensitive match would leave the list
    // short.
    EXPECT_EQ(get("/v1/notams?airports=eddf,loww").at("locations").size(), 2u);
    EXPECT_FALSE(get("/v1/notams?firs=edgg,edmm,lovv").at("notams").empty());
    get("/v1/airports/zzzz", 404);
}

TEST_F(HubState, AnalyticsAnswerTheWindowAsked) {
    for (const char* kind : {"fuel", "delays", "routes"}) {
        // The upper bound carries an offset: midnight at +02:00 on 31 May is 22:00 UTC on 30 May,
        // and the period must come back in that UTC form.
        const json may = get(std::string("/v1/analytics/") + kind + "?from=2026-05-01T00:00:00Z&to=2026-05-31T00:00:00%2B02:00");
        EXPECT_EQ(may.at("period"), (json{{"from", "2026-05-01T00:00:00Z"}, {"to", "2026-05-30T22:00:00Z"}})) << kind;
        // The three kinds name their arrays differently, so the loop checks whichever arrays the
        // answer has. May lies before the sample data, hence they must be empty.
        for (const auto& [name, value] : may.items()) {
            if (value.is_array()) {
                EXPECT_TRUE(value.empty()) << kind << " " << name;
            }
        }
        const json day = get(std::string("/v1/analytics/") + kind + "?from=2026-06-15T00:00:00Z&to=2026-06-15T23:59:59Z");
        EXPECT_EQ(day.at("period").at("from"), "2026-06-15T00:00:00Z") << kind;
        // begin() is the member whose name sorts first, since this JSON type orders its keys.
        EXPECT_FALSE(day.begin()->empty()) << kind;
    }
}

TEST_F(HubState, WeatherTextsAreTheReportsWithoutTheirCodeWord) {
    for (const char* halvo : {"4711", "4712", "4713", "4714", "4715", "4716"}) {
        // Weather is addressed by the flight's own id, so the source's flight number is first
        // exchanged for it.
        const std::string id = get(std::string("/v1/sources/halvo/flights/") + halvo).at("id");
        // Held by name: a range over a member of a temporary would outlive the temporary.
        const json weather = get("/v1/flights/" + id + "/weather");
        for (const auto& airport : weather.at("airports")) {
            // An airport may come without a forecast or a report; null is accepted and only texts
            // that are present are checked.
            if (!airport.at("taf").is_null()) {
                EXPECT_FALSE(airport.at("taf").at("text").get<std::string>().starts_with("TAF")) << halvo;
                // A missing kind reads as null, which differs from "TAF" and so passes.
                EXPECT_NE(airport.at("taf").value("kind", json()), "TAF") << halvo;
            }
            if (!airport.at("metar").is_null()) {
                EXPECT_FALSE(airport.at("metar").at("text").get<std::string>().starts_with("METAR")) << halvo;
            }
        }
    }
}

}  // namespace
}  // namespace kelvra::test_hub
