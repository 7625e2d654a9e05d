// The exception board in a real terminal (tmux) against the stand-in hub: opening it, the
// two-press acknowledgement, the evidence history and the jump back to the flight board.
#include <algorithm>
#include <chrono>

#include "e2e/tui_board_fixture.hpp"

namespace kelvra::test {
namespace {

const std::string kZz201 = "4f8a2b63-9c1d-4e7f-b5a0-3d6e8c2f1b35";
const std::string kZz123Exception = "e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8";

class TuiExceptionBoard : public TuiBoard {
protected:
    void SetUp() override {
        TuiBoard::SetUp();
        if (IsSkipped()) return;
        before_start();
        tui_ = start();
        ASSERT_TRUE(tui_->wait_screen(board_shown)) << tui_->screen();
    }
    virtual void before_start() {}
    void TearDown() override {
        if (!tui_) return;
        // Ctrl-C means nothing on the exception board: close it first.
        tui_->keys({"Escape"});
        EXPECT_TRUE(tui_->wait_text(" Flights ["));
        tui_->keys({"C-c"});
        EXPECT_EQ(tui_->wait_exit(), 0);
    }
    std::size_t count(const std::string& method, const std::string& path) {
        return hub_->requests().matching(method, path).size();
    }
    bool wait_count(const std::string& method, const std::string& path, std::size_t n) {
        return tui_->wait_screen([&](const std::string&) { return count(method, path) >= n; });
    }
    static bool has(const test_hub::RecordedRequest& r, const char* key, const std::string& value) {
        const auto q = r.query_pairs();
        return std::find(q.begin(), q.end(), std::pair<std::string, std::string>{key, value}) != q.end();
    }
    void open_board() {
        tui_->keys({"e"});
        ASSERT_TRUE(tui_->wait_text("3 flights · 4 exceptions")) << tui_->screen();
        ASSERT_TRUE(tui_->wait_text("ZZ201 · 1 exceptions")) << tui_->screen();
    }

    std::unique_ptr<TmuxSession> tui_;
};

TEST_F(TuiExceptionBoard, OpensWithTheWindowsOpenFlights) {
    open_board();
    const auto asked = hub_->requests().matching("GET", "/v1/dispatch/exceptions/flights");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(has(asked[0], "unacknowledged", "true"));
    EXPECT_TRUE(has(asked[0], "per_page", "200"));
    const auto q = asked[0].query_pairs();
    const auto bound = [&](const char* key) {
        return std::count_if(q.begin(), q.end(), [&](const auto& p) { return p.first == key && p.second.size() == 20; });
    };
    EXPECT_EQ(bound("std_from") + bound("std_to"), 2) << asked[0].query;
    const auto detail = hub_->requests().matching("GET", "/v1/dispatch/exceptions");
    ASSERT_FALSE(detail.empty());
    EXPECT_TRUE(has(detail.back(), "canonical_id", kZz201));
}

class TuiExceptionBoardLive : public TuiExceptionBoard {
protected:
    // One exception event, held until the test has opened the board.
    void before_start() override {
        hub_->push_event_script(test_hub::EventScript().hold().event(
            1, R"({"id":1,"event_id":"6e7f8a9b-0c1d-4e2f-8a3b-4c5d6e7f8a9b","type":"exception.detected",)"
               R"("occurred_at":"2026-06-15T05:31:07Z","payload":{"canonical_id":")" + kZz201 + R"("}})"));
    }
};

TEST_F(TuiExceptionBoardLive, AnExceptionEventReloadsTheOpenBoard) {
    open_board();
    ASSERT_EQ(count("GET", "/v1/dispatch/exceptions/flights"), 1u);
    hub_->release_held_streams();
    EXPECT_TRUE(wait_count("GET", "/v1/dispatch/exceptions/flights", 2)) << tui_->screen();
}

TEST_F(TuiExceptionBoard, TwoPressesAcknowledgeAndReloadTheListAndHeader) {
    open_board();
    const std::string ack_path = "/v1/dispatch/exceptions/flights/" + kZz201 + "/acknowledge";
    const std::size_t tenant_before = count("GET", "/v1/tenant");
    tui_->keys({"a"});
    ASSERT_TRUE(tui_->wait_text("Press A again to acknowledge all 1 open exception(s) of ZZ201")) << tui_->screen();
    EXPECT_EQ(count("POST", ack_path), 0u);
    tui_->keys({"a"});
    ASSERT_TRUE(tui_->wait_text("Acknowledged 1 exception(s)")) << tui_->screen();
    const auto posts = hub_->requests().matching("POST", ack_path);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"acknowledged_by":null})");
    EXPECT_EQ(posts[0].header("Authorization"), "Bearer " + hub_.tenant_key());
    EXPECT_TRUE(wait_count("GET", "/v1/dispatch/exceptions/flights", 2));
    EXPECT_TRUE(wait_count("GET", "/v1/tenant", tenant_before + 1));

    // The hub keeps the acknowledgement: the reloaded board no longer lists ZZ201.
    ASSERT_TRUE(tui_->wait_text("2 flights · 3 exceptions")) << tui_->screen();
    EXPECT_EQ(tui_->screen().find("ZZ201"), std::string::npos) << tui_->screen();

    // A, Down, A arms again for the next flight and sends nothing.
    tui_->keys({"a"});
    ASSERT_TRUE(tui_->wait_text("of ZZ123")) << tui_->screen();
    tui_->keys({"Down", "a"});
    ASSERT_TRUE(tui_->wait_text("Press A again to acknowledge all 2 open exception(s) of ZZ512")) << tui_->screen();
    EXPECT_EQ(hub_->requests().matching("POST", ack_path).size(), 1u);
    EXPECT_EQ(count("POST", "/v1/dispatch/exceptions/flights/9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13/acknowledge"), 0u);
}

TEST_F(TuiExceptionBoard, HistoryAsksTheEvidenceOfTheExceptionUnderTheCursor) {
    open_board();
    tui_->keys({"Down"});
    ASSERT_TRUE(tui_->wait_text("ZZ123 · 1 exceptions")) << tui_->screen();
    tui_->keys({"v"});
    ASSERT_TRUE(wait_count("GET", "/v1/evidence", 1));
    const auto asked = hub_->requests().matching("GET", "/v1/evidence");
    EXPECT_TRUE(has(asked[0], "subject_id", kZz123Exception)) << asked[0].query;
    EXPECT_TRUE(has(asked[0], "limit", "500"));
    EXPECT_TRUE(has(asked[0], "since", "0"));
    EXPECT_TRUE(tui_->wait_text("[V] text")) << tui_->screen();
}

TEST_F(TuiExceptionBoard, EnterOpensTheFlightOnTheBoard) {
    open_board();
    tui_->keys({"Enter"});
    ASSERT_TRUE(tui_->wait_text(" Flights [Next 12h] 6/6 ")) << tui_->screen();
    EXPECT_TRUE(tui_->wait_screen([](const std::string& s) {
        const auto at = s.find("> ");
        return at != std::string::npos && s.find("ZZ201", at) < s.find('\n', at);
    })) << tui_->screen();
    EXPECT_EQ(tui_->screen().find("Exceptions"), std::string::npos);
}

}  // namespace
}  // namespace kelvra::test
