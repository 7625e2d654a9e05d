// The board's terminal going away under it: a preference change made before is saved whole
// however the hang-up signals fall, and the process still ends by the signal.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/tui_board_fixture.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;

const std::string kDarkPrefs =
    "horizon = \"next12h\"\nattention_only = false\nsort_ascending = true\ntheme = \"dark\"\n";
const std::string kMoonPrefs =
    "horizon = \"next12h\"\nattention_only = false\nsort_ascending = true\ntheme = \"moon-hc\"\n";

// Gone, or a zombie nobody reaps: either way it runs no more.
bool process_ended(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const auto paren = line.rfind(')');
    return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'Z';
}

class TuiHangup : public TuiBoard {
protected:
    // The board on screen with the dark theme saved, then `l` seen taking effect.
    std::unique_ptr<TmuxSession> start_and_change_theme() {
        fs::remove_all(prefs().parent_path());
        fs::create_directories(prefs().parent_path());
        std::ofstream(prefs()) << kDarkPrefs;
        auto t = start();
        EXPECT_TRUE(t->wait_screen(board_shown)) << t->screen();
        wait_quiet();
        const std::string dark = t->styled_screen();
        t->keys({"l"});
        EXPECT_TRUE(wait_until([&] { return t->styled_screen() != dark; }, 15s)) << "the theme never changed";
        return t;
    }
    void expect_saved_whole() {
        EXPECT_EQ(read_file(prefs()), kMoonPrefs);
        for (const auto& entry : fs::directory_iterator(prefs().parent_path()))
            EXPECT_EQ(entry.path().filename().string().rfind("tui.tmp-", 0), std::string::npos) << entry.path();
    }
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
