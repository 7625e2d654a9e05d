// `notes` through the real binary: what it prints and what the hub is sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/ops_command_run.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;

TEST_F(OpsCommands, NotesListAndAdd) {
    auto r = run({"notes", "list", "4711"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/notes", "notes_4711.txt", r.out);
    EXPECT_EQ(run({"notes", "list", "4712"}).out, "No handover notes for HALVO flight 4712.\n");
    EXPECT_EQ(run({"--json", "notes", "list", "4712"}).out, "[]\n");

    // The command names the flight by number, while the POST is looked up under kFlight4711; a
    // note sent to another path would leave last_body at "(none)".
    const std::string notes_path = std::string("/v1/flights/") + kFlight4711 + "/notes";
    // No --author follows, so the active profile's name goes out as the author.
    write_profiles("active = \"ops-day\"\n[profiles.ops-day]\napi_key = \"k\"\nbase_url = \"http://x\"\n");
    r = run({"notes", "add", "4711", "Fuel checked."});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Note added to HALVO flight 4711.\n");
    EXPECT_EQ(last_body("POST", notes_path), R"({"author":"ops-day","body":"Fuel checked."})");

    // Without an `active` key the author member is left out of the body, not sent as null.
    write_profiles("[profiles.ops-day]\napi_key = \"k\"\nbase_url = \"http://x\"\n");
    r = run({"--json", "notes", "add", kFlight4711, "Two\nlines"});
    EXPECT_EQ(last_body("POST", notes_path), R"({"body":"Two\nlines"})");
    // This is the record the hub answered with, which is why its body differs from the text just
    // sent.
    EXPECT_THAT(r.out, HasSubstr("\"author\": \"ops desk\",\n  \"body\": \"Fuel figures checked with the crew.\""));

    // An unknown flight ends before any note call.
    hub_->requests().clear();
    r = run({"notes", "add", "4799", "x"});
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_THAT(r.err, HasSubstr("HALVO flight 4799 is not among the hub's flights"));
    // Needs the list cleared beforehand: the POSTs made earlier in this test have /notes in their
    // paths too.
    for (const auto& sent : hub_->requests().all()) EXPECT_EQ(sent.path.find("/notes"), std::string::npos);
    EXPECT_EQ(run({"notes", "list", "4799"}).exit_code, 4);
    // No profile is active at this point, so "me" can come only from the option.
    EXPECT_EQ(run({"notes", "add", "4711", "x", "--author", "me"}).exit_code, 0);
    EXPECT_EQ(last_body("POST", notes_path), R"({"author":"me","body":"x"})");
}

}  // namespace
}  // namespace kelvra::test
