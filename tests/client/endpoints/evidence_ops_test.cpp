// Holds, the anchor check and the batch follower against the stand-in hub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/endpoints/eff_build.hpp"
#include "client/endpoints/evidence_endpoints.hpp"
#include "client/endpoints/ops_hub_fixture.hpp"
#include "client/endpoints/retention_hold_endpoints.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;

// With times = 1 the override answers a single request; afterwards the hub answers by itself
// again. The follower test needs exactly this for its second look at the batch.
test_hub::Override answer_once(std::string body, std::optional<int> status = std::nullopt) {
    test_hub::Override o;
    o.status = status;
    o.body = std::move(body);
    o.times = 1;
    return o;
}

class EvidenceOps : public OpsHub {};

TEST_F(EvidenceOps, HoldAndAnchorRequests) {
    const auto flight = uuid(kFlight4711);
    const std::string path = std::string("/v1/flights/") + kFlight4711 + "/retention-hold";
    // The order of these calls matters, because they share the hub's state: this read expects no
    // hold and must come before the first PUT.
    EXPECT_FALSE(get_retention_hold(tenant(), flight).held);
    EXPECT_TRUE(set_retention_hold(tenant(), flight, "R", std::nullopt).held);
    EXPECT_FALSE(release_retention_hold(tenant(), flight, "Mara").held);
    // Sent only for its body: the log then holds both forms of the optional holder, null for
    // nullopt and a string for a given name.
    set_retention_hold(tenant(), flight, "incident", "ops");
    const auto get = hub_.requests().matching("GET", path);
    const auto put = hub_.requests().matching("PUT", path);
    const auto del = hub_.requests().matching("DELETE", path);
    ASSERT_EQ(get.size(), 1u);
    EXPECT_EQ(get[0].body, "");
    ASSERT_EQ(put.size(), 2u);
    EXPECT_EQ(put[0].body, R"({"held_by":null,"reason":"R"})");
    EXPECT_EQ(put[1].body, R"({"held_by":"ops","reason":"incident"})");
    ASSERT_EQ(del.size(), 1u);
    EXPECT_EQ(del[0].body, R"({"released_by":"Mara"})");

    EXPECT_TRUE(check_evidence_anchors(tenant(), "").ok);
    // The quotes and the newline must arrive as JSON escapes, so the expected raw string spells
    // out the backslashes.
    check_evidence_anchors(tenant(), "anchor \"1\"\n");
    const auto posts = hub_.requests().matching("POST", "/v1/evidence/anchors/check");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].body, R"({"anchors":""})");
    EXPECT_EQ(posts[1].body, R"({"anchors":"anchor \"1\"\n"})");
}

TEST_F(EvidenceOps, BatchFollowing) {
    BuildWaitTimings t;
    t.batch_pause = 100ms;
    // Refusing the event stream leaves the follower to learn of the batch's end by asking for the
    // batch itself.
    hub_.set_override("GET", "/v1/events/stream", answer_once("", 404));
    EffBatchAccepted batch{uuid("0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52"), 1, 1, 1};
    // This first answer says one item is still queued, so the follower has to ask again. By then
    // the override is used up.
    hub_.set_override("GET", "/v1/flights/eff/batches/{id}",
                      answer_once(R"({"batch_id":"0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52","done":false,"queued":1,"running":0,)"
                           R"("built":[],"skipped":[],"refused":[],"failed":[]})"));
    const auto progress = follow_eff_batch(tenant(), batch, t);
    ASSERT_TRUE(progress);
    // The overridden answer has an empty built list, so a count of one can only come from the
    // second answer.
    EXPECT_EQ(progress->built.size(), 1u);
    EXPECT_EQ(hub_.requests().matching("GET", "/v1/flights/eff/batches/0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52").size(), 2u);

    EffBatchAccepted empty{uuid("11111111-2222-4333-8444-555555555555"), 0, 0, 0};
    EXPECT_FALSE(follow_eff_batch(tenant(), empty, t));
    // The same batch with one refusal is no longer "nothing to follow": the falsy result turns
    // into a failure with exit 4.
    empty.refused = 1;
    EXPECT_EQ(failure_of([&] { follow_eff_batch(tenant(), empty, t); }).rfind("exit 4: ", 0), 0u);
}

}  // namespace
}  // namespace kelvra::test
