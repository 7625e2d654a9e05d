// The server's start in-process: which hub and key it serves, and the key-scope check's job.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "mcp/server.hpp"
#include "support/hub_runner.hpp"

namespace kelvra::mcp {
namespace {

// Runs serve_stdio in this process against a live hub, with MemoryIo in place of the real streams.
// context() hands it the hub's URL and tenant key, and each test puts its own function in
// start_scope_check to watch or break the start of the key check.
class ServeStdio : public ::testing::Test {
protected:
    RunContext context() const {
        RunContext run;
        run.hub_url = hub_.url();
        run.api_key = hub_.tenant_key();
        return run;
    }
    test::RunningHub hub_;
};

TEST_F(ServeStdio, TheCheckGetsAClientOfItsOwnAndTheLabel) {
    MemoryIo io("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\"}\n");
    std::vector<std::string> labels;
    ServeOptions options;
    options.start_scope_check = [&](ScopeCheck job) {
        // The label and URL are read before job is moved into the check on the next line.
        labels.push_back(job.label + " " + job.hub.base_url() + (job.verbose ? " verbose" : ""));
        check_key_scopes(std::move(job));  // in line, so the test outlives it
    };
    serve_stdio(context(), std::nullopt, true, io, options);
    // A single entry also shows that the hook ran once.
    EXPECT_EQ(labels, std::vector<std::string>{"the active profile " + hub_.url() + " verbose"});
    EXPECT_EQ(io.stdout_text, "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{}}\n");
    EXPECT_THAT(io.stderr_text, ::testing::HasSubstr("kelvra mcp: warning: the key of the active profile has the "
                                                     "write and webhooks scope as well as read."));
}

TEST_F(ServeStdio, AThreadThatCannotStartIsOnlyLogged) {
    for (bool verbose : {false, true}) {
        MemoryIo io("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\"}\n");
        ServeOptions options;
        options.start_scope_check = [](ScopeCheck) {
            throw std::system_error(EAGAIN, std::generic_category());
        };
        serve_stdio(context(), std::nullopt, verbose, io, options);
        EXPECT_EQ(io.stdout_text, "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{}}\n");
        // Tied to the flag both ways: the line must be there when verbose and absent when not.
        EXPECT_EQ(io.stderr_text.find("kelvra mcp: could not check the key's scopes: Resource temporarily unavailable\n") !=
                      std::string::npos,
                  verbose);
    }
    // Ping asks the hub nothing and the check never ran, so neither run leaves a request.
    EXPECT_EQ(hub_->requests().size(), 0u);
}

}  // namespace
}  // namespace kelvra::mcp
