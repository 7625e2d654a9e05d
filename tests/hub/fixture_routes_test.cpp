// The sample fixtures as the hub serves them, and the manifest reader's faults.
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "hub/hub_test_fixture.hpp"
#include "hub/route_manifest.hpp"

namespace kelvra::test_hub {
namespace {

using nlohmann::json;

constexpr const char* kFlight4711 = "9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13";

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

TEST_F(HubTest, QueryWithoutItsOwnFixtureFallsBackToTheGeneralRoute) {
    auto res = client().Get("/v1/sources/halvo/flights?flight_number=QQ1", bearer());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(json::parse(res->body).at("flights").empty());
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
