// The board's terminal going away under it: a preference change made before is saved whole
// however the hang-up signals fall, and the process still ends by the signal.
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "e2e/tui_signal_fixture.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;

class TuiHangup : public TuiSignals {
protected:
    // The board on screen with the dark theme saved, then `l` seen taking effect.
    std::unique_ptr<TmuxSession> start_and_change_theme() {
        save_dark_prefs();
        auto t = start();
        EXPECT_TRUE(t->wait_screen(board_shown)) << t->screen();
        change_theme(*t);
        return t;
    }
    void expect_saved_whole() { expect_prefs_whole(kMoonPrefs); }
};

TEST_F(TuiHangup, APreferenceChangeSurvivesTheTerminalClosing) {
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto t = start_and_change_theme();
        const int pid = t->program_pid();
        ASSERT_GT(pid, 0);
        t->close_terminal();
        ASSERT_TRUE(wait_until([&] { return process_ended(pid); }, 15s));
        expect_saved_whole();
    }
}

TEST_F(TuiHangup, TwoHangUpsBackToBackSaveFirstAndEndByTheSignal) {
    auto t = start_and_change_theme();
    const int pid = t->program_pid();
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGHUP);
    ::kill(pid, SIGHUP);
    EXPECT_EQ(t->wait_exit(), 128 + SIGHUP);
    expect_restored(*t);
    expect_saved_whole();
}

}  // namespace
}  // namespace kelvra::test
