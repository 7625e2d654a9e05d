// The sample fixtures as the hub serves them, and the manifest reader's faults.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "hub/hub_test_fixture.hpp"
#include "hub/route_manifest.hpp"
#include "support/sample_flight.hpp"

namespace kelvra::test_hub {
namespace {

using nlohmann::json;

using test::kFlight4711;

std::string fixture_file(const std::string& name) {
    std::ifstream in(std::string(KELVRA_HUB_FIXTURES) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct FixtureCase {
    std::string target;
    int status;
    std::string body_file;    // the exact body, when given
    std::string error_text;   // else the "error" member of the body
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.target; }

class FixtureRoutes : public HubTest, public ::testing::WithParamInterface<FixtureCase> {};

TEST_P(FixtureRoutes, AnswerAsTheFixturesSay) {
    const auto& c = GetParam();
    auto res = client().Get(c.target, bearer());
    ASSERT_TRUE(res) << c.target;
    EXPECT_EQ(res->status, c.status) << c.target;
    if (!c.body_file.empty()) {
        EXPECT_EQ(res->body, fixture_file(c.body_file)) << c.target;
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    } else {
        EXPECT_EQ(json::parse(res->body).at("error"), c.error_text) << c.target;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sample, FixtureRoutes,
    ::testing::Values(
        FixtureCase{"/v1/tenant", 200, "tenant.json", ""},
        FixtureCase{"/v1/flights?page=1&per_page=50", 200, "flights/list.json", ""},
        FixtureCase{"/v1/flights?page=1&per_page=50&phase=airborne", 200, "flights/list-airborne.json", ""},
        FixtureCase{std::string("/v1/flights/") + kFlight4711, 200, "flights/4711-detail.json", ""},
        FixtureCase{"/v1/flights/00000000-0000-4000-8000-000000000000", 404, "", "flight not found"},
        FixtureCase{std::string("/v1/flights/") + kFlight4711 + "/ofp", 200, "flights/4711-ofp.json", ""},
        FixtureCase{"/v1/sources/halvo/flights/4711", 200, "sources/halvo-4711.json", ""},
        FixtureCase{"/v1/sources/halvo/flights/4702", 200, "sources/halvo-4702.json", ""},
        FixtureCase{"/v1/sources/halvo/flights/9999", 404, "", "HALVO flight not found"},
        FixtureCase{"/v1/sources/halvo/flights/4799/ofp", 200, "sources/halvo-4799-ofp.json", ""},
        FixtureCase{"/v1/sources/halvo/flights?flight_number=ZZ123", 200, "sources/search-ZZ123.json", ""}),
    [](const auto& info) {
        std::string name = std::to_string(info.index) + "_";
        for (char ch : info.param.target.substr(4)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name.substr(0, 40);
    });

// Later commands follow one flight through every endpoint; the sample data must agree.
TEST_F(HubTest, SampleFlightsAgreeAcrossEndpoints) {
    auto c = client();
    auto list = json::parse(c.Get("/v1/flights?page=1&per_page=50", bearer())->body);
    std::set<std::string> ids;
    for (const auto& item : list.at("flights")) {
        std::string id = item.at("id");
        EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
        auto detail = json::parse(c.Get("/v1/flights/" + id, bearer())->body);
        for (const char* member : {"id", "dep", "dest", "std", "sta", "flight_number", "aircraft_reg", "aircraft_type",
                                   "released", "phase", "plan_status"}) {
            EXPECT_EQ(detail.at(member), item.at(member)) << id << " " << member;
        }
        std::string halvo = std::to_string(item.at("halvo_id").get<long long>());
        EXPECT_EQ(detail.at("sources").at(0).at("source_id"), halvo) << id;
        auto lookup = json::parse(c.Get("/v1/sources/halvo/flights/" + halvo, bearer())->body);
        EXPECT_EQ(lookup.at("id"), id);
        EXPECT_EQ(lookup.at("source").at("id"), halvo);
    }
    EXPECT_EQ(list.at("pagination").at("total"), ids.size());
    auto ofp = json::parse(c.Get(std::string("/v1/flights/") + kFlight4711 + "/ofp", bearer())->body);
    EXPECT_EQ(ofp.at("flight_id"), kFlight4711);
    EXPECT_EQ(ofp.at("source").at("id"), "4711");
}

// Flight 4711 is followed through every document: each names the same flight, route,
// aircraft, schedule and plan as its detail and OFP.
TEST_F(HubTest, Flight4711AgreesAcrossItsDocuments) {
    auto c = client();
    const std::string base = std::string("/v1/flights/") + kFlight4711;
    auto get = [&](const std::string& target) {
        auto res = c.Get(target, bearer());
        EXPECT_TRUE(res && res->status == 200) << target;
        return res ? json::parse(res->body) : json();
    };
    auto detail = get(base);
    auto ofp = get(base + "/ofp");
    EXPECT_EQ(ofp.at("flight_number"), detail.at("flight_number"));
    EXPECT_EQ(ofp.at("registration"), detail.at("aircraft_reg"));
    EXPECT_EQ(ofp.at("aircraft_type"), detail.at("aircraft_type"));
    EXPECT_EQ(ofp.at("departure"), detail.at("dep"));
    EXPECT_EQ(ofp.at("destination"), detail.at("dest"));
    for (const char* t : {"std", "sta", "eta"}) EXPECT_EQ(ofp.at("times").at(t), detail.at(t)) << t;
    EXPECT_EQ(ofp.at("fuel").at("trip").at("mass"), detail.at("planned_fuel").at("trip_kg"));
    EXPECT_EQ(ofp.at("weights").at("zero_fuel").at("planned"), detail.at("planned_weights").at("zfw_kg"));
    for (std::size_t i = 0; i < detail.at("crew").size(); ++i)
        EXPECT_EQ(ofp.at("crew").at(i).at("name"), detail.at("crew").at(i).at("crew_name")) << i;

    auto atc = get(base + "/atc-plan");
    EXPECT_EQ(atc.at("flight_id"), kFlight4711);
    EXPECT_EQ(atc.at("source"), ofp.at("source"));
    EXPECT_EQ(atc.at("aircraft_identification"), detail.at("callsign"));
    EXPECT_EQ(atc.at("departure"), ofp.at("departure"));
    EXPECT_EQ(atc.at("destination"), ofp.at("destination"));
    EXPECT_EQ(atc.at("alternates"), ofp.at("alternates"));
    EXPECT_EQ(atc.at("route"), ofp.at("route").at("description"));

    auto wb = get(base + "/weight-and-balance");
    EXPECT_EQ(wb.at("flight_id"), kFlight4711);
    EXPECT_EQ(wb.at("registration"), ofp.at("registration"));
    EXPECT_EQ(wb.at("scheduled_departure"), detail.at("std"));
    EXPECT_EQ(wb.at("fuel").at("on_board"), ofp.at("fuel").at("block").at("mass"));
    EXPECT_EQ(wb.at("fuel").at("trip"), ofp.at("fuel").at("trip").at("mass"));

    auto briefing = get(base + "/notams/by-phase?include=all&revision=briefed");
    EXPECT_EQ(briefing.at("flight_id"), kFlight4711);
    EXPECT_EQ(briefing.at("revision").at("source_id"), "4711");
    EXPECT_EQ(briefing.at("sections").front().at("code"), detail.at("dep"));
    EXPECT_EQ(briefing.at("sections").back().at("code"), detail.at("dest"));

    auto weather = get(base + "/weather");
    EXPECT_EQ(weather.at("flight_id"), kFlight4711);
    EXPECT_EQ(weather.at("firs"), ofp.at("route").at("firs"));
    EXPECT_EQ(weather.at("airports").at(0).at("icao"), detail.at("dep"));
    EXPECT_EQ(weather.at("airports").at(1).at("icao"), detail.at("dest"));
    EXPECT_EQ(weather.at("airports").at(2).at("icao"), ofp.at("alternates").at(0));
    for (const auto& airport : weather.at("airports"))
        EXPECT_EQ(get("/v1/airports/" + airport.at("icao").get<std::string>()).at("icao"), airport.at("icao"));

    auto changes = get(base + "/status-changes?per_page=50");
    EXPECT_EQ(changes.at(0).at("new_status"), detail.at("plan_status"));
    EXPECT_EQ(changes.at(0).at("detected_at"), detail.at("phase_updated_at"));

    auto refreshed = c.Post(base + "/refresh", bearer(), "", "");
    ASSERT_TRUE(refreshed);
    auto outcome = json::parse(refreshed->body);
    EXPECT_EQ(outcome.at("flight_id"), kFlight4711);
    EXPECT_EQ(outcome.at("source").at("id"), "4711");

    auto sigmets = get("/v1/sigmets?firs=EDGG%2CEDMM%2CLOVV");
    for (const auto& sigmet : sigmets.at("sigmets"))
        EXPECT_NE(std::find(weather.at("firs").begin(), weather.at("firs").end(), sigmet.at("fir")),
                  weather.at("firs").end());
    auto notams = get("/v1/notams?airports=EDDF%2CLOWW");
    EXPECT_EQ(notams.at("locations").at(0).at("code"), detail.at("dep"));
    EXPECT_EQ(notams.at("locations").at(1).at("code"), detail.at("dest"));
}

// A newcomer opens any flight the list shows: each has its documents, and they agree.
TEST_F(HubTest, EveryListedFlightOpensItsDocuments) {
    auto c = client();
    auto get = [&](const std::string& target) {
        auto res = c.Get(target, bearer());
        EXPECT_TRUE(res && res->status == 200) << target;
        return res && res->status == 200 ? json::parse(res->body) : json::object();
    };
    const json list = get("/v1/flights?page=1&per_page=50");
    for (const auto& item : list.at("flights")) {
        const std::string id = item.at("id");
        const std::string halvo = std::to_string(item.at("halvo_id").get<long long>());
        const std::string base = "/v1/flights/" + id;
        auto detail = get(base);
        auto ofp = get(base + "/ofp");
        if (ofp.empty()) continue;
        EXPECT_EQ(ofp.at("flight_id"), id);
        EXPECT_EQ(ofp.at("source").at("id"), halvo);
        EXPECT_EQ(ofp.at("flight_number"), detail.at("flight_number")) << id;
        EXPECT_EQ(ofp.at("registration"), detail.at("aircraft_reg")) << id;
        EXPECT_EQ(ofp.at("departure"), detail.at("dep")) << id;
        EXPECT_EQ(ofp.at("destination"), detail.at("dest")) << id;
        EXPECT_EQ(ofp.at("times").at("std"), detail.at("std")) << id;
        EXPECT_EQ(ofp.at("fuel").at("trip").at("mass"), detail.at("planned_fuel").at("trip_kg")) << id;
        EXPECT_EQ(ofp.at("fuel").at("block").at("mass"), detail.at("planned_fuel").at("ramp_kg")) << id;
        EXPECT_EQ(ofp.at("weights").at("zero_fuel").at("planned"), detail.at("planned_weights").at("zfw_kg")) << id;
        EXPECT_EQ(ofp.at("weights").at("takeoff").at("planned"), detail.at("planned_weights").at("tow_kg")) << id;

        auto atc = get(base + "/atc-plan");
        EXPECT_EQ(atc.value("aircraft_identification", json()), detail.at("callsign")) << id;
        EXPECT_EQ(atc.value("route", json()), ofp.at("route").at("description")) << id;
        EXPECT_EQ(atc.value("alternates", json()), ofp.at("alternates")) << id;
        auto wb = get(base + "/weight-and-balance");
        EXPECT_EQ(wb.value("registration", json()), detail.at("aircraft_reg")) << id;
        EXPECT_EQ(wb.value("fuel", json::object()).value("on_board", json()), ofp.at("fuel").at("block").at("mass")) << id;
        auto weather = get(base + "/weather");
        EXPECT_EQ(weather.value("firs", json()), ofp.at("route").at("firs")) << id;
        for (const auto& airport : weather.value("airports", json::array()))
            EXPECT_EQ(get("/v1/airports/" + airport.at("icao").get<std::string>()).value("icao", json()),
                      airport.at("icao"));
        auto briefing = get(base + "/notams/by-phase?include=all&revision=briefed");
        EXPECT_EQ(briefing.value("flight_id", json()), id);
        EXPECT_EQ(briefing.value("sections", json::array({json::object()})).front().value("code", json()),
                  detail.at("dep")) << id;
    }
}

TEST_F(HubTest, RouteWithAQueryAnswersBeforeTheGeneralOneWhateverItsFile) {
    auto get = [&](const std::string& target) {
        auto res = client().Get(target, bearer());
        EXPECT_TRUE(res && res->status == 200) << target;
        return res ? json::parse(res->body) : json();
    };
    const std::string base = std::string("/v1/flights/") + kFlight4711 + "/notams/by-phase";
    EXPECT_TRUE(get(base + "?include=all&revision=current").at("briefing").is_null());
    EXPECT_FALSE(get(base + "?include=all&revision=briefed").at("briefing").is_null());
    EXPECT_EQ(get("/v1/notams?airports=EDDF%2CLOWW").at("source"), "ead");

    // US domestic NOTAMs: FAA texts without a Q-code.
    const auto faa = get("/v1/notams?airports=KJFK%2CKBOS");
    EXPECT_EQ(faa.at("source"), "faa");
    int domestic = 0;
    for (const auto& n : faa.at("notams")) {
        if (n.at("text").is_string() && n.at("text").get<std::string>().front() == '!') {
            EXPECT_TRUE(n.at("q_code").is_null());
            ++domestic;
        }
    }
    EXPECT_GE(domestic, 3);
}

TEST_F(HubTest, QueryWithoutItsOwnFixtureFallsBackToTheGeneralRoute) {
    auto res = client().Get("/v1/sources/halvo/flights?flight_number=QQ1", bearer());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(json::parse(res->body).at("flights").empty());
}

TEST(ManifestFiles, AreaFilesJoinTheMainOneAndLiteralPathsWinOverPatterns) {
    auto dir = std::filesystem::temp_directory_path() / ("kelvra-routes-d-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "routes.d");
    std::ofstream(dir / "routes.json")
        << R"({"tenant_keys":["k"],"routes":[{"method":"GET","path":"/v1/x/{id}","status":404}]})";
    std::ofstream(dir / "routes.d" / "b.json")
        << R"({"tenant_keys":["ignored"],"routes":[{"method":"GET","path":"/v1/x/7","text":"b"}]})";
    std::ofstream(dir / "routes.d" / "a.json")
        << R"({"routes":[{"method":"GET","path":"/v1/y","text":"a"}]})";
    auto manifest = load_manifest(dir);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(manifest.routes.size(), 3u);
    EXPECT_EQ(manifest.tenant_keys, std::vector<std::string>{"k"});
    auto seven = find_route(manifest.routes, "GET", {"v1", "x", "7"}, {});
    ASSERT_NE(seven.route, nullptr);
    EXPECT_EQ(seven.route->answer.body, "b");
    auto other = find_route(manifest.routes, "GET", {"v1", "x", "8"}, {});
    ASSERT_NE(other.route, nullptr);
    EXPECT_EQ(other.route->answer.status, 404);
}

struct ManifestFault {
    std::string manifest;
    std::string named;  // what the message must mention
};

void PrintTo(const ManifestFault& c, std::ostream* os) { *os << c.named; }

class ManifestFaults : public ::testing::TestWithParam<ManifestFault> {};

TEST_P(ManifestFaults, NameTheFileAndTheFault) {
    auto dir = std::filesystem::temp_directory_path() / ("kelvra-manifest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "routes.json") << GetParam().manifest;
    try {
        load_manifest(dir);
        ADD_FAILURE() << "no error for " << GetParam().manifest;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("routes.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ManifestFaults,
    ::testing::Values(
        ManifestFault{R"({"routes":[{"method":"GET","path":"/v1/x","body":"nope.json"}]})",
                                            "nope.json"},
        ManifestFault{R"({"routes":[{"method":"GET","path":"/v1/x","auth":"root"}]})",
                                            "unknown auth"},
        ManifestFault{R"({"routes":[{"method":"GET","path":"/v1/x","text":"a","json":1}]})",
                                            "only one"},
        ManifestFault{R"({"routes":[)", "parse"}));

}  // namespace
}  // namespace kelvra::test_hub
