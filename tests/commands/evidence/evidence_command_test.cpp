// `evidence` through the real binary against the stand-in hub.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands/command_run.hpp"

namespace kelvra::test {
namespace {

namespace fs = std::filesystem;

// Runs the evidence commands through the binary and checks listing, chain verification, holds and
// exports, with the files they leave in the test's HOME. Hub replies are either its own samples, a
// fixture file or a page built in the test. Tests that need a redirect, a pipe or a process limit
// start kelvra from bash instead of directly. Exported files are read back as raw bytes, since
// their exact content is what several tests compare.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class EvidenceCommand : public CommandRun {
protected:
    // One answer of the sample fixtures, for a route that should give it instead of its own.
    void answer_with_fixture(const std::string& method, const std::string& path, const std::string& fixture,
                             int times = 0) {
        // A reply with times set to 1 serves one request, and then the one set earlier for the
        // same route applies again. The paging test below depends on this.
        test_hub::Override answer;
        answer.body = file_text(fs::path(test::sample_fixtures_dir()) / fixture);
        answer.times = times;
        hub_->set_override(method, path, answer);
    }

    // kelvra started by bash, after `setup` (shell commands) ran in the same process.
    test::RunResult run_in_shell(const std::string& setup, const std::string& kelvra_args) {
        test::RunOptions options;
        options.env = hub_.kelvra_env();
        options.env.emplace_back("KELVRA_BIN", test::kelvra_binary().string());
        options.home = home_.path();
        options.working_dir = home_.path();
        // Because of exec, kelvra takes over the shell's process, so limits and ignored signals
        // from the setup apply to it and the exit code is its own. The arguments are parsed by
        // bash, which lets callers append redirects but means that special characters need
        // quoting.
        return test::run_program("bash", {"-c", setup + "; exec \"$KELVRA_BIN\" " + kelvra_args}, options);
    }
};

TEST_F(EvidenceCommand, ListVerifyHold) {
    auto r = run({"evidence", "list", "--flight", kFlight4711});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/evidence", "evidence_list_4711.txt", r.out);
    // Without options the list starts at 0 and asks for 100 links; both values are sent
    // explicitly.
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/evidence").back().query,
              std::string("since=0&limit=100&canonical_id=") + kFlight4711);

    // The value is joined with an equals sign, so that -1 can't be taken for another option.
    r = run({"evidence", "list", "--since=-1"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("--since must be 0 or greater, got -1"), std::string::npos) << r.err;
    // 501 is one above the page size of 500 that other tests here use with success.
    r = run({"evidence", "list", "--all", "--limit", "501"});
    EXPECT_EQ(r.exit_code, 2);

    r = run({"evidence", "verify"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Evidence chain: OK  (3 links, head at 3)\n");

    r = run({"evidence", "hold", "4716"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Flight 8d4f1a26-5e3b-4a7c-b9f8-6e2d4c1a7f68: on hold since 2026-06-15 10:02Z by Mara Lindqvist\n"
                     "  reason: diversion inquiry\n");
    r = run({"evidence", "release", "4711"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, std::string("Flight ") + kFlight4711 + ": not on hold; your retention applies to it.\n");
}

// The window goes out with a zone, as the hub needs it; a time that has one keeps it.
TEST_F(EvidenceCommand, ListWindowTimesCarryAZone) {
    const auto r = run({"evidence", "list", "--from", "2026-01-01T00:00:00", "--to", "2026-01-31T23:59:59+01:00"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/evidence").back().query,
              "since=0&limit=100&from=2026-01-01T00%3A00%3A00Z&to=2026-01-31T23%3A59%3A59%2B01%3A00");
}

// An export archives the hub's own bytes of each link's data: member order, number
// spelling and escapes as received.
TEST_F(EvidenceCommand, ExportKeepsTheDataAsReceived) {
    // Spellings that a parse and rewrite would usually alter: 1.50, 1e3, -0.0 and 2E-1, an escaped
    // é, an escaped slash, and members out of alphabetical order.
    const std::string data = R"({"z":1.50,"a":1e3,"m":{"y":-0.0,"b":[2E-1]},"t":"caf\u00e9 a\/b"})";
    test_hub::Override page;
    // There is a space between the data name and its value here, but the export is expected
    // without it. The value's own bytes are kept, not the white space around it.
    page.body = R"({"events":[{"seq":1,"at":"2026-06-15T05:31:07Z","type":"flight.released",)"
                R"("canonical_id":")" + std::string(kFlight4711) + R"(","halvo_id":4711,"subject_id":null,)"
                R"("actor_key_id":null,"actor_label":"halvo sync","claimed_name":null,"data": )" + data +
                R"(,"prev_hash":"00","hash":"11","redacted_at":null}],"next_since":1,"has_more":false,"head":null})";
    hub_->set_override("GET", "/v1/evidence", page);
    const auto r = run({"evidence", "export", "--flight", kFlight4711, "--out", "4711.jsonl"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string archived = file_text(home_.path() / "4711.jsonl");
    EXPECT_NE(archived.find(R"("data":)" + data + ",\"prev_hash\""), std::string::npos) << archived;
}

TEST_F(EvidenceCommand, ExportToAFile) {
    auto r = run({"evidence", "export", "--flight", kFlight4711, "--out", "4711.jsonl"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The export went to a file, so stdout stays empty and the report line is on stderr.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("wrote 3 links of flight ") + kFlight4711 + " to 4711.jsonl\n");
}

// An export into one of the program's own standard streams holds the export alone: its
// "wrote" line goes to the other stream.
TEST_F(EvidenceCommand, ExportIntoAStandardStreamHoldsTheExportAlone) {
    // The closing line's time differs from run to run.
    const auto timeless = [](std::string text) {
        // Cuts from the exported_at name up to the next comma, so two exports made at different
        // moments can be compared. Text without that member is returned unchanged.
        const auto at = text.find("\"exported_at\"");
        if (at != std::string::npos) text.erase(at, text.find(',', at) - at);
        return text;
    };
    // An ordinary file export is the reference that the stream exports below must equal.
    ASSERT_EQ(run({"evidence", "export", "--flight", kFlight4711, "--out", "4711.jsonl"}).exit_code, 0);
    const std::string exported = timeless(file_text(home_.path() / "4711.jsonl"));
    const std::string wrote = std::string("wrote 3 links of flight ") + kFlight4711 + " to ";
    // When stdout receives the export, the report goes to stderr, and the other way round.
    // /dev/fd/2 names stderr by its number, so matching the path /dev/stderr alone would not be
    // enough.
    const struct {
        std::string out, redirect;
        bool reported_on_stdout;
    } cases[] = {
        {"/dev/stdout", "> stream.jsonl", false},
        {"/dev/stderr", "2> stream.jsonl", true},
        {"/dev/fd/2", "2> stream.jsonl", true},
    };
    for (const auto& c : cases) {
        const auto r = run_in_shell("true", std::string("evidence export --flight ") + kFlight4711 + " --out " +
                                                c.out + " " + c.redirect);
        EXPECT_EQ(r.exit_code, 0) << c.out << "\n" << r.err;
        // The redirect truncates stream.jsonl on each run, so the file holds the current case
        // alone. A report line mixed into it would make the comparison fail.
        EXPECT_EQ(timeless(file_text(home_.path() / "stream.jsonl")), exported) << c.out;
        EXPECT_EQ(c.reported_on_stdout ? r.out : r.err, wrote + c.out + "\n") << c.out;
    }
}

// A reader that stops after one line: the rest of the page finds the pipe closed, and that is
// the reader's choice, not an error.
TEST_F(EvidenceCommand, ListIntoAReaderThatStopsEarly) {
    std::string events;
    const std::string label(300, 'x');  // long lines: more than a pipe holds
    // 500 links with a label of 300 characters each make at least 150,000 bytes, so kelvra is
    // still writing when head has left.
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
    test::RunOptions options;
    options.env = hub_.kelvra_env();
    options.env.emplace_back("KELVRA_BIN", test::kelvra_binary().string());
    options.home = home_.path();
    // With pipefail a failure of kelvra becomes the result of the pipeline; otherwise the 0 from
    // head would hide it.
    const auto r = test::run_program(
        "bash", {"-c", "set -o pipefail; \"$KELVRA_BIN\" evidence list --limit 500 | head -n 1"}, options);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

TEST_F(EvidenceCommand, AllStopsWhenTheCursorDoesNotGrow) {
    // This reply claims that more follows but repeats cursor 1, so a loop trusting has_more alone
    // would never end.
    test_hub::Override stuck;
    stuck.body = R"({"events":[],"next_since":1,"has_more":true,"head":null})";
    hub_->set_override("GET", "/v1/evidence", stuck);
    // Set after the stuck reply and good for one request: the first page comes from the fixture,
    // and the second request falls back to the stuck one.
    answer_with_fixture("GET", "/v1/evidence", "evidence/4711-page1.json", 1);

    const auto r = run({"evidence", "list", "--all", "--flight", kFlight4711});
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("the hub says more evidence follows link 1 but points back to link 1; stopped paging"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "     1  2026-06-15 05:31:07  flight.released           halvo sync  \n")
        << "the link of the first page stays printed";
    const auto sent = hub_->requests().matching("GET", "/v1/evidence");
    // Two requests prove that paging stopped at the first cursor that did not grow. The second
    // asks from 1 with a page size of 500, the size used with --all instead of the usual 100.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].query, std::string("since=1&limit=500&canonical_id=") + kFlight4711);
}

TEST_F(EvidenceCommand, VerifyWithEachKindOfAnchorAnswer) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // kelvra reads it.
    std::ofstream(home_.path() / "anchors.txt") << "anchor 1 2 abc\n";
    struct Case {
        const char* fixture;
        const char* golden;
        int exit_code;
        const char* message;
    };
    // Anchors that don't match give exit code 8, apart from the 1 of other failures, and the
    // report is still printed to stdout. A null message means that stderr must be empty.
    for (const Case& c : {Case{"evidence/anchors-ok.json", "evidence_verify_anchors_ok.txt", 0, nullptr},
                          Case{"evidence/anchors-others.json", "evidence_verify_anchors_others.txt", 8,
                               "the anchors do not match the evidence chain"},
                          Case{"evidence/anchors-failed.json", "evidence_verify_anchors_failed.txt", 8,
                               "the anchors do not match the evidence chain"}}) {
        SCOPED_TRACE(c.fixture);
        answer_with_fixture("POST", "/v1/evidence/anchors/check", c.fixture);
        const auto r = run({"evidence", "verify", "--anchors", "anchors.txt"});
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        if (c.message)
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        else
            EXPECT_EQ(r.err, "");
        test::expect_golden("commands/evidence", c.golden, r.out);
        // The file's text is sent as one JSON string, its final line break included as an escape.
        EXPECT_EQ(hub_->requests().matching("POST", "/v1/evidence/anchors/check").back().body,
                  R"({"anchors":"anchor 1 2 abc\n"})");
    }
}

// Root writes through any file mode, so the write is made to fail by the file-size limit.
TEST_F(EvidenceCommand, AFailedExportWriteKeepsTheEarlierFile) {
    fs::create_directory(home_.path() / "exports");
    const auto path = home_.path() / "exports" / "4711.jsonl";
    std::ofstream(path) << "the earlier export\n";

    // A write past the file-size limit normally kills the process with SIGXFSZ. An ignored signal
    // stays ignored across exec, so the write returns an error that kelvra can report. The limit
    // must be smaller than the export for this to happen.
    const auto r = run_in_shell("trap '' XFSZ; ulimit -f 1",
                                std::string("evidence export --flight ") + kFlight4711 + " --out exports/4711.jsonl");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("writing exports/4711.jsonl: File too large"), std::string::npos) << r.err;
    // No success line may appear after a failed write.
    EXPECT_EQ(r.err.find("wrote "), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // The old content must survive in full, so the target can't be truncated before the new export
    // is completely written.
    EXPECT_EQ(file_text(path), "the earlier export\n");
    std::vector<std::string> names;
    // Listing the directory catches a partly written temporary file, which reading the target
    // alone would miss. The export has a directory of its own so that other files in HOME can't
    // disturb the list.
    for (const auto& entry : fs::directory_iterator(home_.path() / "exports"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"4711.jsonl"}) << "no stray file";
}

}  // namespace
}  // namespace kelvra::test
