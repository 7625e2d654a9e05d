// The board as a job of an interactive shell: stopped, it gives the shell its normal screen
// and modes; brought back with fg, it is drawn whole and its keys act at once; an ending
// signal ends it wherever it is, after saving a preference change.
#include <algorithm>
#include <csignal>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "e2e/tui_signal_fixture.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;

struct JobStop {
    const char* name;
    int signal;
    bool caught;  // SIGSTOP cannot be: the screen stays the board's until fg
    bool via_bg;  // continued in the background first, then brought to the foreground
};

void PrintTo(const JobStop& stop, std::ostream* out) { *out << stop.name; }

class TuiJobs : public TuiSignals {
protected:
    std::unique_ptr<TmuxSession> start_job(TmuxSession::Shell shell = TmuxSession::Shell::job_control,
                                           const std::vector<std::string>& args = {"tui"},
                                           const std::string& stty = {}) {
        const fs::path run = dir_.path() / "run";
        fs::create_directories(run);
        std::vector<std::string> argv{kelvra_binary().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return std::make_unique<TmuxSession>(run, env(), argv, 120, 30, false, shell, stty);
    }
    // The shell's child once it is kelvra, not a command typed before it on the line.
    static int wait_program(const TmuxSession& t) {
        int pid = -1;
        wait_until([&] { return (pid = t.program_pid()) > 0 && process_name(pid) == "kelvra"; }, 15s);
        return pid;
    }
    // Stopped, as the kernel stops a job that wants the terminal while in the background.
    static bool wait_stopped(int pid) {
        return wait_until([&] { return process_state(pid) == 'T'; }, 15s);
    }
};

class TuiJobControl : public TuiJobs, public ::testing::WithParamInterface<JobStop> {};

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

// Started with "&", it waits stopped for the terminal (again after bg), and fg shows it whole.
TEST_F(TuiJobs, StartedInTheBackgroundItWaitsForTheTerminalAndFgShowsIt) {
    auto t = start_job(TmuxSession::Shell::background_job);
    const int pid = wait_program(*t);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(wait_stopped(pid)) << process_state(pid);
    t->type_line("bg; echo resumed-$((6 * 7))");
    ASSERT_TRUE(t->wait_text("resumed-42")) << t->screen();
    ASSERT_TRUE(wait_stopped(pid)) << process_state(pid);
    EXPECT_FALSE(board_shown(t->screen())) << t->screen();

    t->foreground_job();
    ASSERT_TRUE(t->wait_screen([](const std::string& s) {
        return board_shown(s) && s.find("fg;") == std::string::npos;
    })) << t->screen();
    t->keys({"q"});
    EXPECT_EQ(t->wait_exit(), 0) << t->screen();
    expect_restored(*t);
}

enum class Board { tui, analytics };

enum class Start {
    background,       // "&": the kernel stops it before it enters its screen
    stopped,          // on its screen, then SIGSTOP, which leaves that screen up
    stopped_then_bg,  // the same, then bg
    tstp_then_bg,     // on its screen, then SIGTSTP, which leaves the terminal, then bg
};

struct Ending {
    const char* name;
    Board board;
    Start start;
    const char* typed;    // the shell's kill line, or nullptr for:
    int outside;          // a signal sent from outside, then SIGCONT
    const char* message;  // the shell's word for how the job ended ("A|B": either)
    bool tostop;          // `stty tostop`: a background write stops the writer
    bool change_prefs;    // a theme change made on the board first
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

bool shows_one_of(const std::string& screen, std::string_view words) {
    for (std::size_t at = 0; at <= words.size();) {
        const std::size_t bar = std::min(words.find('|', at), words.size());
        if (screen.find(words.substr(at, bar - at)) != std::string::npos) return true;
        at = bar + 1;
    }
    return false;
}

class TuiEnding : public TuiJobs, public ::testing::WithParamInterface<Ending> {};

TEST_P(TuiEnding, AnEndingSignalEndsItWhereverItIsAndLeavesTheShellAsItWas) {
    const Ending e = GetParam();
    const bool board = e.board == Board::tui;
    save_dark_prefs();
    auto t =
        start_job(e.start == Start::background ? TmuxSession::Shell::background_job : TmuxSession::Shell::job_control,
                  board ? std::vector<std::string>{"tui"} : std::vector<std::string>{"analytics", "tui"},
                  e.tostop ? "tostop" : "-tostop");
    const int pid = wait_program(*t);
    ASSERT_GT(pid, 0);
    if (e.start == Start::background) {
        ASSERT_TRUE(wait_stopped(pid)) << process_state(pid);
    } else {
        ASSERT_TRUE(t->wait_screen([&](const std::string& s) {
            return board ? board_shown(s) : s.find("HALVO Analytics") != std::string::npos;
        })) << t->screen();
        if (e.change_prefs) change_theme(*t);
        ::kill(pid, e.start == Start::tstp_then_bg ? SIGTSTP : SIGSTOP);
        ASSERT_TRUE(t->wait_text("Stopped")) << t->screen();
        if (e.start != Start::stopped) {
            t->type_line("bg");
            ASSERT_TRUE(wait_until([&] { return process_state(pid) != 'T'; }, 15s)) << t->screen();
        }
    }

    if (e.typed != nullptr) {
        t->type_line(e.typed);
    } else {
        ::kill(pid, e.outside);
        ::kill(pid, SIGCONT);
    }
    ASSERT_TRUE(wait_until([&] { return process_ended(pid); }, 15s)) << "state " << process_state(pid) << "\n"
                                                                     << t->screen();
    // Bash at its prompt now and then leaves a job's end unseen, and so unreported, until
    // it next hears of a child: tell it.
    ::kill(std::stoi(t->display("#{pane_pid}")), SIGCHLD);
    t->type_line("stty -g > stty-after; echo checked-$((6 * 7))");
    ASSERT_TRUE(t->wait_text("checked-42")) << t->screen();
    EXPECT_TRUE(t->wait_screen([&](const std::string& s) { return shows_one_of(s, e.message); })) << t->screen();
    expect_restored(*t);
    expect_prefs_whole(e.change_prefs ? kMoonPrefs : kDarkPrefs);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, TuiEnding,
    ::testing::Values(
        Ending{"bg_kill", Board::tui, Start::background, "kill %1", 0, "Terminated", false, false},
        Ending{"bg_hup_tostop", Board::tui, Start::background, "kill -HUP %1", 0, "Hangup", true, false},
        Ending{"bg_term_from_outside", Board::tui, Start::background, nullptr, SIGTERM, "Terminated", false, false},
        Ending{"bg_int_from_outside", Board::tui, Start::background, nullptr, SIGINT, "Interrupt", false, false},
        Ending{"bg_quit_tostop", Board::tui, Start::background, "kill -QUIT %1; kill -CONT %1", 0, "Quit", true, false},
        Ending{"sigstop_bg_kill_changed", Board::tui, Start::stopped_then_bg, "kill %1", 0, "Terminated", false, true},
        // Two threads may take them at once: either can be the one kept.
        Ending{"sigstop_bg_two_signals_tostop_changed", Board::tui, Start::stopped_then_bg, "kill -HUP %1; kill %1", 0,
               "Hangup|Terminated", true, true},
        Ending{"sigstop_term_from_outside_changed", Board::tui, Start::stopped, nullptr, SIGTERM, "Terminated", false,
               true},
        Ending{"tstp_bg_int_tostop_changed", Board::tui, Start::tstp_then_bg, "kill -INT %1", 0, "Interrupt", true,
               true},
        Ending{"analytics_bg_kill_tostop", Board::analytics, Start::background, "kill %1", 0, "Terminated", true,
               false},
        Ending{"analytics_bg_term_from_outside", Board::analytics, Start::background, nullptr, SIGTERM, "Terminated",
               false, false},
        Ending{"analytics_sigstop_bg_hup_tostop", Board::analytics, Start::stopped_then_bg, "kill -HUP %1", 0, "Hangup",
               true, false},
        Ending{"analytics_sigstop_quit_from_outside", Board::analytics, Start::stopped, nullptr, SIGQUIT, "Quit", false,
               false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvra::test
