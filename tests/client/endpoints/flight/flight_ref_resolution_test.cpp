// From a user's flight reference to the hub flight id: the halvo look-up's own 404 rule,
// the note on a replaced plan, and the not-found failure of the commands.
#include <sstream>
#include <string>

#include "client/endpoints/flight_ref_resolution.hpp"
#include "core/failure.hpp"
#include "client/endpoints/flight/endpoint_hub.hpp"

namespace kelvra {
namespace {

// Wraps the digits as a source number, so that the reference takes the look-up path and not the
// one for UUIDs, which asks nothing.
FlightRef halvo(const char* digits) { return FlightRef(HalvoNumber{digits}); }

using test_hub::Override;

TEST_F(EndpointHub, LookUpOfAHeldNumberGivesItsFlight) {
    const auto found = get_source_flight(client(), "4711");
    // Has to be an ASSERT, since the lines after it dereference the optional.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id.to_string(), kFlight4711);
    EXPECT_EQ(found->source.id, "4711");
    EXPECT_FALSE(found->superseded);
}

// The outcome field picks the check as well as the expected text: "none" wants no failure and an
// empty result, while other values are compared with the start of the failure text.
struct NotFoundCase {
    std::string name;
    int status;
    std::string body;
    std::string outcome;  // "none", or the failure_of text's beginning
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NotFoundCase. Failure output then shows the case's name and not the bytes of the struct.
void PrintTo(const NotFoundCase& c, std::ostream* os) { *os << c.name; }

// EndpointHub already brings in the GoogleTest base class, so only the parameter interface is
// added here.
class SourceFlight404 : public EndpointHub, public ::testing::WithParamInterface<NotFoundCase> {};

// A 404 with any body that is not blank means "not held"; a blank one is an old hub.
TEST_P(SourceFlight404, IsNoneOnlyWithABody) {
    const auto& c = GetParam();
    hub_.set_override("GET", "/v1/sources/halvo/flights/{number}", answer(c.status, c.body));
    // Declared outside the lambda because failure_of hands back only text, "ok" when nothing was
    // thrown; the look-up's result has to leave by this variable.
    std::optional<SourceFlight> found;
    const std::string outcome = failure_of([&] { found = get_source_flight(client(), "4711"); });
    if (c.outcome == "none") {
        EXPECT_EQ(outcome, "ok");
        EXPECT_FALSE(found);
    } else {
        // Cuts the outcome to the length of the expected text, so a case may give just a
        // beginning: "exit 1: parsing API response" compares 28 characters and leaves the parser's
        // details open.
        EXPECT_EQ(outcome.substr(0, c.outcome.size()), c.outcome) << outcome;
    }
}

// The 404 rows differ only in their bodies, with whitespace alone counting as blank. The 410 row
// shows that a body makes "none" only together with a 404, and the 200 row that a null flag is a
// decoding failure.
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

TEST_F(EndpointHub, UuidReferenceResolvesToItselfWithoutAsking) {
    // No sample flight is needed for this id, as neither function sends a request to check it.
    const Uuid id = *Uuid::parse("00000000-0000-4000-8000-000000000001");
    std::ostringstream notes;
    EXPECT_EQ(resolve_flight_ref(client(), FlightRef(id), notes), id);
    EXPECT_EQ(require_flight_id(client(), FlightRef(id), notes), id);
    EXPECT_EQ(hub_.requests().size(), 0u);
    EXPECT_EQ(notes.str(), "");
}

// 4702 was replaced by 4712: one look-up, the current plan's id, and one note line.
TEST_F(EndpointHub, ReplacedPlanIsFollowedWithANote) {
    std::ostringstream notes;
    EXPECT_EQ(resolve_flight_ref(client(), halvo("4702"), notes)->to_string(), kFlight4712);
    EXPECT_EQ(notes.str(),
              "HALVO flight 4702 was replaced by a recalculation; showing HALVO flight 4712 (the current plan).\n");
    EXPECT_EQ(hub_.requests().size(), 1u);

    // A fresh stream, so that the note of the first call cannot hide one written for a current
    // plan.
    std::ostringstream quiet;
    EXPECT_EQ(resolve_flight_ref(client(), halvo("4711"), quiet)->to_string(), kFlight4711);
    EXPECT_EQ(quiet.str(), "");
}

// The current plan's number comes from the hub: it reaches the terminal filtered.
TEST_F(EndpointHub, NoteShowsNoControlCharactersOfTheHub) {
    hub_.set_override("GET", "/v1/sources/halvo/flights/{number}",
                      answer(200, R"({"id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","source":{"name":"halvo",)"
                                  R"("id":"47\u001b[2J12"},"superseded":true})"));
    std::ostringstream notes;
    resolve_flight_ref(client(), halvo("4702"), notes);
    EXPECT_EQ(notes.str(),
              "HALVO flight 4702 was replaced by a recalculation; showing HALVO flight 47 [2J12 (the current plan).\n");
}

TEST_F(EndpointHub, EmptyAnswerResolvesToTheNilIdWithoutANote) {
    // Missing fields take their defaults, so the id is nil and the flight does not count as
    // superseded. A field that is present but null fails instead, as the undecodable_2xx case
    // shows.
    hub_.set_override("GET", "/v1/sources/halvo/flights/{number}", answer(200, std::string("{}")));
    std::ostringstream notes;
    EXPECT_EQ(resolve_flight_ref(client(), halvo("4711"), notes), Uuid());
    EXPECT_EQ(notes.str(), "");
}

TEST_F(EndpointHub, NumberTheHubDoesNotHold) {
    std::ostringstream notes;
    EXPECT_EQ(resolve_flight_ref(client(), halvo("4799"), notes), std::nullopt);
    // Caught by hand because failure_of gives only text and the failure's kind is checked too.
    try {
        require_flight_id(client(), halvo("4799"), notes);
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::NotFound);
        // std::current_exception refers to this failure only while the handler is running.
        EXPECT_EQ(exit_code_for(std::current_exception()), 4);
        EXPECT_EQ(failure.message(),
                  "HALVO flight 4799 is not among the hub's flights (it may be outside the sync window); "
                  "`kelvra flight 4799` shows its OFP from HALVO");
    }
}

// Any other error of the look-up stays what it was.
TEST_F(EndpointHub, RequireFlightIdPassesHubErrorsOn) {
    // The blank 404 means an old hub, so it must come out as exit 6 and not be turned into the
    // exit 4 of a number that is not held.
    hub_.set_override("GET", "/v1/sources/halvo/flights/{number}", answer(404, ""));
    std::ostringstream notes;
    EXPECT_EQ(failure_of([&] { require_flight_id(client(), halvo("4711"), notes); }).substr(0, 7), "exit 6:");
}

}  // namespace
}  // namespace kelvra
