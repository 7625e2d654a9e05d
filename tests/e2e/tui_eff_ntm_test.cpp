// The EFF and NTM tabs in tmux against the stand-in hub: readiness asked at start, saving
// and building packages into the working folder, the override prompt, and the NOTAM sources.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/tui_board_fixture.hpp"
#include "support/sample_flight.hpp"

namespace kelvra::test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class TuiEffNtm : public TuiBoard {
protected:
    // Polls the hub's log until a request to `path` has `pair` in its query.
    bool wait_request(const std::string& method, const std::string& path, const std::pair<std::string, std::string>& pair) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            for (const auto& r : hub_->requests().matching(method, path)) {
                const auto q = r.query_pairs();
                if (std::find(q.begin(), q.end(), pair) != q.end()) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::vector<std::string> bodies(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& r : hub_->requests().matching("POST", path)) out.push_back(r.body);
        return out;
    }
    std::unique_ptr<TmuxSession> start_on(const char* flight) {
        auto t = start();
        EXPECT_TRUE(t->wait_screen(board_shown)) << t->screen();
        std::vector<std::string> keys{"J"};
        for (const char* c = flight; *c; ++c) keys.emplace_back(1, *c);
        keys.emplace_back("Enter");
        t->keys(keys);
        return t;
    }
    const std::string flight_4711 = std::string("/v1/flights/") + kFlight4711;
};

TEST_F(TuiEffNtm, StartAsksReadinessWithNumericOffsets) {
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    std::vector<test_hub::RecordedRequest> asked;
    for (int i = 0; i < 100 && asked.empty(); ++i) {
        asked = hub_->requests().matching("GET", "/v1/flights/eff-ready");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(asked.size(), 1u);
    const auto q = asked[0].query_pairs();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].first, "from");
    EXPECT_EQ(q[1].first, "to");
    for (const auto& [name, value] : q) EXPECT_EQ(value.substr(value.size() - 6), "+00:00") << value;
    quit_and_check(*t);
}

TEST_F(TuiEffNtm, DownloadsSaveBesideEachOtherAndANewFlightHasNone) {
    auto t = start_on("zz512");
    ASSERT_TRUE(t->wait_text(" ZZ512 · EDDB→LIRF · ")) << t->screen();
    t->keys({"d"});
    ASSERT_TRUE(t->wait_text("No EFF package yet: [P] builds one")) << t->screen();
    t->keys({"Enter", "J", "z", "z", "1", "2", "3", "Enter"});
    ASSERT_TRUE(t->wait_text(" ZZ123 · EDDF→LOWW · ")) << t->screen();
    t->keys({"d"});
    ASSERT_TRUE(t->wait_text("Saved 1 KB to ./ZZ123_EDDF_LOWW_20260615.eff")) << t->screen();
    t->keys({"Enter", "d"});
    ASSERT_TRUE(t->wait_text("Saved 1 KB to ./ZZ123_EDDF_LOWW_20260615-1.eff")) << t->screen();
    EXPECT_EQ(read_file(run_dir_ / "ZZ123_EDDF_LOWW_20260615.eff"),
              read_file(run_dir_ / "ZZ123_EDDF_LOWW_20260615-1.eff"));
    EXPECT_FALSE(read_file(run_dir_ / "ZZ123_EDDF_LOWW_20260615.eff").empty());
    quit_and_check(*t, {"Enter", "q"});
}

TEST_F(TuiEffNtm, TwoPressesBuildAndAnR7FailureAsksForAReason) {
    auto t = start_on("zz123");
    ASSERT_TRUE(t->wait_text(" ZZ123 · EDDF→LOWW · ")) << t->screen();
    t->keys({"p"});
    ASSERT_TRUE(t->wait_text(std::string("Build EFF package for flight ") + kFlight4711 + "? Press P again"))
        << t->screen();
    t->keys({"p"});
    ASSERT_TRUE(t->wait_text(std::string("EFF package · flight ") + kFlight4711)) << t->screen();
    EXPECT_TRUE(t->wait_text("Saved to ./ZZ123_EDDF_LOWW_20260615.eff")) << t->screen();
    EXPECT_EQ(bodies(flight_4711 + "/eff/generate"), std::vector<std::string>{""});

    test_hub::Override r7;
    r7.body = R"({"ready":false,"evaluated_at":"2026-06-15T06:00:04Z","rules":[)"
              R"({"id":"R7","title":"NOTAM briefing current","status":"fail","blocking":true,"detail":null}],)"
              R"("inputs":null})";
    hub_->set_override("GET", flight_4711 + "/eff/readiness", r7);
    t->keys({"Enter", "Right"});
    for (int i = 0; i < 9; ++i) t->keys({"Tab"});
    ASSERT_TRUE(t->wait_text("[P] build in spite of R7 (asks for a reason)")) << t->screen();
    t->keys({"p"});
    ASSERT_TRUE(t->wait_text("Override R7: ")) << t->screen();
    t->keys({"crew briefed by phone", "Enter"});
    ASSERT_TRUE(t->wait_text(std::string("EFF package · flight ") + kFlight4711)) << t->screen();
    const auto sent = bodies(flight_4711 + "/eff/generate");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], R"({"overrides":[{"reason":"crew briefed by phone","rule":"R7"}],"requested_by":null})");
    quit_and_check(*t, {"Enter", "q"});
}

TEST_F(TuiEffNtm, NotamSourcesUpdateAndCodes) {
    auto t = start_on("zz123");
    ASSERT_TRUE(t->wait_text(" ZZ123 · EDDF→LOWW · ")) << t->screen();
    t->keys({"Right", "Tab", "Tab", "Tab", "Tab"});
    ASSERT_TRUE(t->wait_text("Kind: ● Flight")) << t->screen();
    t->keys({"n"});
    ASSERT_TRUE(t->wait_text("Kind: ● Live airports  All (EDDF+LOWW)")) << t->screen();
    EXPECT_TRUE(wait_request("GET", "/v1/notams", {"airports", "EDDF,LOWW"}));
    ASSERT_TRUE(t->wait_text("ILS RWY 16 U/S")) << t->screen();  // u waits while the answer is out
    t->keys({"u"});
    EXPECT_TRUE(wait_request("GET", "/v1/notams", {"max_age", "0"}));
    t->keys({"c", "lszh, eddf"});
    ASSERT_TRUE(t->wait_text("Codes: LSZH, EDDF█")) << t->screen();
    t->keys({"Enter"});
    EXPECT_TRUE(wait_request("GET", "/v1/notams", {"airports", "LSZH,EDDF"}));
    EXPECT_TRUE(t->wait_text("Kind: ● Live airports  LSZH,EDDF   [n] → FIR")) << t->screen();
    quit_and_check(*t);
}

TEST_F(TuiEffNtm, HubWithoutFlightNotamsShowsTheAirports) {
    test_hub::Override old;
    old.status = 404;
    old.body = "";
    hub_->set_override("GET", flight_4711 + "/notams/by-phase", old);
    auto t = start_on("zz123");
    ASSERT_TRUE(t->wait_text(" ZZ123 · EDDF→LOWW · ")) << t->screen();
    t->keys({"Right", "Tab", "Tab", "Tab", "Tab"});
    // The panel cuts the label after "(Flight mode".
    ASSERT_TRUE(t->wait_text("Kind: ● Live airports  All (EDDF+LOWW)  [f] DEP/ARR   (Flight mode")) << t->screen();
    EXPECT_TRUE(wait_request("GET", "/v1/notams", {"airports", "EDDF,LOWW"}));
    quit_and_check(*t);
}

}  // namespace
}  // namespace kelvra::test
