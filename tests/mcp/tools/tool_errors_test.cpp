// Tool errors as the assistant reads them, and the flight argument.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/error_chain.hpp"
#include "core/error_links.hpp"
#include "core/failure.hpp"
#include "mcp/tools/tool_errors.hpp"
#include "support/hub_runner.hpp"
#include "support/sample_flight.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

// Returns an exception_ptr to a Context that carries the cause nested inside it, the shape of an
// error that gained context on its way up. The pointer keeps the exception alive after both
// handlers have ended.
template <class E>
std::exception_ptr wrapped(const E& cause, const std::string& context = "asking the hub") {
    try {
        try {
            // Throws a copy with the static type E, so the nested error keeps the type by which
            // the hint is chosen.
            throw cause;
        } catch (...) {
            // std::throw_with_nested captures the exception being handled, so it has to run inside
            // this handler. Outside one, the cause would be lost.
            std::throw_with_nested(Context(context));
        }
    } catch (...) {
        return std::current_exception();
    }
}

TEST(ToolErrorText, HintByKind) {
    // The second value is the expected ending: a hint in brackets, an empty string where no hint
    // is due, or the full message for a Failure whose own text already says what to do.
    const std::vector<std::pair<std::exception_ptr, std::string>> cases = {
        {std::make_exception_ptr(Failure(FailureKind::Usage, "limit must be a whole number from 1 to 100")),
         "limit must be a whole number from 1 to 100"},
        {wrapped(ApiError(401, "bad key")), "(check the profile's API key and its scopes)"},
        {wrapped(ApiError(403, "scope")), "(check the profile's API key and its scopes)"},
        {wrapped(ApiError(404, "no such flight")), "(list_flights finds the hub's flights by date, route or number)"},
        {std::make_exception_ptr(Failure(FailureKind::NotFound, "HALVO flight 9 is not among ...; list_flights finds")),
         "HALVO flight 9 is not among ...; list_flights finds"},
        {wrapped(HttpError(HttpErrorKind::Connect, "connection refused")), "(the hub cannot be reached now)"},
        {wrapped(HttpError(HttpErrorKind::Timeout, "timed out")), "(the hub cannot be reached now)"},
        {wrapped(UnknownEndpoint("the hub is older")), "(the hub is older than this kelvra)"},
        {wrapped(ApiError(429, "slow down")), ""},
        {wrapped(ApiError(503, "maintenance")), ""},
    };
    for (const auto& [error, tail] : cases) {
        const std::string full = error_chain_message(error);
        const std::string text = tool_error_text(error);
        // For the 401 row the result is the chain message, a space and the API key hint. For 429
        // the tail is empty and for the limit row it equals the full message, so in both cases the
        // text must be the chain message unchanged.
        const std::string want = tail.empty() || tail == full ? full : full + " " + tail;
        EXPECT_EQ(text, want);
    }
}

TEST(ToolErrorText, SourceDoesNotSupply) {
    // A 501 is turned into a sentence about the source, with the whole original chain kept in
    // brackets, so the added context is not lost.
    const auto e501 = wrapped(ApiError(501, "not implemented"), "fetching the weight and balance");
    const auto said = source_does_not_supply(e501, "a weight and balance document");
    EXPECT_EQ(tool_error_text(said), "The flight's source does not supply a weight and balance document (" +
                                         error_chain_message(e501) +
                                         "); tenant_status lists what each source provides");
    // A 404 is handed back as it came. Comparing exception_ptr values tests for the same exception
    // object, so a new one with equal text would fail.
    const auto e404 = wrapped(ApiError(404, "no document"));
    EXPECT_EQ(source_does_not_supply(e404, "x"), e404);
}

// Turns success and failure alike into one string, so that a single table can hold both.
// GoogleTest builds a new fixture for each test, so hub_ and its request log start fresh.
class FlightArgument : public ::testing::Test {
protected:
    std::string resolve(const json& args) {
        const HubClient hub = HubClient::new_tenant(hub_.url(), hub_.tenant_key());
        try {
            const ResolvedFlight r = resolve_flight_arg(hub, args);
            return r.id.to_string() + (r.note ? " note: " + *r.note : "");
        } catch (...) {
            // Both calls depend on the exception being handled here, so they cannot move out of
            // this handler. The code goes in front of the text so that a row checks the kind of
            // failure too.
            return "error " + std::to_string(exit_code_of_error()) + ": " + tool_error_text(std::current_exception());
        }
    }
    // Call this only while an exception is being handled, since a bare throw without one ends the
    // program. An exception not caught as a Failure gives 0.
    static int exit_code_of_error() {
        try {
            throw;
        } catch (const Failure& f) {
            return exit_code_of(f.kind());
        } catch (...) {
            return 0;
        }
    }
    test::RunningHub hub_;
};

TEST_F(FlightArgument, Resolutions) {
    const std::string id4711 = test::kFlight4711;
    const std::string not_among =
        "error 4: HALVO flight 12345 is not among the hub's flights (it may be outside the sync window); "
        "list_flights finds the flights the hub holds";
    // Code 2 marks an argument refused for its form, and 4 a well-formed number that the hub does
    // not hold. 12345.0 is refused although its value is whole, while text is trimmed first, so "
    // 12345 " acts like 12345. A replaced number yields the current plan's id together with a
    // note.
    const std::vector<std::pair<json, std::string>> cases = {
        {json::object(), "error 2: flight is required: the hub's flight id (a UUID) or the HALVO flight number"},
        {{{"flight", nullptr}}, "error 2: flight is required: the hub's flight id (a UUID) or the HALVO flight number"},
        {{{"flight", json::object()}}, "error 2: flight must be a string: a flight UUID or a HALVO flight number"},
        {{{"flight", true}}, "error 2: flight must be a string: a flight UUID or a HALVO flight number"},
        {{{"flight", 12345.0}},
         "error 2: '12345.0' is neither a flight UUID nor a HALVO flight number (a positive whole number)"},
        {{{"flight", -3}}, "error 2: '-3' is neither a flight UUID nor a HALVO flight number (a positive whole number)"},
        {{{"flight", 12345}}, not_among},
        {{{"flight", " 12345 "}}, not_among},
        {{{"flight", 4711}}, id4711},
        {{{"flight", "  " + id4711 + "\t"}}, id4711},
        {{{"flight", "4702"}},
         "1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24 note: HALVO flight 4702 was replaced by a recalculation; this is "
         "HALVO flight 4712, the current plan"},
    };
    for (const auto& [args, want] : cases) EXPECT_EQ(resolve(args), want) << args;
    // Only the numbers were looked up, each once per call.
    const auto sent = hub_->requests().all();
    std::vector<std::string> paths;
    for (const auto& r : sent) paths.push_back(r.path);
    // Eleven rows lead to four requests. Refused arguments and the padded UUID send nothing, and
    // 4702 needs no second request for 4712. The order follows the table, so a new row with a
    // number needs its path added here.
    EXPECT_EQ(paths, (std::vector<std::string>{"/v1/sources/halvo/flights/12345", "/v1/sources/halvo/flights/12345",
                                               "/v1/sources/halvo/flights/4711", "/v1/sources/halvo/flights/4702"}));
}

// A new note replaces an old one, no note leaves the object as it was, and an array comes back
// unchanged because it cannot hold a named member.
TEST(WithNote, OnlyObjectsWithANote) {
    EXPECT_EQ(with_note(json{{"a", 1}}, std::string("n")), json({{"a", 1}, {"note", "n"}}));
    EXPECT_EQ(with_note(json{{"note", "old"}}, std::string("n")), json({{"note", "n"}}));
    EXPECT_EQ(with_note(json{{"a", 1}}, std::nullopt), json({{"a", 1}}));
    EXPECT_EQ(with_note(json::array(), std::string("n")), json::array());
}

}  // namespace
}  // namespace kelvra::mcp
