// The commands' wording of a resolution: the note on a replaced plan for standard error and
// the not-found failure that points to `kelvra flight`.
#include <sstream>
#include <string>

#include "client/endpoints/endpoint_hub.hpp"
#include "commands/flight/required_flight.hpp"
#include "core/failure.hpp"

namespace kelvra::test {
namespace {

FlightRef halvo(const char* digits) { return FlightRef(HalvoNumber{digits}); }

TEST_F(EndpointHub, UuidReferenceNeedsNoRequestAndNoNote) {
    const Uuid id = *Uuid::parse("00000000-0000-4000-8000-000000000001");
    std::ostringstream notes;
    EXPECT_EQ(require_flight_id(client(), FlightRef(id), notes), id);
    EXPECT_EQ(hub_.requests().size(), 0u);
    EXPECT_EQ(notes.str(), "");
}

// 4702 was replaced by 4712: one look-up, the current plan's id, and one note line.
TEST_F(EndpointHub, ReplacedPlanIsFollowedWithANote) {
    std::ostringstream notes;
    EXPECT_EQ(require_flight_id(client(), halvo("4702"), notes).to_string(), kFlight4712);
    EXPECT_EQ(notes.str(),
              "HALVO flight 4702 was replaced by a recalculation; showing HALVO flight 4712 (the current plan).\n");
    EXPECT_EQ(hub_.requests().size(), 1u);

    std::ostringstream quiet;
    EXPECT_EQ(require_flight_id(client(), halvo("4711"), quiet).to_string(), kFlight4711);
    EXPECT_EQ(quiet.str(), "");
}

// The current plan's number comes from the hub: it reaches the terminal filtered.
TEST_F(EndpointHub, NoteShowsNoControlCharactersOfTheHub) {
    hub_.set_override("GET", "/v1/sources/halvo/flights/{number}",
                      answer(200, R"({"id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","source":{"name":"halvo",)"
                                  R"("id":"47\u001b[2J12"},"superseded":true})"));
    std::ostringstream notes;
    require_flight_id(client(), halvo("4702"), notes);
    EXPECT_EQ(notes.str(),
              "HALVO flight 4702 was replaced by a recalculation; showing HALVO flight 47 [2J12 (the current plan).\n");
}

TEST_F(EndpointHub, EmptyAnswerResolvesToTheNilIdWithoutANote) {
    hub_.set_override("GET", "/v1/sources/halvo/flights/{number}", answer(200, std::string("{}")));
    std::ostringstream notes;
    EXPECT_EQ(require_flight_id(client(), halvo("4711"), notes), Uuid());
    EXPECT_EQ(notes.str(), "");
}

TEST_F(EndpointHub, NumberTheHubDoesNotHold) {
    std::ostringstream notes;
    try {
        require_flight_id(client(), halvo("4799"), notes);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::NotFound);
        EXPECT_EQ(exit_code_for(std::current_exception()), 4);
        EXPECT_EQ(failure.message(),
                  "HALVO flight 4799 is not among the hub's flights (it may be outside the sync window); "
                  "`kelvra flight 4799` shows its OFP from HALVO");
    }
    EXPECT_EQ(notes.str(), "");
}

// Any other error of the look-up stays what it was.
TEST_F(EndpointHub, RequireFlightIdPassesHubErrorsOn) {
    hub_.set_override("GET", "/v1/sources/halvo/flights/{number}", answer(404, ""));
    std::ostringstream notes;
    EXPECT_EQ(failure_of([&] { require_flight_id(client(), halvo("4711"), notes); }).substr(0, 7), "exit 6:");
}

}  // namespace
}  // namespace kelvra::test
