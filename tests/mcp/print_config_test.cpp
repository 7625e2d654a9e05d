// `mcp --print-config`: the profile alone decides the hub and key; the scope warning goes to
// the log, the entry to the output.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/failure.hpp"
#include "core/program_name.hpp"
#include "mcp/client_config.hpp"
#include "mcp/print_config.hpp"
#include "support/hub_runner.hpp"
#include "support/temp_dir.hpp"

namespace kelvra::mcp {
namespace {

class PrintConfig : public ::testing::Test {
protected:
    PrintConfig() { set_program_name("kelvra"); }

    // Turns the outcome into one comparable text: ok, or the failure's kind as a number with its
    // message. Other exception types pass through and fail the test. Output and log lines are
    // appended to out_ and log_, so a second run in the same test adds to the first.
    std::string run(std::optional<std::string> profile, std::optional<std::string> client = std::nullopt) {
        try {
            print_mcp_config(
                profile, client, store_file(), [&](std::string_view text) { out_ += text; },
                [&](std::string_view line) { log_.emplace_back(line); });
            return "ok";
        } catch (const Failure& f) {
            return "exit " + std::to_string(static_cast<int>(f.kind())) + ": " + f.message();
        }
    }
    std::filesystem::path store_file() const { return home_.path() / "profiles.toml"; }
    // Opening the stream empties the file, so a call replaces the whole store and leaves one
    // profile. The values are written into the TOML strings unescaped and must not contain quotes
    // or backslashes.
    void save_profile(const std::string& name, const std::string& url, const std::string& key) {
        std::ofstream(store_file()) << "[profiles." << name << "]\napi_key = \"" << key << "\"\nbase_url = \"" << url
                                    << "\"\n";
    }

    test::RunningHub hub_;
    test::TempDir home_;
    std::string out_;
    std::vector<std::string> log_;
};

TEST_F(PrintConfig, NeedsAProfileBeforeReadingAnything) {
    // The store is not valid TOML, so reading it before the check for a profile would produce a
    // different message.
    std::ofstream(store_file()) << "broken = [";
    EXPECT_EQ(run(std::nullopt),
              "exit 2: --print-config needs --profile NAME: without it the assistant would follow whichever profile "
              "is active in the terminal. Give it a profile of its own, with a key that has only the read scope");
    save_profile("demo", hub_.url(), hub_.tenant_key());
    EXPECT_EQ(run("other"), "exit 2: no profile named 'other' (saved profiles: demo)");
    EXPECT_TRUE(out_.empty());
    // Neither the missing nor the unknown profile gets as far as a request.
    EXPECT_EQ(hub_->requests().size(), 0u);
}

TEST_F(PrintConfig, ChecksTheProfilesKeyOnItsHubThenPrints) {
    save_profile("demo", hub_.url(), hub_.tenant_key());
    EXPECT_EQ(run("demo", "claude-code"), "ok");
    EXPECT_EQ(out_, claude_code_command(executable_path(), "demo") + "\n");
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].rfind("kelvra mcp: warning: the key of profile 'demo' has the write and webhooks scope "
                            "as well as read.",
                            0),
              0u)
        << log_[0];
    const auto sent = hub_->requests().all();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method + " " + sent[0].path, "GET /v1/tenant");
    // The bearer value shows that the key saved in the profile is the one being checked.
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + hub_.tenant_key());
}

TEST_F(PrintConfig, AnUnreachableHubStaysSilent) {
    // The address is taken while the hub still runs; after stop the profile points to a port where
    // it no longer answers.
    const std::string url = hub_.url();
    hub_.stop();
    save_profile("demo", url, "kv_x");
    // The scope check is only advice: when it cannot be made, the entry is printed all the same
    // and nothing is logged.
    EXPECT_EQ(run("demo", "claude-desktop"), "ok");
    EXPECT_EQ(out_, desktop_config_json(executable_path(), "demo") + "\n");
    EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace kelvra::mcp
