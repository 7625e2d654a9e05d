// The board as a job of an interactive shell: stopped, it gives the shell its normal screen
// and modes; brought back with fg, it is drawn whole and its keys act at once.
#include <csignal>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/tui_board_fixture.hpp"

namespace kelvra::test {
namespace {

struct JobStop {
    const char* name;
    int signal;
    bool caught;  // SIGSTOP cannot be: the screen stays the board's until fg
    bool via_bg;  // continued in the background first, then brought to the foreground
};

void PrintTo(const JobStop& stop, std::ostream* out) { *out << stop.name; }

class TuiJobControl : public TuiBoard, public ::testing::WithParamInterface<JobStop> {
protected:
    std::unique_ptr<TmuxSession> start_job() {
        const fs::path run = dir_.path() / "run";
        fs::create_directories(run);
        return std::make_unique<TmuxSession>(run, env(), std::vector<std::string>{kelvra_binary().string(), "tui"}, 120,
                                             30, false, TmuxSession::Shell::job_control);
    }
};

TEST_P(TuiJobControl, StoppedItLeavesTheTerminalAndAfterFgItIsWholeAndActs) {
    const JobStop stop = GetParam();
    auto t = start_job();
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    const int pid = t->program_pid();
    ASSERT_GT(pid, 0);

    ::kill(pid, stop.signal);
    ASSERT_TRUE(t->wait_text("Stopped")) << t->screen();
    if (stop.caught) {
        EXPECT_EQ(t->display("#{alternate_on}"), "0");
        EXPECT_EQ(t->display("#{cursor_flag}"), "1");
        t->type_line("stty -g > stty-stopped; echo stty-$((6 * 7))");
        ASSERT_TRUE(t->wait_text("stty-42")) << t->screen();
        EXPECT_EQ(t->file("stty-stopped"), t->file("stty-before"));
    }
    if (stop.via_bg) {
        t->type_line("bg");
        // Once the shell has read a later line, the job has had time to draw if it would.
        t->type_line("echo typed-$((6 * 7))");
        ASSERT_TRUE(t->wait_text("typed-42")) << t->screen();
        EXPECT_EQ(t->display("#{alternate_on}"), "0");
        EXPECT_FALSE(board_shown(t->screen())) << t->screen();
    }

    t->foreground_job();
    ASSERT_TRUE(t->wait_screen([](const std::string& s) {
        return board_shown(s) && s.find("Stopped") == std::string::npos && s.find("fg;") == std::string::npos;
    })) << t->screen();
    EXPECT_EQ(t->display("#{alternate_on}"), "1");
    t->keys({"q"});
    EXPECT_EQ(t->wait_exit(), 0) << t->screen();
    expect_restored(*t);
}

INSTANTIATE_TEST_SUITE_P(Stops, TuiJobControl,
                         ::testing::Values(JobStop{"tstp", SIGTSTP, true, false}, JobStop{"ttou", SIGTTOU, true, false},
                                           JobStop{"stop", SIGSTOP, false, false},
                                           JobStop{"tstp_then_bg", SIGTSTP, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvra::test
