// `evidence` flows: list paging and its texts, verification, export and holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "commands/flow_fixture.hpp"
#include "support/temp_dir.hpp"

namespace kelvra::test {
namespace {

namespace fs = std::filesystem;

std::string evidence_fixture(const std::string& name) {
    std::ifstream in(std::string(KELVRA_HUB_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string read_export_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class EvidenceFlows : public FlowTest {
protected:
    // Registers the bodies last to first because the newest override answers first, so the flow
    // receives them in the order given here. The trailing 1 uses up a body after one request;
    // without it the first page would be served again and again.
    void pages(const std::vector<std::string>& bodies) {
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
            hub_.set_override("GET", "/v1/evidence", hub_answer(std::nullopt, *it, 1));
    }
    void failed_chain() {
        hub_.set_override("GET", "/v1/evidence/verify", hub_answer(std::nullopt, evidence_fixture("evidence/verify-failed.json")));
    }
    void anchors(const char* file) {
        hub_.set_override("POST", "/v1/evidence/anchors/check", hub_answer(std::nullopt, evidence_fixture(file)));
    }
    // Counts from the start of the test and not from the last step, so an exact number holds only
    // if the earlier steps sent no list request.
    std::size_t evidence_requests() { return sent("GET", "/v1/evidence").size(); }
};

TEST_F(EvidenceFlows, ListLinesAndClosingTexts) {
    list_evidence_flow(client(), false, {}, printer());
    EXPECT_EQ(out_,
              "     1  2026-06-15 05:31:07  flight.released           halvo sync  \n"
              "     2  2026-06-15 05:40:12  eff.package_built         default (\"Mara Lindqvist\")  \n"
              "     3  2026-06-15 05:44:30  note.added                default (\"ops desk\")  \n");
    // An empty request still sends both numbers: since starts at 0 and limit defaults to 100.
    EXPECT_EQ(sent("GET", "/v1/evidence").back().query, "since=0&limit=100");

    out_.clear();
    // This page reports more to come. Without the all option the flow stops after it and puts the
    // page's next_since, here 1, into the closing hint.
    pages({evidence_fixture("evidence/4711-page1.json")});
    EvidenceListRequest request;
    request.flight = *Uuid::parse(kFlight4711);
    request.from = "2026-06-15T00:00Z";
    list_evidence_flow(client(), false, request, printer());
    // Drops everything up to the first line break, which is the one printed link, and compares the
    // closing hint alone.
    EXPECT_EQ(out_.substr(out_.find('\n') + 1), "More available: continue with --since 1  (or use --all)\n");

    out_.clear();
    // No events but has_more true: the empty text wins, and no hint to continue is printed.
    pages({R"({"events":[],"next_since":0,"has_more":true})"});
    list_evidence_flow(client(), false, {}, printer());
    EXPECT_EQ(out_, "No evidence matches.\n");
    out_.clear();
    pages({R"({"events":[],"next_since":0,"has_more":false})"});
    // The second argument selects JSON output, where an empty result prints nothing at all, so a
    // consumer reading line by line sees no stray text.
    list_evidence_flow(client(), true, {}, printer());
    EXPECT_EQ(out_, "");
}

TEST_F(EvidenceFlows, ListOptionsAndPaging) {
    struct Case {
        std::int64_t since, limit;
        bool all;
        std::string failure;
    };
    // Values just outside the accepted ranges: since starts at 0, limit runs from 1 to 500. The
    // last row shows that limit is still checked when all is set, although paging then does not
    // use it.
    for (const Case& c : std::vector<Case>{{-1, 100, false, "exit 2: --since must be 0 or greater, got -1"},
                                           {0, 0, false, "exit 2: --limit must be between 1 and 500, got 0"},
                                           {0, 501, true, "exit 2: --limit must be between 1 and 500, got 501"}}) {
        EvidenceListRequest request;
        request.since = c.since;
        request.limit = c.limit;
        request.all = c.all;
        EXPECT_EQ(failure_of([&] { list_evidence_flow(client(), false, request, printer()); }), c.failure);
    }
    // The refused options must be caught before the client is used, so the hub has seen no list
    // request yet.
    EXPECT_EQ(evidence_requests(), 0u);

    pages({evidence_fixture("evidence/4711-page1.json"), evidence_fixture("evidence/4711-page2.json"), evidence_fixture("evidence/4711-page3.json")});
    EvidenceListRequest all;
    all.all = true;
    // A page size of 20 is valid but has no effect together with all: the query checked below asks
    // for 500, the largest page allowed, which keeps the number of requests low.
    all.limit = 20;
    list_evidence_flow(client(), true, all, printer());
    EXPECT_EQ(evidence_requests(), 3u);
    EXPECT_EQ(sent("GET", "/v1/evidence").front().query, "since=0&limit=500");
    // JSON output is one object per line across page borders, with no enclosing array, so three
    // pages with three links in total give three line breaks.
    EXPECT_EQ(std::count(out_.begin(), out_.end(), '\n'), 3);
    // rfind with start position 0 can match only at the very beginning, which makes this a prefix
    // test. The same idiom is used further down.
    EXPECT_EQ(out_.rfind(R"({"seq":1,"at":"2026-06-15T05:31:07Z","type":"flight.released",)", 0), 0u);

    out_.clear();
    // The first page moves the cursor to 1 and the second answers next_since 1 again. Following it
    // would ask for the same page forever, so the flow must fail as soon as the cursor does not
    // advance.
    pages({evidence_fixture("evidence/4711-page1.json"), R"({"events":[],"next_since":1,"has_more":true})"});
    EXPECT_EQ(failure_of([&] { list_evidence_flow(client(), false, all, printer()); }),
              "exit 1: the hub says more evidence follows link 1 but points back to link 1; stopped paging");
    EXPECT_EQ(std::count(out_.begin(), out_.end(), '\n'), 1) << "the earlier link stays printed";
}

TEST_F(EvidenceFlows, AClosedPipeEndsTheListQuietly) {
    // printer(1) stops accepting output after one line. The flow has to return normally then; an
    // exception escaping from it would fail this test.
    list_evidence_flow(client(), false, {}, printer(1));
    EXPECT_EQ(std::count(out_.begin(), out_.end(), '\n'), 1);
}

TEST_F(EvidenceFlows, VerifyVerdicts) {
    verify_evidence_flow(client(), false, std::nullopt, printer());
    EXPECT_EQ(out_, "Evidence chain: OK  (3 links, head at 3)\n");

    out_.clear();
    failed_chain();
    // The report is printed first and the failure raised after it, so both the exit text here and
    // the full list of problems below can be checked.
    EXPECT_EQ(failure_of([&] { verify_evidence_flow(client(), false, std::nullopt, printer()); }),
              "exit 8: the evidence chain failed verification");
    EXPECT_EQ(out_, "Evidence chain: FAILED  (3 links read, head at 3)\n"
                    "  link 2: hash_mismatch  stored hash differs from the recomputed one\n"
                    "  chain head: head_mismatch  the chain head names link 4, the chain ends at link 3\n");
    out_.clear();
    EXPECT_EQ(failure_of([&] { verify_evidence_flow(client(), true, std::nullopt, printer()); }),
              "exit 8: the evidence chain failed verification");
    // JSON mode also writes its record before failing, so a script gets the details along with
    // exit code 8.
    EXPECT_EQ(out_.rfind("{\n  \"head_seq\": 3,", 0), 0u);

    TempDir dir;
    const auto file = (dir.path() / "anchors.txt").string();
    // The temporary stream creates the empty file and closes it at the end of this statement,
    // before the flow opens it.
    std::ofstream(file) << "";
    out_.clear();
    // failed_chain() is still in force here while the anchor check gets the hub's normal answer.
    // The anchors are posted even so, but the message is the one for the chain.
    EXPECT_EQ(failure_of([&] { verify_evidence_flow(client(), false, file, printer()); }),
              "exit 8: the evidence chain failed verification")
        << "the chain's verdict wins over passing anchors";
    EXPECT_EQ(sent("POST", "/v1/evidence/anchors/check").back().body, R"({"anchors":""})");
    // Removes the failing chain answer, so in the cases below the chain passes and the anchors
    // alone decide the outcome.
    hub_.clear_overrides();

    struct Case {
        const char* fixture;
        std::string line, failure;
    };
    // The failure "ok" means the flow returned without raising anything. The second case fails
    // although no anchor mismatched: a file without an anchor of the tenant counts as no proof,
    // not as success.
    const std::vector<Case> cases = {
        {"evidence/anchors-ok.json",
         "Anchors: OK  (2 of yours in the file match the chain; the file itself is intact)\n", "ok"},
        {"evidence/anchors-others.json",
         "Anchors: nothing to check: the file holds no anchor of your tenant (4 anchors of others). A file with "
         "nothing of yours proves nothing.\n",
         "exit 8: the anchors do not match the evidence chain"},
        {"evidence/anchors-failed.json",
         "Anchors: FAILED  (1 of 2 of yours match the chain)\n  file: line 3: signature does not verify\n"
         "  anchor of link 2: hash_mismatch  anchored hash differs from the chain\n",
         "exit 8: the anchors do not match the evidence chain"},
    };
    for (const auto& c : cases) {
        anchors(c.fixture);
        out_.clear();
        EXPECT_EQ(failure_of([&] { verify_evidence_flow(client(), false, file, printer()); }), c.failure);
        // The first line is the chain verdict; what follows it is the anchor report.
        EXPECT_EQ(out_.substr(out_.find('\n') + 1), c.line);
    }

    const auto posted = sent("POST", "/v1/evidence/anchors/check").size();
    // The byte 0xE9 opens a three-byte UTF-8 sequence that never continues, so this file exists
    // and can be opened but is not valid UTF-8.
    std::ofstream(dir.path() / "latin1.txt") << "caf\xe9";
    for (const auto& bad : {(dir.path() / "missing.txt").string(), (dir.path() / "latin1.txt").string()}) {
        // Compares up to the path and colon only, since the reason after it differs between a
        // missing file and one with bad bytes.
        EXPECT_EQ(failure_of([&] { verify_evidence_flow(client(), false, bad, printer()); })
                      .rfind("exit 1: reading the anchor file " + bad + ": ", 0),
                  0u);
    }
    // The count taken before the loop is unchanged: an unreadable anchor file is reported before
    // anything is posted.
    EXPECT_EQ(sent("POST", "/v1/evidence/anchors/check").size(), posted);
}

TEST_F(EvidenceFlows, ExportToAFileOrStandardOutput) {
    TempDir dir;
    const auto path = (dir.path() / "4711.jsonl").string();
    std::string written;
    // Two separate sinks, so the test can tell exported data from the note about it. With a path
    // given, the data sink must stay empty.
    auto to_stdout = [&](std::string_view text) { written += text; };
    auto to_note = [&](std::string_view text) { err_ += text; };
    export_evidence_flow(client(), *Uuid::parse(kFlight4711), path, to_stdout, to_note);
    EXPECT_EQ(written, "");
    EXPECT_EQ(err_, std::string("wrote 3 links of flight ") + kFlight4711 + " to " + path + "\n");
    const std::string first = read_export_file(path);
    // Three links plus the closing line make four line breaks.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 4);

    failed_chain();
    // Without a path the export goes to the data sink. A failed chain does not hold the export
    // back: all of it is written, the closing line records the verdict, and then the flow fails
    // with exit code 8.
    EXPECT_EQ(failure_of([&] { export_evidence_flow(client(), *Uuid::parse(kFlight4711), std::nullopt, to_stdout, to_note); }),
              "exit 8: exported, but the evidence chain failed verification: see the closing line");
    EXPECT_NE(written.find(R"("chain_verified":false,)"), std::string::npos);

    // A write that cannot happen leaves the earlier export whole and no stray file.
    hub_.clear_overrides();
    // Takes away the right to create or rename entries in the directory, while the earlier export
    // itself stays writable. An export that overwrote the file in place would still succeed here,
    // so the expected failure shows that a new file is needed first.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const bool locked = ::access(dir.path().c_str(), W_OK) != 0;  // root writes anyway
    if (locked) {
        EXPECT_EQ(failure_of([&] { export_evidence_flow(client(), *Uuid::parse(kFlight4711), path, to_stdout, to_note); })
                      .rfind("exit 1: writing " + path + ": ", 0),
                  0u);
        EXPECT_EQ(read_export_file(path), first);
    }
    // Gives write permission back before dir goes out of scope, because entries cannot be removed
    // from a directory without it.
    fs::permissions(dir.path(), fs::perms::owner_all);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(EvidenceFlows, Holds) {
    const std::string path = std::string("/v1/flights/") + kFlight4711 + "/retention-hold";
    // No reason is given, so this is a question and not a new hold: one GET, no PUT, and the name
    // "someone" is not used.
    hold_flight_flow(client(), false, ref("4711"), std::nullopt, "someone", printer(), [](std::string_view) {});
    EXPECT_EQ(out_, std::string("Flight ") + kFlight4711 + ": not on hold; your retention applies to it.\n");
    EXPECT_EQ(sent("GET", path).size(), 1u);
    EXPECT_EQ(sent("PUT", path).size(), 0u);

    out_.clear();
    hold_flight_flow(client(), false, ref(kFlight4711), "R", std::nullopt, printer(), [](std::string_view) {});
    // A missing name is sent as an explicit null, not left out of the body.
    EXPECT_EQ(sent("PUT", path).back().body, R"({"held_by":null,"reason":"R"})");
    // The reason printed is "incident review" although "R" was sent: the text comes from the hub's
    // answer and not from the arguments.
    EXPECT_EQ(out_, std::string("Flight ") + kFlight4711 +
                        ": on hold since 2026-06-15 09:12Z by default\n  reason: incident review\n");

    out_.clear();
    release_hold_flow(client(), true, ref("4711"), "Mara", printer(), [](std::string_view) {});
    EXPECT_EQ(sent("DELETE", path).back().body, R"({"released_by":"Mara"})");
    EXPECT_EQ(out_.rfind(std::string("{\n  \"flight_id\": \"") + kFlight4711 + "\"", 0), 0u);

    // Marks where this step's requests begin. An unknown flight must fail while it is being
    // resolved, so none of the requests from here on may touch a hold.
    const auto before = hub_.requests().size();
    EXPECT_EQ(failure_of([&] { hold_flight_flow(client(), false, ref("4799"), "R", std::nullopt, printer(), [](std::string_view) {}); })
                  .rfind("exit 4: ", 0),
              0u);
    for (std::size_t i = before; i < hub_.requests().all().size(); ++i)
        EXPECT_EQ(hub_.requests().all()[i].path.find("retention-hold"), std::string::npos);
}

}  // namespace
}  // namespace kelvra::test
