// A flight reference resolved to data: what was asked, the hub's flight, the current plan's
// number and whether the plan was replaced; and the plan read for it, from the hub or HALVO.
#include <string>

#include "client/endpoints/endpoint_hub.hpp"
#include "views/flight_ofp.hpp"
#include "views/flight_resolution.hpp"

namespace kelvra::test {
namespace {

FlightRef halvo(const char* digits) { return FlightRef(HalvoNumber{digits}); }

// The resolution as one line: "asked=... hub=... current=... replaced".
std::string summary(const FlightResolution& r) {
    std::string text = "asked=" + flight_ref_text(r.asked);
    text += " hub=" + (r.hub_id ? r.hub_id->to_string() : std::string("none"));
    text += " current=" + r.current_number.value_or("none");
    if (r.replaced) text += " replaced";
    return text;
}

TEST_F(EndpointHub, UuidReferenceResolvesToItselfWithoutAsking) {
    const Uuid id = *Uuid::parse("00000000-0000-4000-8000-000000000001");
    const FlightResolution r = resolve_flight(client(), FlightRef(id));
    EXPECT_EQ(summary(r), "asked=" + id.to_string() + " hub=" + id.to_string() + " current=none");
    EXPECT_EQ(r.number_asked(), nullptr);
    EXPECT_EQ(hub_.requests().size(), 0u);
}

struct ResolutionCase {
    std::string name;
    std::string number;
    std::string answer;  // empty: the fixture's
    std::string expected;
};

void PrintTo(const ResolutionCase& c, std::ostream* os) { *os << c.name; }

class HalvoResolution : public EndpointHub, public ::testing::WithParamInterface<ResolutionCase> {};

// One look-up per HALVO number; a replaced plan is followed to the current one, not looped.
TEST_P(HalvoResolution, GivesWhatTheHubSaid) {
    const auto& c = GetParam();
    if (!c.answer.empty()) hub_.set_override("GET", "/v1/sources/halvo/flights/{number}", answer(200, c.answer));
    const FlightResolution r = resolve_flight(client(), halvo(c.number.c_str()));
    EXPECT_EQ(summary(r), c.expected);
    ASSERT_NE(r.number_asked(), nullptr);
    EXPECT_EQ(*r.number_asked(), c.number);
    EXPECT_EQ(hub_.requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HalvoResolution,
    ::testing::Values(
        ResolutionCase{"held", "4711", "", "asked=4711 hub=" + std::string(kFlight4711) + " current=4711"},
        ResolutionCase{"replaced", "4702", "",
                       "asked=4702 hub=" + std::string(kFlight4712) + " current=4712 replaced"},
        ResolutionCase{"not_held", "4799", "", "asked=4799 hub=none current=none"},
        ResolutionCase{"empty_answer", "4711", "{}", "asked=4711 hub=" + Uuid().to_string() + " current="},
        // The hub's text is data here: filtering it is the wording face's business.
        ResolutionCase{"hub_text_kept", "4702",
                       R"({"id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","source":{"name":"halvo",)"
                       R"("id":"47\u001b[2J12"},"superseded":true})",
                       "asked=4702 hub=9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13 current=47\x1b[2J12 replaced"}),
    [](const auto& info) { return info.param.name; });

TEST_F(EndpointHub, LookUpErrorsPassOn) {
    hub_.set_override("GET", "/v1/sources/halvo/flights/{number}", answer(404, ""));
    EXPECT_EQ(failure_of([&] { resolve_flight(client(), halvo("4711")); }).substr(0, 7), "exit 6:");
}

TEST_F(EndpointHub, KnownFlightsNeedNoRequest) {
    const Uuid id = *Uuid::parse(kFlight4711);
    EXPECT_EQ(summary(hub_flight(id)), "asked=" + id.to_string() + " hub=" + id.to_string() + " current=none");
    EXPECT_EQ(summary(off_hub_flight(HalvoNumber{"4799"})), "asked=4799 hub=none current=none");
    EXPECT_EQ(hub_.requests().size(), 0u);
}

// The hub's plan for a flight it holds; HALVO's, without a hub id, for one it does not.
TEST_F(EndpointHub, PlanComesFromTheHubElseFromHalvo) {
    const OperationalFlightPlan held = load_flight_ofp(client(), resolve_flight(client(), halvo("4711")));
    EXPECT_EQ(held.flight_id->to_string(), kFlight4711);
    const OperationalFlightPlan read_live = load_flight_ofp(client(), resolve_flight(client(), halvo("4799")));
    EXPECT_FALSE(read_live.flight_id);
    const auto requests = hub_.requests().all();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].path, "/v1/flights/" + std::string(kFlight4711) + "/ofp");
    EXPECT_EQ(requests[3].path, "/v1/sources/halvo/flights/4799/ofp");
}

// Neither the hub nor HALVO knows the number: HALVO's answer is the error.
TEST_F(EndpointHub, UnknownNumberFailsWithHalvosAnswer) {
    EXPECT_EQ(failure_of([&] { load_flight_ofp(client(), off_hub_flight(HalvoNumber{"4798"})); }).substr(0, 7),
              "exit 4:");
}

}  // namespace
}  // namespace kelvra::test
