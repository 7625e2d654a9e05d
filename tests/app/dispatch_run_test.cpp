// The dispatcher's gates through the real binary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/process_runner.hpp"
#include "support/temp_dir.hpp"

namespace kelvra {
namespace {

using ::testing::HasSubstr;
using test::RunOptions;
using test::run_kelvra;

constexpr const char* kAdminWarning =
    "warning: --admin-secret is visible in process listings (ps aux) and shell history.\n"
    "         Set KELVRA_ADMIN_SECRET in .env instead.\n";

TEST(DispatchRun, GatesOfEachRoute) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> env;
        int exit_code;
        std::string err_part;
    };
    const Case cases[] = {
        {{"flights", "--from", "2026-05-01", "--to", "2026-05-02"}, {}, 3, "No API key configured"},
        {{"events", "--follow"}, {}, 3, "No API key configured"},
        // Only an absent key is refused; an empty one passes the gate.
        {{"search", "ZZ1"}, {{"KELVRA_API_KEY", ""}}, 5, "error: connecting to http://localhost:3000/v1/"},
        {{"profile", "whoami"}, {}, 1, "No active profile"},
        // setup demands the admin secret itself, before it asks anything.
        {{"setup"}, {}, 3, "error: Admin secret is not set."},
        {{"mcp", "--print-config", "--profile", "x"}, {}, 2, "no profile named 'x'"},
        {{"mcp"}, {}, 3, "No API key configured"},
        {{"admin", "list"}, {{"KELVRA_API_KEY", "k"}}, 3,
         "error: Admin secret is not set. Pass --admin-secret or set KELVRA_ADMIN_SECRET in .env\n"},
        // Past the gate: the default hub, where nothing listens.
        {{"admin", "list"}, {{"KELVRA_ADMIN_SECRET", "s"}}, 5, "error: connecting to http://localhost:3000/v1/admin/"},
        {{"admin", "--admin-secret", "s", "list"}, {}, 5, std::string(kAdminWarning) + "error: connecting to"},
    };
    for (const auto& c : cases) {
        test::TempDir work;
        RunOptions options;
        options.working_dir = work.path();
        options.env = c.env;
        const auto run = run_kelvra(c.args, options);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.args[0] << "\n" << run.err;
        EXPECT_THAT(run.err, HasSubstr(c.err_part)) << c.args[0];
    }
}

}  // namespace
}  // namespace kelvra
