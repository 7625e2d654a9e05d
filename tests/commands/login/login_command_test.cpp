// `login`: the hub's connection to each of the tenant's sources.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/command_run.hpp"
#include "support/url_credentials.hpp"

namespace kelvra::test {
namespace {

using ::testing::IsEmpty;

// Runs `login` against the test hub and checks its text, its JSON, its error line and its exit
// code. Each case first replaces hub answers through answer(), then calls run(), because an
// override affects only the requests that come after it and stays in place for later runs of the
// same test. The command asks for the source list and then for the connection of each source, so a
// case usually needs an answer for both paths.
class LoginCommand : public CommandRun {
protected:
    void answer(const std::string& path, int status, const std::string& body) {
        test_hub::Override o;
        o.status = status;
        o.body = body;
        hub_->set_override("GET", path, o);
    }
};

TEST_F(LoginCommand, OneLinePerSourceOrTheJsonArray) {
    const auto text = run({"login"});
    EXPECT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out, "halvo  connected   2026-06-15 06:00 UTC\ntirna  not applicable (imported packages)\n");
    const auto json = run({"--json", "login"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    test::expect_golden("commands/login", "login.json", json.out);

    // An empty list is a success with its own sentence in text mode, while JSON mode still prints
    // a valid empty array.
    answer("/v1/sources", 200, R"({"sources":[]})");
    EXPECT_EQ(run({"login"}).out, "the tenant has no sources\n");
    EXPECT_EQ(run({"--json", "login"}).out, "[]\n");
}

TEST_F(LoginCommand, FailedSourcesFailTheCommandAfterPrinting) {
    answer("/v1/sources", 200, R"({"sources":[{"name":"halvo"},{"name":"tirna"},{"name":"x"}]})");
    answer("/v1/sources/halvo/connection", 200, R"({"source":"halvo","state":"failed","error":"login refused"})");
    answer("/v1/sources/tirna/connection", 200, R"({"source":"tirna","state":"failed","error":"timed out"})");
    // An unknown state is not a failure: x gets its line in the output but is missing from the
    // error's list of unreachable sources. Its name is also padded to the width of the longest
    // one, five characters, plus two blanks.
    answer("/v1/sources/x/connection", 200, R"({"source":"x","state":"unknown"})");
    const auto r = run({"login"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "halvo  failed: login refused\ntirna  failed: timed out\nx      unknown state\n");
    EXPECT_EQ(r.err, "error: the hub cannot reach: halvo, tirna\n");

    // A failed connection whose source the hub left empty still fails the command.
    answer("/v1/sources", 200, R"({"sources":[{"name":"halvo"}]})");
    // The error line takes its names from the connection answers, so an empty name leaves the list
    // blank. The exit code must therefore depend on the failed state and not on whether any names
    // were collected.
    answer("/v1/sources/halvo/connection", 200, R"({"source":"","state":"failed","error":"login refused"})");
    const auto nameless = run({"login"});
    EXPECT_EQ(nameless.exit_code, 1) << nameless.out;
    EXPECT_EQ(nameless.err, "error: the hub cannot reach: \n");
}

// A hub URL with credentials, whatever the password holds: the error names it with "***"
// where they were, and nothing of them.
TEST_F(LoginCommand, AFailedConnectionShowsCredentialsAsAMark) {
    // Nothing is expected to listen on this loopback port, so the connection fails at once and the
    // error has to name the URL.
    const std::string closed = "http://127.0.0.1:1";
    for (const auto password : kUrlPasswords) {
        const auto r = run({"login"}, {{"KELVRA_HUB_URL", with_credentials(closed, password)}});
        EXPECT_NE(r.exit_code, 0) << password;
        EXPECT_THAT(r.err, ::testing::StartsWith("error: connecting to " + shown_with_mark(closed) + "/v1/sources: "))
            << r.err;
        EXPECT_FALSE(shows_credentials(r.err)) << r.err;
    }
}

TEST_F(LoginCommand, AFailingRequestPrintsNothing) {
    // Only the second source fails here. The empty output shows that the line for halvo is held
    // back until every connection has been answered.
    answer("/v1/sources/tirna/connection", 500, R"({"error":"boom"})");
    const auto second = run({"login"});
    EXPECT_EQ(second.exit_code, 7);
    EXPECT_THAT(second.out, IsEmpty());

    // The 500 answer is still installed, so exit code 3 instead of 7 shows that the rejected key
    // decides the outcome first.
    const auto refused = run({"login"}, {{"KELVRA_API_KEY", "kv_wrong"}});
    EXPECT_EQ(refused.exit_code, 3);
    EXPECT_THAT(refused.out, IsEmpty());
}

}  // namespace
}  // namespace kelvra::test
