// Pre- and post-flight data and a package's documents from the stand-in hub, decoded by the
// client and shaped: the sample answers the actual_vs_planned and eff_packages tools read.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/endpoints/notam_endpoints.hpp"
#include "client/request_recipe.hpp"
#include "core/error_links.hpp"
#include "mcp/shape/actual_vs_planned.hpp"
#include "mcp/shape/eff.hpp"
#include "mcp/shape/notam_changes.hpp"
#include "mcp/shape_support.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/flight/flight_data.hpp"
#include "models/flight/notam_briefing.hpp"
#include "models/flight/ofp.hpp"
#include "models/ops/eff_packages.hpp"
#include "support/fixture_hub.hpp"
#include "support/sample_flight.hpp"

namespace kelvra::test {
namespace {

using nlohmann::json;

constexpr const char* kFlight4714Path = "/v1/flights/7e3b9d14-2a6c-4b8f-9d1e-5c4a7f0e2d46";
const std::string kFlight4711Path = std::string("/v1/flights/") + test::kFlight4711;

class ShapeHubAnswers : public FixtureHub {
protected:
    // Each call builds a client with the default request limits, so no client state is carried
    // from one fetch to the next.
    HubClient client() const { return tenant_client(ClientLimits{}.request); }
    template <class T>
    T fetch(const std::string& path) const {
        // Decodes the body into the requested type. A hub error leaves as an ApiError, which the
        // test for absent records catches.
        return get_json<T>(client(), path);
    }
};

TEST_F(ShapeHubAnswers, CompletedFlightBesideItsPlan) {
    const std::string base = kFlight4714Path;
    const auto flight = fetch<CanonicalFlightDetail>(base);
    const auto ofp = fetch<OperationalFlightPlan>(base + "/ofp");
    const auto pre = fetch<PreFlightData>(base + "/pre-flight");
    const auto post = fetch<PostFlightData>(base + "/post-flight");
    // The plan and both records are passed by pointer, so each can be null when it is absent. Here
    // all three are present, which makes the differences below computable.
    const json result = mcp::shape_actual_vs_planned(flight, &ofp, &pre, &post);
    // Negative minutes mean early. Leaving 5 minutes early and arriving 2 minutes early makes the
    // block time 3 minutes longer, which agrees with 98 against 95.
    EXPECT_EQ(result["times"]["off_block_delay_min"], -5);
    EXPECT_EQ(result["times"]["in_block_delay_min"], -2);
    EXPECT_EQ(result["times"]["block_min"], json::parse(R"({"actual":98,"delta":3,"planned":95})"));
    // The delta is actual minus planned: 2688.4 - 2710.0 is -21.6, and divided by the planned
    // 2710.0 that is about -0.797 percent, rounded to one decimal as -0.8.
    EXPECT_EQ(result["fuel_kg"]["trip"], json::parse(R"({"actual":2688.4,"delta":-21.6,"delta_pct":-0.8,"planned":2710.0})"));
    EXPECT_EQ(result["mass_kg"]["zfw"], json::parse(R"({"actual":55320.0,"delta":220.0,"planned":55100.0})"));
    EXPECT_EQ(result["load"], json::parse(R"({"cargo_kg":1240.5,"pax":168})"));
    EXPECT_EQ(result["pireps"], 1);
    EXPECT_EQ(result["recorded"]["sources"]["actual_cargo_kg"], "halvo");
    EXPECT_EQ(result["recorded"]["pre_flight"], true);
    EXPECT_EQ(result["recorded"]["post_flight"], true);
    const auto breaks = test::schema_breaks(test::schema_document("actual_vs_planned"), result);
    EXPECT_TRUE(breaks.empty()) << (breaks.empty() ? "" : breaks.front());
}

TEST_F(ShapeHubAnswers, AbsentRecordsAreAnswersWithABody) {
    const std::string base = kFlight4711Path;
    const auto pre = fetch<PreFlightData>(base + "/pre-flight");
    // Shows that the flight exists and has pre-flight data, so the 404 for its post-flight path
    // below is about the missing record and not about the flight.
    EXPECT_EQ(pre.actual_pax, 142);
    for (const std::string& path : {base + "/post-flight", std::string("/v1/flights/8d4f1a26-5e3b-4a7c-b9f8-6e2d4c1a7f68/pre-flight")}) {
        try {
            // Both paths are fetched as PostFlightData although the second asks for pre-flight
            // data. The call is expected to throw, so the type never matters. If it returns, FAIL
            // ends the whole test.
            fetch<PostFlightData>(path);
            FAIL() << path << ": no error";
        } catch (const ApiError& e) {
            EXPECT_EQ(e.status(), 404) << path;
            // The 404 must bring a detail text, which can be passed on as the explanation of what
            // is absent.
            EXPECT_FALSE(e.detail().empty()) << path;
        }
    }
}

TEST_F(ShapeHubAnswers, ActivePackageWithItsDocuments) {
    const std::string packages_path = std::string(kFlight4711Path) + "/eff/packages";
    const auto packages = fetch<std::vector<EffPackageSummary>>(packages_path);
    // Stops the test here, because the lines below index the first package and that would be
    // undefined on an empty vector.
    ASSERT_FALSE(packages.empty());
    const auto documents =
        fetch<std::vector<EffDocumentSummary>>(packages_path + "/" + packages[0].id.to_string() + "/documents");
    // ChosenPackage joins the package id with a pointer to its documents, so the documents must
    // stay alive during the call.
    const auto result =
        mcp::shape_eff_packages(packages[0].canonical_id, packages, 25, mcp::ChosenPackage{packages[0].id, &documents});
    EXPECT_EQ(result["documents"]["total"], 4);
    EXPECT_EQ(result["documents"]["package_id"], "3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91");
    // The fourth document has no known size and must show null, since 0 would read as an empty
    // document.
    EXPECT_TRUE(result["documents"]["rows"][3]["size_bytes"].is_null());
    EXPECT_TRUE(test::schema_breaks(test::schema_document("eff_packages"), result).empty());
    // A package without documents answers with an empty list, unlike the absent flight records,
    // which answer with 404.
    EXPECT_TRUE(fetch<std::vector<EffDocumentSummary>>(packages_path + "/" + packages[1].id.to_string() + "/documents")
                    .empty());
}

TEST_F(ShapeHubAnswers, RecalculatedFlightsNotamChanges) {
    const Uuid f4712 = *Uuid::parse("1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24");
    // The last argument chooses the plan: true asks for the notams of the briefed plan, false for
    // those of the current one.
    const auto briefed = get_flight_notams_by_phase(client(), f4712, true, true);
    const auto current = get_flight_notams_by_phase(client(), f4712, true, false);
    const json set = mcp::notam_change_set(briefed, current, "all", 25);
    EXPECT_EQ(set["same_plan"], false);
    EXPECT_EQ(set["briefed_revision"], json::parse(R"({"fetched_at":"2026-06-14T18:40:00Z","source_id":"4702","source_revision":"3"})"));
    // B1288/26 moved from LOVV to EDMM; A1650/26 was dropped; A1690/26 is now excluded, not removed.
    EXPECT_EQ(set["added"]["total"], 1);
    EXPECT_EQ(set["added"]["rows"][0]["location"], "EDMM");
    EXPECT_EQ(set["added"]["rows"][0]["number"], "B1288/26");
    ASSERT_EQ(set["removed"]["total"], 2);
    EXPECT_EQ(set["removed"]["rows"][0]["number"], "A1650/26");
    EXPECT_EQ(set["removed"]["rows"][1], json::parse(R"({"location":"LOVV","number":"B1288/26","phase":"en_route","severity":"warn"})"));
    // There are three changes, one added and two removed, and two of them fall below critical. The
    // removed B1288/26, rated warn, is one of these.
    EXPECT_EQ(mcp::notam_change_set(briefed, current, "critical", 25)["below_min_severity"], 2);

    const Uuid f4716 = *Uuid::parse("8d4f1a26-5e3b-4a7c-b9f8-6e2d4c1a7f68");
    // A flight that has no briefed plan still gets an answer, and the missing revision is what
    // tells the caller. The current plan of the same flight does have one.
    EXPECT_FALSE(get_flight_notams_by_phase(client(), f4716, true, true).revision.has_value());
    EXPECT_TRUE(get_flight_notams_by_phase(client(), f4716, true, false).revision.has_value());
}

}  // namespace
}  // namespace kelvra::test
