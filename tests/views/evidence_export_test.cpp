// One flight's evidence as an archivable export: every page, then the hub's verification.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/endpoints/ops_hub_fixture.hpp"
#include "views/evidence_export.hpp"

namespace kelvra::test {
namespace {

// Runs collect_evidence_export against a test hub whose evidence pages are queued beforehand, then
// checks the requests it made and the text it built. Fixture files or inline JSON become one-time
// answers, pages() queues them, and evidence_queries() reads back the query strings the hub
// recorded. The export text holds one line per link and then a closing line with the verification
// result.
std::string ops_fixture(const std::string& name) {
    std::ifstream in(std::string(KELVRA_HUB_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

test_hub::Override answer_once(std::string body) {
    test_hub::Override o;
    o.body = std::move(body);
    o.times = 1;
    return o;
}

class EvidenceOps : public OpsHub {
protected:
    // Pages answered in this order, whatever the query.
    void pages(const std::vector<std::string>& bodies) {
        // Set from last to first, because the override set latest is answered first: pages 1, 2, 3
        // are set as 3, 2, 1.
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) hub_.set_override("GET", "/v1/evidence", answer_once(*it));
    }
    std::vector<std::string> evidence_queries() {
        std::vector<std::string> queries;
        for (const auto& r : hub_.requests().matching("GET", "/v1/evidence")) queries.push_back(r.query);
        return queries;
    }
};

TEST_F(EvidenceOps, ExportReadsEveryPageThenVerifies) {
    pages({ops_fixture("evidence/4711-page1.json"), ops_fixture("evidence/4711-page2.json"),
           ops_fixture("evidence/4711-page3.json")});
    const auto exported = collect_evidence_export(tenant(), uuid(kFlight4711));
    const std::string flight = std::string("&limit=500&canonical_id=") + kFlight4711;
    EXPECT_EQ(evidence_queries(),
              (std::vector<std::string>{"since=0" + flight, "since=1" + flight, "since=2" + flight}));
    EXPECT_EQ(exported.links, 3u);
    EXPECT_TRUE(exported.chain_verified);
    std::vector<std::string> lines;
    std::istringstream in(exported.text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind(R"({"seq":1,)", 0), 0u);
    EXPECT_EQ(lines[3].rfind(R"({"export":{"chain_head":{"hash":"3c7e9a1b)", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find(R"("links":3,"problems":[]}})"), std::string::npos) << lines[3];
}

TEST_F(EvidenceOps, ExportWithoutLinksAndWithACursorThatDoesNotGrow) {
    pages({R"({"events":[],"next_since":0,"has_more":false,"head":null})"});
    const auto none = collect_evidence_export(tenant(), uuid(kFlight4711));
    EXPECT_EQ(none.links, 0u);
    // The flight has no links, yet 3 were checked: the verification covers the hub's chain, not
    // just the exported links.
    EXPECT_EQ(none.text.rfind(R"({"export":{"chain_head":null,"chain_links_checked":3,)", 0), 0u) << none.text;

    // Page 1 moves the cursor from 0 to 1, and the next page promises more but gives 1 again.
    // Paging on would repeat since=1 without end, so the export has to fail.
    pages({ops_fixture("evidence/4711-page1.json"), R"({"events":[],"next_since":1,"has_more":true})"});
    EXPECT_EQ(failure_of([&] { collect_evidence_export(tenant(), uuid(kFlight4711)); }),
              "exit 1: the hub says more evidence follows link 1 but points back to link 1; stopped paging");
}

}  // namespace
}  // namespace kelvra::test
