// The halvo look-up and its own 404 rule: a body means "not held", a blank one an old hub.
#include <string>

#include "client/endpoints/endpoint_hub.hpp"
#include "client/endpoints/source_flight_endpoints.hpp"

namespace kelvra::test {
namespace {

using test_hub::Override;

TEST_F(EndpointHub, LookUpOfAHeldNumberGivesItsFlight) {
    const auto found = get_source_flight(client(), "4711");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id.to_string(), kFlight4711);
    EXPECT_EQ(found->source.id, "4711");
    EXPECT_FALSE(found->superseded);
}

struct NotFoundCase {
    std::string name;
    int status;
    std::string body;
    std::string outcome;  // "none", or the failure_of text's beginning
};

void PrintTo(const NotFoundCase& c, std::ostream* os) { *os << c.name; }

class SourceFlight404 : public EndpointHub, public ::testing::WithParamInterface<NotFoundCase> {};

// A 404 with any body that is not blank means "not held"; a blank one is an old hub.
TEST_P(SourceFlight404, IsNoneOnlyWithABody) {
    const auto& c = GetParam();
    hub_.set_override("GET", "/v1/sources/halvo/flights/{number}", answer(c.status, c.body));
    std::optional<SourceFlight> found;
    const std::string outcome = failure_of([&] { found = get_source_flight(client(), "4711"); });
    if (c.outcome == "none") {
        EXPECT_EQ(outcome, "ok");
        EXPECT_FALSE(found);
    } else {
        EXPECT_EQ(outcome.substr(0, c.outcome.size()), c.outcome) << outcome;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, SourceFlight404,
    ::testing::Values(
        NotFoundCase{"json_error", 404, R"({"error":"HALVO flight not found"})", "none"},
        NotFoundCase{"plain_text", 404, "not here", "none"},
        NotFoundCase{"empty", 404, "",
                     "exit 6: the hub at http://127.0.0.1 is older than this kelvra needs (hub 3.61 or later): "
                     "it has no /v1/sources/halvo/flights/4711."},
        NotFoundCase{"blank", 404, " \r\n\t ", "exit 6: the hub at http://127.0.0.1 is older"},
        NotFoundCase{"other_status", 410, R"({"error":"gone"})", "exit 1: API returned 410 Gone: gone"},
        NotFoundCase{"undecodable_2xx", 200, R"({"superseded":null})", "exit 1: parsing API response"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kelvra::test
