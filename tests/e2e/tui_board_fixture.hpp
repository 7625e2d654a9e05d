#pragma once
// The board in tmux against the stand-in hub: a private home, the sample flights moved
// around now, and the checks that the terminal is left as it was found.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/flights_around_now.hpp"
#include "e2e/tmux_session.hpp"
#include "support/hub_runner.hpp"
#include "support/process_runner.hpp"
#include "support/temp_dir.hpp"
#include "values/utc_time.hpp"

namespace kelvra::test {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TuiBoard : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        home_ = dir_.path() / "home";
        fs::create_directories(home_);
        redate();
    }
    void redate(const std::string& flight_number_change = {}) {
        test_hub::Override o;
        o.body = flights_around_now(read_file(fs::path(sample_fixtures_dir()) / "flights/list.json"),
                                    flight_number_change);
        hub_->set_override("GET", "/v1/flights", o);
    }
    TmuxSession::Env env(const TmuxSession::Env& extra = {}) const {
        TmuxSession::Env e{{"HOME", home_.string()}, {"PATH", "/usr/bin:/bin"}, {"LANG", "C.UTF-8"},
                           {"TERM", "xterm-256color"}, {"KELVRA_HUB_URL", hub_.url()},
                           {"KELVRA_API_KEY", hub_.tenant_key()}};
        for (const auto& [k, v] : extra) {
            std::erase_if(e, [&name = k](const auto& p) { return p.first == name; });
            if (!v.empty() || k == "KELVRA_ASCII") e.emplace_back(k, v);
        }
        return e;
    }
    std::unique_ptr<TmuxSession> start(const TmuxSession::Env& extra = {}, bool stdout_file = false,
                                       int width = 120, int height = 30) {
        const fs::path run = dir_.path() / ("run" + std::to_string(++runs_));
        fs::create_directories(run);
        run_dir_ = run;
        return std::make_unique<TmuxSession>(run, env(extra), std::vector<std::string>{kelvra_binary().string(), "tui"},
                                             width, height, stdout_file);
    }
    fs::path prefs() const { return home_ / ".config/kelvra/tui.toml"; }
    // Quits with q and checks the terminal is as it was before the program.
    void quit_and_check(TmuxSession& t, const std::vector<std::string>& keys = {"q"}) {
        t.keys(keys);
        EXPECT_EQ(t.wait_exit(), 0);
        expect_restored(t);
    }
    void expect_restored(TmuxSession& t) {
        EXPECT_EQ(t.display("#{alternate_on}"), "0");
        EXPECT_EQ(t.display("#{cursor_flag}"), "1");
        EXPECT_EQ(t.file("stty-after"), t.file("stty-before"));
    }
    // Polls until `pred` holds; false after `limit`.
    static bool wait_until(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return pred();
    }
    // Waits until the hub has had no new request for half a second: what the board asked
    // for so far has come, however slow the machine.
    void wait_quiet() {
        std::size_t seen = hub_->requests().size();
        auto still_since = std::chrono::steady_clock::now();
        wait_until(
            [&] {
                const std::size_t now = hub_->requests().size();
                if (now != seen) seen = now, still_since = std::chrono::steady_clock::now();
                return std::chrono::steady_clock::now() - still_since >= std::chrono::milliseconds(500);
            },
            std::chrono::seconds(15));
    }
    // The requests the hub has had since it had `count`, one "METHOD path" a line: what a
    // failing wait for the screen shows beside it.
    std::string requests_since(std::size_t count) {
        std::string lines;
        const auto all = hub_->requests().all();
        for (std::size_t i = count; i < all.size(); ++i) lines += all[i].method + " " + all[i].path + "\n";
        return lines;
    }
    static bool board_shown(const std::string& screen) { return screen.find(" Flights [Next 12h] 6/6 ") != std::string::npos; }

    TempDir dir_;
    fs::path home_;
    fs::path run_dir_;
    int runs_ = 0;
    RunningHub hub_;
};

}  // namespace kelvra::test
