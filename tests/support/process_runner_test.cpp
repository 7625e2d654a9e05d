// The harness itself: what a child sees and what comes back from it.
#include <csignal>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <httplib.h>

#include "support/hub_runner.hpp"
#include "support/process_runner.hpp"
#include "support/temp_dir.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;

std::set<std::string> lines(const std::string& text) {
    std::set<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) found.insert(line);
    return found;
}

TEST(ProcessRunner, CapturesBothStreamsAndTheExitCode) {
    auto result = run_program("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(result.out, "out\n");
    EXPECT_EQ(result.err, "err\n");
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_FALSE(result.timed_out);
}

TEST(ProcessRunner, FeedsStandardInputWhileBothPipesFill) {
    // More than a pipe holds in each direction at once: a runner that reads one pipe at a time hangs.
    std::string input(1 << 20, 'x');
    RunOptions options;
    options.stdin_text = input;
    auto result = run_program("/bin/sh", {"-c", "head -c 300000 /dev/zero >&2; cat"}, options);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, input);
    EXPECT_EQ(result.err.size(), 300000u);
}

TEST(ProcessRunner, WithoutInputTextStandardInputIsAtItsEnd) {
    auto result = run_program("/bin/sh", {"-c", "cat; echo done"});
    EXPECT_EQ(result.out, "done\n");
}

TEST(ProcessRunner, TimeLimitKillsTheWholeProcessGroup) {
    RunOptions options;
    options.time_limit = 1000ms;
    auto start = std::chrono::steady_clock::now();
    // The background sleep keeps stdout open: only killing the group ends the run.
    auto result = run_program("/bin/sh", {"-c", "echo started; sleep 30 & sleep 30"}, options);
    EXPECT_TRUE(result.timed_out);
    EXPECT_EQ(result.signal, SIGKILL);
    EXPECT_EQ(result.exit_code, -1);
    EXPECT_EQ(result.out, "started\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
}

TEST(ProcessRunner, CleanEnvironmentHoldsOnlyPathHomeAndWhatTheTestGives) {
    RunOptions options;
    options.env = {{"KELVRA_HUB_URL", "http://127.0.0.1:9"}, {"PATH", "/usr/bin:/bin"}};
    auto result = run_program("/usr/bin/env", {}, options);
    auto found = lines(result.out);
    ASSERT_EQ(found.size(), 3u) << result.out;
    EXPECT_TRUE(found.count("PATH=/usr/bin:/bin"));
    EXPECT_TRUE(found.count("KELVRA_HUB_URL=http://127.0.0.1:9"));
    std::string home;
    for (const auto& line : found) {
        if (line.starts_with("HOME=")) home = line.substr(5);
    }
    ASSERT_FALSE(home.empty());
    EXPECT_FALSE(std::filesystem::exists(home)) << "the temporary HOME outlived the run";
}

TEST(ProcessRunner, RunsInTheGivenFolderWithTheGivenHome) {
    TempDir work;
    TempDir home;
    RunOptions options;
    options.working_dir = work.path();
    options.home = home.path();
    auto result = run_program("/bin/sh", {"-c", "pwd; echo \"$HOME\"; touch \"$HOME/kept\""}, options);
    EXPECT_EQ(result.out, work.path().string() + "\n" + home.path().string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(home.path() / "kept"));
}

TEST(ProcessRunner, MissingProgramIsAnError) {
    EXPECT_THROW(run_program("/nonexistent/program", {}), std::system_error);
}

TEST(RunningHub, GivesAChildAWorkingHubConfiguration) {
    RunningHub hub;
    RunOptions options;
    options.env = hub.kelvra_env();
    auto result = run_program("/bin/sh", {"-c", "printf '%s\\n%s' \"$KELVRA_HUB_URL\" \"$KELVRA_API_KEY\""}, options);
    std::istringstream told(result.out);
    std::string url;
    std::string key;
    std::getline(told, url);
    std::getline(told, key);
    ASSERT_TRUE(url.starts_with("http://127.0.0.1:")) << result.out;

    httplib::Client client(url);
    auto res = client.Get("/v1/tenant", {{"Authorization", "Bearer " + key}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(hub->requests().size(), 1u);
}

TEST(Kelvra, PrintsItsVersionThroughTheHarness) {
    if (!std::filesystem::exists(kelvra_binary())) GTEST_SKIP() << "kelvra is not built in this tree";
    auto result = run_kelvra({"--version"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "kelvra 6.10.3\n");
}

}  // namespace
}  // namespace kelvra::test
