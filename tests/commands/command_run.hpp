#pragma once
// Runs the real kelvra against the stand-in hub, with a HOME of the test's own, and compares
// output with the golden files beside each family's tests (test::expect_golden).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/golden_file.hpp"
#include "support/hub_runner.hpp"
#include "support/process_runner.hpp"
#include "support/sample_flight.hpp"
#include "support/temp_dir.hpp"

namespace kelvra::test {

// A file of the stand-in hub's fixtures that a command's output must equal.
inline void expect_fixture_text(const std::string& fixture, const std::string& actual) {
    test::expect_golden_file(std::string(KELVRA_SOURCE_DIR) + "/tests/hub/fixtures/" + fixture, actual);
}

// A hub and a HOME for one test; `run` is kelvra with the hub's URL and key.
class CommandRun : public ::testing::Test {
protected:
    test::RunResult run(const std::vector<std::string>& args,
                           std::vector<std::pair<std::string, std::string>> env = {},
                           std::optional<std::string> stdin_text = std::nullopt) {
        auto full = hub_.kelvra_env();
        for (auto& pair : env) full.push_back(std::move(pair));
        return run_plain(args, std::move(full), std::move(stdin_text));
    }

    // Only the variables given: no hub URL, key or secret from the test.
    test::RunResult run_plain(const std::vector<std::string>& args,
                                 std::vector<std::pair<std::string, std::string>> env = {},
                                 std::optional<std::string> stdin_text = std::nullopt) {
        test::RunOptions options;
        options.env = std::move(env);
        options.home = home_.path();
        options.working_dir = home_.path();
        options.stdin_text = std::move(stdin_text);
        return test::run_kelvra(args, options);
    }

    test::RunningHub hub_;
    test::TempDir home_;
};

}  // namespace kelvra::test
