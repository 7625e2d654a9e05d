// The operations fixtures agree with the sample flight list, so one flight can be followed
// from the board to its exceptions and EFF readiness.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "client/endpoints/eff_endpoints.hpp"
#include "client/endpoints/evidence_endpoints.hpp"
#include "client/endpoints/exception_endpoints.hpp"
#include "client/endpoints/ops_hub_fixture.hpp"

namespace kelvra::test {
namespace {

using json = nlohmann::json;

// Indexes the list by flight id so the other fixtures' rows can be looked up. A missing file or
// key throws and fails the test, rather than giving an empty map that would agree with anything.
std::map<std::string, json> sample_flights() {
    std::ifstream in(std::string(KELVRA_HUB_FIXTURES) + "/flights/list.json");
    const json list = json::parse(in);
    std::map<std::string, json> by_id;
    for (const auto& row : list.at("flights")) by_id[row.at("id").get<std::string>()] = row;
    return by_id;
}

// A template because exception rows and exception summaries are different types that share these
// four fields. The std field is optional in both, and value() throws if it is absent. Times are
// compared as text, so the list must write them just as to_rfc3339 does.
template <class Row>
void expect_same_flight(const Row& row, const json& listed, const std::string& where) {
    EXPECT_EQ(row.flight_number, listed.at("flight_number").get<std::string>()) << where;
    EXPECT_EQ(row.dep, listed.at("dep").get<std::string>()) << where;
    EXPECT_EQ(row.std.value().to_rfc3339(), listed.at("std").get<std::string>()) << where;
    EXPECT_EQ(row.halvo_id, listed.at("halvo_id").get<std::int64_t>()) << where;
}

TEST_F(OpsHub, ExceptionsAndReadinessAgreeWithTheFlightList) {
    const auto flights = sample_flights();
    const auto client = tenant();
    for (const auto& [id, listed] : flights) {
        // Any severity other than "critical" is counted as a warning, so an unexpected one shows
        // up as a wrong warn total. Flights without exceptions are checked too: their listed
        // counts must be zero.
        std::int64_t critical = 0, warn = 0;
        for (const auto& row : list_flight_exceptions(client, uuid(id.c_str()), true)) {
            EXPECT_EQ(row.canonical_id.to_string(), id);
            expect_same_flight(row, listed, "exception of " + id);
            (row.severity == "critical" ? critical : warn) += 1;
        }
        EXPECT_EQ(critical, listed.at("exceptions_critical").get<std::int64_t>()) << id;
        EXPECT_EQ(warn, listed.at("exceptions_warn").get<std::int64_t>()) << id;
    }
    for (const auto& summary : list_exception_flights(client, true, std::nullopt, std::nullopt, 200).flights) {
        // The at() look-up throws for a flight the list does not have, so a summary with an
        // unknown id fails the test.
        const auto& listed = flights.at(summary.canonical_id.to_string());
        expect_same_flight(summary, listed, "board row");
        EXPECT_EQ(summary.critical, listed.at("exceptions_critical").get<std::int64_t>());
        EXPECT_EQ(summary.warn, listed.at("exceptions_warn").get<std::int64_t>());
    }
    // These rows name the destination arr where the list says dest, and their std is not optional,
    // so expect_same_flight does not fit them.
    for (const auto& ready : list_eff_ready(client, std::nullopt, std::nullopt).flights) {
        const auto& listed = flights.at(ready.canonical_id.to_string());
        EXPECT_EQ(ready.flight_number, listed.at("flight_number").get<std::string>());
        EXPECT_EQ(ready.arr, listed.at("dest").get<std::string>());
        EXPECT_EQ(ready.std.to_rfc3339(), listed.at("std").get<std::string>());
    }
    EXPECT_EQ(get_latest_package(client, uuid(kFlight4711)).canonical_id.to_string(), kFlight4711);
    // Every link on this page must belong to the one sample flight, under both its uuid and its
    // halvo number.
    for (const auto& link : list_evidence(client, {0, 500}).events) {
        EXPECT_EQ(link.canonical_id.value().to_string(), kFlight4711);
        EXPECT_EQ(link.halvo_id, 4711);
    }
}

}  // namespace
}  // namespace kelvra::test
