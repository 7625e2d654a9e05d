// A flight's EFF readiness: the verdict and the newest package, a missing package being none.
#include <string>

#include "client/endpoints/endpoint_hub.hpp"
#include "views/flight_readiness.hpp"

namespace kelvra::test {
namespace {

const std::string kLatest = "/v1/flights/" + std::string(kFlight4711) + "/eff/packages/latest";

TEST_F(EndpointHub, ReadinessWithTheNewestPackage) {
    const FlightReadiness r = load_flight_readiness(client(), *Uuid::parse(kFlight4711));
    EXPECT_TRUE(r.latest);
    const auto requests = hub_.requests().all();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/v1/flights/" + std::string(kFlight4711) + "/eff/readiness");
    EXPECT_EQ(requests[1].path, kLatest);
}

// Only a 404 with a body means "no package yet"; a blank 404 is an old hub, a 500 a failure.
TEST_F(EndpointHub, OnlyANotFoundPackageIsNone) {
    const Uuid flight = *Uuid::parse(kFlight4711);
    hub_.set_override("GET", kLatest, answer(404, R"({"error":"no package"})"));
    EXPECT_FALSE(load_flight_readiness(client(), flight).latest);
    hub_.set_override("GET", kLatest, answer(500, R"({"error":"db"})"));
    EXPECT_EQ(failure_of([&] { load_flight_readiness(client(), flight); }).substr(0, 7), "exit 7:");
    hub_.set_override("GET", kLatest, answer(404, ""));
    EXPECT_EQ(failure_of([&] { latest_package_or_none(client(), flight); }).substr(0, 7), "exit 6:");
}

}  // namespace
}  // namespace kelvra::test
