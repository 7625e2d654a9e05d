// `flight`: the road of one request, through the real binary against the stand-in hub.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/command_run.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Runs the flight command as a separate process and follows one request from its argument to the
// printed plan or the exit code. A UUID is asked for directly, while a HALVO number is first
// looked up in the hub, which may lead to a newer plan or, if the hub lacks the number, to HALVO
// itself. Plans go to standard output, notes and errors to standard error, so the tests check the
// two streams apart. Overrides stand in for sparse, broken and cut-off answers.
class FlightCommand : public CommandRun {};

TEST_F(FlightCommand, SummaryDetailAndJsonOfTheSampleFlight) {
    const auto summary = run({"flight", kFlight4711});
    EXPECT_EQ(summary.exit_code, 0) << summary.err;
    EXPECT_THAT(summary.err, IsEmpty());
    test::expect_golden("commands/flight", "flight_4711.txt", summary.out);

    const auto detail = run({"flight", kFlight4711, "--detail"});
    EXPECT_EQ(detail.exit_code, 0) << detail.err;
    // The detail view extends the summary and does not rearrange it, so its output must begin with
    // the summary's exact text.
    EXPECT_THAT(detail.out, StartsWith(summary.out));
    test::expect_golden("commands/flight", "flight_4711_detail.txt", detail.out);

    // --detail changes nothing in JSON: the record in declared member order.
    const auto json = run({"--json", "flight", kFlight4711, "--detail"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    test::expect_golden("commands/flight", "flight_4711.json", json.out);
}

TEST_F(FlightCommand, HalvoNumberResolvesThroughTheHub) {
    const auto by_number = run({"flight", "4711"});
    EXPECT_EQ(by_number.exit_code, 0) << by_number.err;
    // Both spellings of the flight must print the same plan. The run by UUID needs no look-up, so
    // the single look-up counted below belongs to the run by number.
    EXPECT_EQ(by_number.out, run({"flight", kFlight4711}).out);
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/sources/halvo/flights/4711").size(), 1u);
}

TEST_F(FlightCommand, ReplacedPlanIsNotedBeforeTheCurrentOne) {
    const auto r = run({"flight", "4702"});
    EXPECT_THAT(r.err, StartsWith("HALVO flight 4702 was replaced by a recalculation; showing HALVO flight 4712 "
                                  "(the current plan).\n"));
    // The note alone would not prove which plan was fetched; this request shows that the plan was
    // read under a flight id of the hub after the look-up.
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/flights/1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24/ofp").size(), 1u);
}

TEST_F(FlightCommand, NumberOutsideTheHubIsReadFromHalvo) {
    const auto r = run({"flight", "4799"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // A failed look-up is no error as long as HALVO has the plan: the note goes to standard error
    // and the exit code stays 0.
    EXPECT_EQ(r.err, "HALVO flight 4799 is not among the hub's flights; reading its OFP from HALVO.\n");
    EXPECT_THAT(r.out, HasSubstr("│ Hub id      │ — (not in the hub)"));
    test::expect_golden("commands/flight", "flight_4799.txt", r.out);

    // Leading zeros are dropped before the number reaches the hub or the note.
    const auto unknown = run({"flight", "0042"});
    // Neither the hub nor HALVO knows 42. The note has already been printed when the second
    // request fails, so the error follows it and standard output stays empty.
    EXPECT_EQ(unknown.exit_code, 4);
    EXPECT_THAT(unknown.err, StartsWith("HALVO flight 42 is not among the hub's flights; reading its OFP from HALVO.\n"
                                        "error: "));
    EXPECT_THAT(unknown.out, IsEmpty());
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/sources/halvo/flights/42/ofp").size(), 1u);
}

TEST_F(FlightCommand, SectionsWithoutDataAreLeftOut) {
    test_hub::Override bare;
    // Hub text with a control sequence and a line break reaches the terminal blanked and on one line.
    bare.body = R"({"source":{"name":"halvo","id":"4711"},"flight_number":"ZZ\u001b[2J1\n23","fuel":{"block":{"mass":5400,"minutes":65},)"
                R"("trip":{"minutes":50}},"crew":[]})";
    // The {id} in the path stands for whichever flight is asked for, so the override does not
    // depend on the UUID used below.
    hub_->set_override("GET", "/v1/flights/{id}/ofp", bare);
    const auto r = run({"flight", kFlight4711, "--detail"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/flight", "flight_bare_detail.txt", r.out);
}

TEST_F(FlightCommand, SparseDetailFigures) {
    test_hub::Override sparse;
    // Collects half-filled values whose layout the golden file pins: ids with outer spaces, an
    // empty version, extra fuel with a mass but no reason and the reverse, a landing limit without
    // a weight, a blank route description, winds of -0.4 and 0.4 on either side of zero, and a
    // cost with three decimals.
    sparse.body = R"({"source":{"name":"tirna","id":" T 9 ","version":""},"mass_unit":"lb",)"
                  R"("registration":"D-AZZA","alternates":["EDDM","  LOWW"],)"
                  R"("fuel":{"additional":[{"mass":120.5},{"reason":"wx","minutes":5}]},)"
                  R"("weights":{"landing":{"limit":64500}},"load":{"cargo":0.5},)"
                  R"("route":{"description":"  ","firs":[],"points":[{"ident":"A","flight_level":50,)"
                  R"("wind_component":-0.4},{"wind_component":0.4}],"overflight_costs":{"total_overflight":12.345,)"
                  R"("by_fir":[]}},"procedures":{"sid":{"name":"X1"},"star":null}})";
    hub_->set_override("GET", "/v1/flights/{id}/ofp", sparse);
    const auto r = run({"flight", kFlight4711, "--detail"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/flight", "flight_sparse_detail.txt", r.out);
}

TEST_F(FlightCommand, FailuresEndWithTheirExitCodes) {
    struct Case {
        std::string name;
        // Empty means that the hub's own answer is used.
        std::optional<test_hub::Override> ofp;
        std::vector<std::string> args;
        int exit_code;
        std::string err_part;
    };
    test_hub::Override broken;
    // Both objects are left open, so the answer arrives but cannot be parsed. That ends as the
    // general exit code 1, not as one of the codes tied to a status.
    broken.body = R"({"source": {"name": "halvo", "id": 4711)";
    test_hub::Override refused;
    refused.status = 401;
    refused.body = R"({"error":"invalid API key"})";
    // Exit codes by cause: 4 for a plan that does not exist, 1 for an unreadable answer, 3 for a
    // refused key, 2 for an argument that is no flight at all.
    const Case cases[] = {
        {"no OFP", std::nullopt, {"flight", "00000000-0000-4000-8000-000000000000"}, 4, "API returned 404"},
        {"broken answer", broken, {"flight", kFlight4711}, 1, "parsing API response"},
        {"refused key", refused, {"flight", kFlight4711}, 3, "401"},
        {"not a flight", std::nullopt, {"flight", "ZZ123"}, 2, "neither a flight UUID nor a HALVO flight number"},
    };
    for (const auto& c : cases) {
        // Without this, the override of one case would also answer the next case that sets none.
        hub_->clear_overrides();
        if (c.ofp) hub_->set_override("GET", "/v1/flights/{id}/ofp", *c.ofp);
        const auto r = run(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.name << "\n" << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.err_part)) << c.name;
        EXPECT_THAT(r.out, IsEmpty()) << c.name;
    }
    // Has to come last, since the cases above need a running hub. With nothing listening any more,
    // the command ends with exit code 5.
    hub_.stop();
    const auto down = run({"flight", kFlight4711});
    EXPECT_EQ(down.exit_code, 5) << down.err;
}

// An error answer whose gzip body is cut short keeps what its status means, and says that its
// body could not be read: a flight the hub does not hold is no older hub, and a look-up that
// finds no such number still reads the plan from HALVO.
TEST_F(FlightCommand, AnErrorAnswerWhoseBodyCannotBeReadKeepsItsStatus) {
    using test_hub::cut_gzip_answer;
    // The end of the error line in each case below. It takes the place of the hub's own message,
    // which sat in the body that was cut short.
    const std::string unread =
        ": its body could not be read: transfer closed before the end of the gzip-encoded body\n";
    struct Case {
        std::string name;
        test_hub::Override ofp;
        int exit_code;
        std::string err;
    };
    // The exit code follows the status alone: 4 for 404, 3 for 401, and 7 for both 429 and 500.
    // The flag at the end selects the unsized form of the answer, so a cut body is tried in both
    // forms.
    const Case cases[] = {
        {"404", cut_gzip_answer(404, R"({"error":"no OFP for this flight"})", false), 4,
         "error: API returned 404 Not Found" + unread},
        {"404 unsized", cut_gzip_answer(404, R"({"error":"no OFP for this flight"})", true), 4,
         "error: API returned 404 Not Found" + unread},
        {"500", cut_gzip_answer(500, R"({"error":"database busy"})", false), 7,
         "error: API returned 500 Internal Server Error" + unread},
        {"429", cut_gzip_answer(429, R"({"error":"slow down"})", true), 7,
         "error: API returned 429 Too Many Requests" + unread},
        {"401", cut_gzip_answer(401, R"({"error":"invalid API key"})", false), 3,
         "error: API returned 401 Unauthorized" + unread},
    };
    for (const auto& c : cases) {
        hub_->clear_overrides();
        hub_->set_override("GET", "/v1/flights/{id}/ofp", c.ofp);
        // The hub does not hold this flight, but the override answers first, so the status comes
        // from the case and not from the missing flight.
        const auto r = run({"flight", "00000000-0000-4000-8000-000000000000"});
        EXPECT_EQ(r.exit_code, c.exit_code) << c.name << "\n" << r.err;
        EXPECT_EQ(r.err, c.err) << c.name;
        EXPECT_THAT(r.out, IsEmpty()) << c.name;
    }

    hub_->clear_overrides();
    // Cuts only the look-up's answer; the plan itself is served normally. The status 404 is enough
    // to turn to HALVO, so note, output and exit code match those of an intact 404 for the same
    // number.
    hub_->set_override("GET", "/v1/sources/halvo/flights/4799",
                       cut_gzip_answer(404, R"({"error":"HALVO flight not found"})", false));
    const auto r = run({"flight", "4799"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "HALVO flight 4799 is not among the hub's flights; reading its OFP from HALVO.\n");
    test::expect_golden("commands/flight", "flight_4799.txt", r.out);
}

TEST_F(FlightCommand, ClosedPipeIsNoCrash) {
    test::RunOptions options;
    options.env = hub_.kelvra_env();
    options.env.emplace_back("KELVRA_BIN", test::kelvra_binary().string());
    options.home = home_.path();
    // true exits without reading, so the command may find its pipe closed at any point of its
    // output. The pipeline's own status would be that of true, which is why PIPESTATUS[0] is
    // echoed: it holds the command's status, and death by SIGPIPE would print 141.
    const auto r = test::run_program(
        "bash", {"-c", std::string("\"$KELVRA_BIN\" flight ") + kFlight4711 + " --detail | true; "
                       "echo \"${PIPESTATUS[0]}\""},
        options);
    EXPECT_EQ(r.out, "0\n") << r.err;
}

}  // namespace
}  // namespace kelvra::test
