// `evidence` through the real binary against the stand-in hub.
#include <algorithm>

#include "commands/command_run.hpp"

namespace kelvra::test {
namespace {

class EvidenceCommand : public CommandRun {};

TEST_F(EvidenceCommand, ListVerifyHold) {
    auto r = run({"evidence", "list", "--flight", kFlight4711});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    expect_golden("evidence_list_4711.txt", r.out);
    // The flight goes out as canonical_id, after the default since and limit.
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/evidence").back().query,
              std::string("since=0&limit=100&canonical_id=") + kFlight4711);

    // The equals sign keeps -1 attached to its option, so the value reaches the range check and is
    // not taken for an option itself.
    r = run({"evidence", "list", "--since=-1"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("--since must be 0 or greater, got -1"), std::string::npos) << r.err;
    r = run({"evidence", "list", "--all", "--limit", "501"});
    EXPECT_EQ(r.exit_code, 2);

    r = run({"evidence", "verify"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Evidence chain: OK  (3 links, head at 3)\n");

    // Without a reason the command only shows the hold that the hub already has for this flight.
    r = run({"evidence", "hold", "4716"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Flight 8d4f1a26-5e3b-4a7c-b9f8-6e2d4c1a7f68: on hold since 2026-06-15 10:02Z by Mara Lindqvist\n"
                     "  reason: diversion inquiry\n");
    r = run({"evidence", "release", "4711"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, std::string("Flight ") + kFlight4711 + ": not on hold; your retention applies to it.\n");
}

TEST_F(EvidenceCommand, ExportToAFile) {
    auto r = run({"evidence", "export", "--flight", kFlight4711, "--out", "4711.jsonl"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Standard output stays empty when a file is named; the summary goes to standard error.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("wrote 3 links of flight ") + kFlight4711 + " to 4711.jsonl\n");
}

// A reader that stops after one line: the rest of the page finds the pipe closed, and that is
// the reader's choice, not an error.
TEST_F(EvidenceCommand, ListIntoAReaderThatStopsEarly) {
    std::string events;
    const std::string label(300, 'x');  // long lines: more than a pipe holds
    // With a label of 300 characters, 500 events come to more than 150,000 bytes, well above the
    // 64 KiB a Linux pipe usually holds. The command is therefore still writing when head has
    // taken its line and left.
    for (int seq = 1; seq <= 500; ++seq) {
        if (seq > 1) events += ',';
        events += R"({"seq":)" + std::to_string(seq) +
                  R"(,"at":"2026-06-15T05:31:07Z","type":"flight.released","canonical_id":null,"halvo_id":null,)"
                  R"("subject_id":null,"actor_key_id":null,"actor_label":")" + label + R"(","claimed_name":null,)"
                  R"("data":{"plan_status":"released"},"prev_hash":"00","hash":"11","redacted_at":null})";
    }
    test_hub::Override page;
    page.body = R"({"events":[)" + events + R"(],"next_since":500,"has_more":false,"head":null})";
    hub_->set_override("GET", "/v1/evidence", page);
    testing::RunOptions options;
    options.env = hub_.kelvra_env();
    options.env.emplace_back("KELVRA_BIN", testing::kelvra_binary().string());
    options.home = home_.path();
    // With pipefail the pipeline reports a failure of the command even though head succeeds. A
    // process killed by SIGPIPE would show up here as 141.
    const auto r = testing::run_program(
        "bash", {"-c", "set -o pipefail; \"$KELVRA_BIN\" evidence list --limit 500 | head -n 1"}, options);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

}  // namespace
}  // namespace kelvra::test
