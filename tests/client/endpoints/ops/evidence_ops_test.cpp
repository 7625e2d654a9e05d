// Holds, the anchor check, the export's paging and the batch follower against the stand-in hub.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/endpoints/eff_build.hpp"
#include "client/endpoints/evidence_endpoints.hpp"
#include "client/endpoints/evidence_export.hpp"
#include "client/endpoints/retention_hold_endpoints.hpp"
#include "client/endpoints/ops/ops_hub_fixture.hpp"

namespace kelvra::test_support {
namespace {

using namespace std::chrono_literals;

// Binary mode keeps the bytes as stored, so the hub answers exactly what the fixture holds. A file
// that cannot be opened gives an empty string here, not an error, so a wrong name first shows as
// an odd answer further on.
std::string ops_fixture(const std::string& name) {
    std::ifstream in(std::string(KELVRA_HUB_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One use only: after it the hub falls back to the next override or its own answer, which
// BatchFollowing needs for its second status request.
test_hub::Override answer_once(std::string body, std::optional<int> status = std::nullopt) {
    test_hub::Override o;
    o.status = status;
    o.body = std::move(body);
    o.times = 1;
    return o;
}

class EvidenceOps : public OpsHub {
protected:
    // Pages answered in this order, whatever the query.
    void pages(const std::vector<std::string>& bodies) {
        // Set in reverse because the override set last is the one that answers first: for three
        // pages, page 3 is set first and page 1 last.
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) hub_.set_override("GET", "/v1/evidence", answer_once(*it));
    }
    // Gives the queries in the order they arrived, counted from the start of the test, so a second
    // export in the same test would add to the first one's.
    std::vector<std::string> evidence_queries() {
        std::vector<std::string> queries;
        for (const auto& r : hub_.requests().matching("GET", "/v1/evidence")) queries.push_back(r.query);
        return queries;
    }
};

TEST_F(EvidenceOps, HoldAndAnchorRequests) {
    const auto flight = uuid(kFlight4711);
    const std::string path = std::string("/v1/flights/") + kFlight4711 + "/retention-hold";
    EXPECT_FALSE(get_retention_hold(tenant(), flight).held);
    EXPECT_TRUE(set_retention_hold(tenant(), flight, "R", std::nullopt).held);
    EXPECT_FALSE(release_retention_hold(tenant(), flight, "Mara").held);
    set_retention_hold(tenant(), flight, "incident", "ops");
    // The recorded requests are read after all four calls, so one look covers one GET, two PUTs
    // and one DELETE on the same path.
    const auto get = hub_.requests().matching("GET", path);
    const auto put = hub_.requests().matching("PUT", path);
    const auto del = hub_.requests().matching("DELETE", path);
    ASSERT_EQ(get.size(), 1u);
    EXPECT_EQ(get[0].body, "");
    ASSERT_EQ(put.size(), 2u);
    // Bodies are compared as exact text: the keys come in alphabetical order, and a missing holder
    // is sent as null, not left out.
    EXPECT_EQ(put[0].body, R"({"held_by":null,"reason":"R"})");
    EXPECT_EQ(put[1].body, R"({"held_by":"ops","reason":"incident"})");
    ASSERT_EQ(del.size(), 1u);
    EXPECT_EQ(del[0].body, R"({"released_by":"Mara"})");

    EXPECT_TRUE(check_evidence_anchors(tenant(), "").ok);
    check_evidence_anchors(tenant(), "anchor \"1\"\n");
    const auto posts = hub_.requests().matching("POST", "/v1/evidence/anchors/check");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].body, R"({"anchors":""})");
    // The quotes and the line feed of the anchor text travel as JSON escapes; the raw literal
    // spells out those backslashes.
    EXPECT_EQ(posts[1].body, R"({"anchors":"anchor \"1\"\n"})");
}

TEST_F(EvidenceOps, ExportReadsEveryPageThenVerifies) {
    pages({ops_fixture("evidence/4711-page1.json"), ops_fixture("evidence/4711-page2.json"),
           ops_fixture("evidence/4711-page3.json")});
    const auto exported = collect_evidence_export(tenant(), uuid(kFlight4711));
    // The limit and the flight filter must be repeated on every page request; only the since
    // cursor moves, here 0, 1 and 2.
    const std::string flight = std::string("&limit=500&canonical_id=") + kFlight4711;
    EXPECT_EQ(evidence_queries(),
              (std::vector<std::string>{"since=0" + flight, "since=1" + flight, "since=2" + flight}));
    EXPECT_EQ(exported.links, 3u);
    EXPECT_TRUE(exported.chain_verified);
    std::vector<std::string> lines;
    std::istringstream in(exported.text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Three link lines and one closing export record make four.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind(R"({"seq":1,)", 0), 0u);
    EXPECT_EQ(lines[3].rfind(R"({"export":{"chain_head":{"hash":"3c7e9a1b)", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find(R"("links":3,"problems":[]}})"), std::string::npos) << lines[3];
}

TEST_F(EvidenceOps, ExportWithoutLinksAndWithACursorThatDoesNotGrow) {
    pages({R"({"events":[],"next_since":0,"has_more":false,"head":null})"});
    const auto none = collect_evidence_export(tenant(), uuid(kFlight4711));
    EXPECT_EQ(none.links, 0u);
    // The export holds no links, yet the chain check still reports three: that number is separate
    // from the count of exported links.
    EXPECT_EQ(none.text.rfind(R"({"export":{"chain_head":null,"chain_links_checked":3,)", 0), 0u) << none.text;

    // The second page promises more but leaves the cursor at 1, where it already stood. Asking
    // again would fetch the same page for ever, so paging has to stop with a failure.
    pages({ops_fixture("evidence/4711-page1.json"), R"({"events":[],"next_since":1,"has_more":true})"});
    EXPECT_EQ(failure_of([&] { collect_evidence_export(tenant(), uuid(kFlight4711)); }),
              "exit 1: the hub says more evidence follows link 1 but points back to link 1; stopped paging");
}

TEST_F(EvidenceOps, BatchFollowing) {
    BuildWaitTimings t;
    t.batch_pause = 100ms;
    // With the stream answering 404 the follower gets no events and has to learn the outcome from
    // the batch's status.
    hub_.set_override("GET", "/v1/events/stream", answer_once("", 404));
    EffBatchAccepted batch{uuid("0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52"), 1, 1, 1};
    // The first status shows one flight still queued and is used up by that request; the second
    // comes from the hub's own answer, which has one built. Hence two requests below.
    hub_.set_override("GET", "/v1/flights/eff/batches/{id}",
                      answer_once(R"({"batch_id":"0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52","done":false,"queued":1,"running":0,)"
                           R"("built":[],"skipped":[],"refused":[],"failed":[]})"));
    const auto progress = follow_eff_batch(tenant(), batch, t);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->built.size(), 1u);
    EXPECT_EQ(hub_.requests().matching("GET", "/v1/flights/eff/batches/0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52").size(), 2u);

    // With nothing accepted there is nothing to wait for, so no progress comes back; once a
    // refusal is counted, the same empty batch fails with exit 4.
    EffBatchAccepted empty{uuid("11111111-2222-4333-8444-555555555555"), 0, 0, 0};
    EXPECT_FALSE(follow_eff_batch(tenant(), empty, t));
    empty.refused = 1;
    EXPECT_EQ(failure_of([&] { follow_eff_batch(tenant(), empty, t); }).rfind("exit 4: ", 0), 0u);
}

}  // namespace
}  // namespace kelvra::test_support
