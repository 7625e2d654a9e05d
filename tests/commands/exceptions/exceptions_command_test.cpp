// `exceptions` through the real binary: what it prints and what the hub is sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/ops_command_run.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;

// Runs the exceptions subcommands through the real binary and checks both sides: what is printed
// and which query or body the hub received. The list test moves from the hub's normal answer to an
// empty one. The acknowledgement test rewrites the profile store between runs, because the name
// sent to the hub depends on it, so its steps must stay in order.
TEST_F(OpsCommands, ExceptionsListTableEmptyAndJson) {
    const auto r = run({"exceptions", "list"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // By default only unacknowledged exceptions are asked for, first page, 50 rows.
    EXPECT_EQ(last_query("/v1/dispatch/exceptions"), "unacknowledged=true&page=1&per_page=50");
    test::expect_golden("commands/exceptions", "exceptions_list.txt", r.out);

    EXPECT_EQ(run({"exceptions", "list", "--all", "--page", "2", "--per-page", "7"}).exit_code, 0);
    EXPECT_EQ(last_query("/v1/dispatch/exceptions"), "unacknowledged=false&page=2&per_page=7");

    // Stays in force for the three runs below, which differ only in their options. The JSON form
    // keeps the empty list and the pagination where the text form prints one sentence.
    answer("GET", "/v1/dispatch/exceptions", 200,
           R"({"exceptions":[],"pagination":{"page":1,"per_page":50,"total":0,"total_pages":0}})");
    EXPECT_EQ(run({"exceptions", "list"}).out, "No exceptions (unacknowledged).\n");
    EXPECT_EQ(run({"exceptions", "list", "--all"}).out, "No exceptions.\n");
    EXPECT_EQ(run({"--json", "exceptions", "list"}).out,
              "{\n  \"exceptions\": [],\n  \"pagination\": {\n    \"page\": 1,\n    \"per_page\": 50,\n"
              "    \"total\": 0,\n    \"total_pages\": 0\n  }\n}\n");
}

TEST_F(OpsCommands, AcknowledgingNamesWhoAskedForIt) {
    write_profiles("active = \"ops\"\n[profiles.ops]\napi_key = \"k\"\nbase_url = \"http://x\"\n");
    auto r = run({"exceptions", "ack", kException4711, "--by", "night desk"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Acknowledged notam_new exception for ZZ123 (night desk)\n");
    // The name given with --by wins over the active profile, which is "ops".
    EXPECT_EQ(last_body("POST", ack_path()), R"({"acknowledged_by":"night desk"})");

    // A broken store fails before anything is sent.
    write_profiles("active = \"ops\"\n[profiles\n");
    // Forgets the earlier acknowledgement, so the zero below counts this run alone.
    hub_->requests().clear();
    r = run({"exceptions", "ack", kException4711});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("error: parsing "));
    EXPECT_EQ(hub_->requests().size(), 0u);

    write_profiles("active = \"ops\"\n[profiles.ops]\napi_key = \"k\"\nbase_url = \"http://x\"\n");
    EXPECT_EQ(run({"exceptions", "ack", kException4711}).exit_code, 0);
    // Without --by, the name of the active profile is sent.
    EXPECT_EQ(last_body("POST", ack_path()), R"({"acknowledged_by":"ops"})");

    // The profile exists but none is marked active, so there is no name to fall back on and the
    // body below carries null.
    write_profiles("[profiles.ops]\napi_key = \"k\"\nbase_url = \"http://x\"\n");
    // An answer without a flight number or a name: the label is then built from the two airports,
    // and the name becomes "unspecified".
    answer("POST", ack_path(), 200,
           R"({"id":"e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8","canonical_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13",)"
           R"("exception_type":"notam_new","severity":"warn","detail":null,"detected_at":"2026-06-15T05:12:40Z",)"
           R"("acknowledged_at":"2026-06-15T05:20:03Z","acknowledged_by":null,"flight_number":null,"dep":"EDDF",)"
           R"("dest":"LOWW","std":null,"halvo_id":null})");
    r = run({"exceptions", "ack", kException4711});
    EXPECT_EQ(r.out, "Acknowledged notam_new exception for EDDF→LOWW (unspecified)\n");
    EXPECT_EQ(last_body("POST", ack_path()), R"({"acknowledged_by":null})");

    const auto json = run({"--json", "exceptions", "ack", kException4711});
    EXPECT_THAT(json.out, HasSubstr("\"acknowledged_at\": \"2026-06-15T05:20:03Z\",\n  \"acknowledged_by\": null,"));

    // The override belongs to the path of the other exception, so this id gets the hub's own 404,
    // which ends as exit code 4.
    const auto unknown = run({"exceptions", "ack", "00000000-0000-4000-8000-000000000000", "--by", "x"});
    EXPECT_EQ(unknown.exit_code, 4);
    EXPECT_EQ(unknown.err, "error: API returned 404 Not Found: exception not found\n");
}

}  // namespace
}  // namespace kelvra::test
