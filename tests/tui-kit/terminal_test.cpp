#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <thread>

#include "tui-kit/terminal.hpp"

namespace kelvra {
namespace {

// A pseudo-terminal: the kit runs on the slave side, the test plays the user on the master.
class Pty {
public:
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() {
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    bool ok() const { return slave_ >= 0; }
    int slave() const { return slave_; }
    std::string drain() {
        std::string out;
        char buf[512];
        for (ssize_t n; (n = ::read(master_, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
        return out;
    }
    void type(std::string_view bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void resize(std::uint16_t cols, std::uint16_t rows) {
        winsize ws{rows, cols, 0, 0};
        ::ioctl(master_, TIOCSWINSZ, &ws);
    }
    tcflag_t lflag() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        return t.c_lflag;
    }

private:
    int master_ = -1, slave_ = -1;
};

TEST(Terminal, EntersAndLeavesTheFullScreenState) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    pty.resize(100, 30);
    PosixTerminal term(pty.slave(), pty.slave());
    ASSERT_EQ(enter_terminal(term), std::nullopt);
    EXPECT_EQ(pty.lflag() & (ICANON | ECHO | ISIG), 0u);
    const std::string entered = pty.drain();
    for (const char* seq : {"\x1b[?1049h", "\x1b[?25l", "\x1b[?2004h"}) EXPECT_NE(entered.find(seq), std::string::npos) << seq;
    const auto size = term.size();
    ASSERT_TRUE(size);
    EXPECT_EQ(size->columns, 100);
    EXPECT_EQ(size->rows, 30);

    pty.type("\x1b[A");
    EXPECT_EQ(term.wait_input(1000).bytes, "\x1b[A");
    EXPECT_TRUE(term.wait_input(10).bytes.empty());  // the time limit holds

    leave_terminal(term);
    EXPECT_EQ(pty.lflag() & (ICANON | ECHO | ISIG), static_cast<tcflag_t>(ICANON | ECHO | ISIG));
    const std::string left = pty.drain();
    for (const char* seq : {"\x1b[?2004l", "\x1b[?1049l", "\x1b[?25h"}) EXPECT_NE(left.find(seq), std::string::npos) << seq;
}

TEST(Terminal, SignalsReachTheLoopThroughTheSelfPipe) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    PosixTerminal term(pty.slave(), pty.slave());
    ASSERT_EQ(enter_terminal(term), std::nullopt);
    ::raise(SIGWINCH);
    EXPECT_TRUE(term.wait_input(1000).resized);
    ::raise(SIGTERM);  // while a view runs, a stop signal ends its loop instead of the process
    EXPECT_EQ(term.wait_input(1000).stop_signal, SIGTERM);
    leave_terminal(term);
}

TEST(Terminal, NoTerminalFailsAtRawModeAndWritesNothing) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    PosixTerminal term(fds[0], fds[1]);
    const auto error = enter_terminal(term);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("cannot enter raw mode"), std::string::npos);
    char c;
    EXPECT_EQ(::read(fds[0], &c, 1), -1);  // nothing was written
    ::close(fds[0]);
    ::close(fds[1]);
}

// Runs `body` in a child that leads a session of its own with the pty as its controlling
// terminal, as a shell's job would have one; its exit code, or -1 when it stopped, died or
// ran past the limit (then it is killed).
int run_in_own_session(Pty& pty, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        if (::setsid() < 0 || ::ioctl(pty.slave(), TIOCSCTTY, 0) != 0) ::_exit(90);
        ::_exit(body());
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG | WUNTRACED) == 0) {
        if (std::chrono::steady_clock::now() > end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

bool raw_on(int fd) {
    termios t{};
    return ::tcgetattr(fd, &t) == 0 && (t.c_lflag & (ICANON | ECHO | ISIG)) == 0;
}

// A user's SIGTSTP in a process group the kernel will not stop (orphaned, as a job whose
// shell is gone): the terminal is left, the stop is dropped, and the view comes straight
// back whole instead of waiting or trying again.
TEST(Terminal, AStopTheKernelDropsLeavesAndEntersAgainOnce) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    const int code = run_in_own_session(pty, [&] {
        PosixTerminal term(pty.slave(), pty.slave());
        if (enter_terminal(term)) return 1;
        ::raise(SIGTSTP);
        const TerminalInput in = term.wait_input(5000);
        const bool ok = in.redraw && in.stop_signal == 0 && raw_on(pty.slave());
        leave_terminal(term);
        return ok ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    const std::string out = pty.drain();
    const auto entered = out.find("\x1b[?1049h");
    const auto left = out.find("\x1b[?1049l\x1b[?25h", entered);
    const auto again = out.find("\x1b[?1049h\x1b[?25l", left);
    EXPECT_NE(again, std::string::npos) << "entered, left for the stop, entered again: " << out.size() << " bytes";
}

// Runs `job` in a process group of its own, in the background of a session whose leader
// plays the shell with `shell` (given the job's pid); the shell's code, as run_in_own_session.
int run_background_job(Pty& pty, const std::function<int()>& job, const std::function<int(pid_t)>& shell) {
    return run_in_own_session(pty, [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            ::setpgid(0, 0);
            ::_exit(job());
        }
        ::setpgid(child, child);
        return shell(child);
    });
}

// The kernel stops a background job that sets the terminal's modes with SIGTTOU: the job
// waits there, stopped, and sets them once it is in the foreground, neither failing nor
// raising SIGTTOU for ever. It leaves the modes the shell handed over with the terminal, not
// those of the shell's line editor while it waited.
TEST(Terminal, EnteringFromTheBackgroundWaitsForTheForeground) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    termios cooked{};
    ASSERT_EQ(::tcgetattr(pty.slave(), &cooked), 0);
    ASSERT_NE(cooked.c_lflag & ICANON, 0u);
    termios editing = cooked;
    editing.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    ASSERT_EQ(::tcsetattr(pty.slave(), TCSANOW, &editing), 0);
    const auto job = [&] {
        PosixTerminal term(pty.slave(), pty.slave());
        if (enter_terminal(term)) return 3;
        const bool raw = raw_on(pty.slave());
        leave_terminal(term);
        return raw ? 0 : 4;
    };
    const int code = run_background_job(pty, job, [&](pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status) || WSTOPSIG(status) != SIGTTOU) return 5;
        if (raw_on(pty.slave())) return 6;
        ::signal(SIGTTOU, SIG_IGN);  // this shell hands the terminal over from the foreground
        if (::tcsetattr(pty.slave(), TCSANOW, &cooked) != 0 || ::tcsetpgrp(pty.slave(), pid) != 0) return 7;
        ::kill(pid, SIGCONT);
        if (::waitpid(pid, &status, 0) != pid) return 8;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 9;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pty.lflag() & (ICANON | ECHO), ICANON | ECHO);
}

// `kill %1` on a job stopped there (SIGTERM, then SIGCONT) ends it by SIGTERM, still in the
// background and with the shell's modes, instead of stopping it again for the terminal.
TEST(Terminal, AnEndingSignalWhileWaitingForTheForegroundEndsTheJob) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    const auto job = [&] {
        StopSignalHold hold;
        PosixTerminal term(pty.slave(), pty.slave());
        if (!enter_terminal(term)) return 3;
        hold.release();
        return 4;
    };
    const int code = run_background_job(pty, job, [&](pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status)) return 5;
        ::kill(pid, SIGTERM);
        ::kill(pid, SIGCONT);
        if (::waitpid(pid, &status, 0) != pid) return 6;
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM) return 7;
        return raw_on(pty.slave()) ? 8 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pty.drain(), "");  // nothing reached the shell's screen
}

// A signal that comes while a view still writes, from whichever thread takes it, waits for
// the release and then ends the process as that signal would, after the fatal cleanup.
TEST(TerminalDeathTest, AStopSignalDuringAHoldEndsTheProcessOnlyOnRelease) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            set_fatal_cleanup([] { [[maybe_unused]] auto n = ::write(2, "cleanup\n", 8); });
            StopSignalHold hold;
            std::thread([] { ::raise(SIGHUP); }).join();
            ::raise(SIGHUP);
            ::raise(SIGTERM);
            [[maybe_unused]] auto n = ::write(2, "saved\n", 6);
            hold.release();
            ::_exit(0);
        },
        ::testing::KilledBySignal(SIGHUP), "saved\ncleanup\n");
}

// Two that are pending together, as when a stopped job is continued: the kernel delivers
// the lower one first, and that one is kept, not the later one nesting over its handler.
TEST(TerminalDeathTest, OfTwoStopSignalsComingTogetherTheOneDeliveredFirstIsKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopSignalHold hold;
            sigset_t both;
            sigset_t before;
            sigemptyset(&both);
            sigaddset(&both, SIGHUP);
            sigaddset(&both, SIGTERM);
            ::pthread_sigmask(SIG_BLOCK, &both, &before);
            ::raise(SIGHUP);
            ::raise(SIGTERM);
            ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
            hold.release();
            ::_exit(0);
        },
        ::testing::KilledBySignal(SIGHUP), "");
}

class FakePort : public TerminalPort {
public:
    std::optional<std::string> raw_mode_on() override { raw = true; return std::nullopt; }
    void raw_mode_off() override { raw = false; }
    bool write(std::string_view bytes) override { out += bytes; return writable; }
    std::optional<TerminalSize> size() override { return TerminalSize{80, 24}; }
    TerminalInput wait_input(int) override { return {}; }
    bool raw = false, writable = true;
    std::string out;
};

TEST(Terminal, GuardLeavesOnAnExceptionAndAFailedEnterLeavesAtOnce) {
    FakePort port;
    try {
        ASSERT_EQ(enter_terminal(port), std::nullopt);
        TerminalGuard guard(port);
        EXPECT_TRUE(port.raw);
        throw std::runtime_error("boom");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(port.raw);
    EXPECT_TRUE(port.out.ends_with("\x1b[?2004l\x1b[?1049l\x1b[?25h"));

    FakePort broken;
    broken.writable = false;
    EXPECT_TRUE(enter_terminal(broken));
    EXPECT_FALSE(broken.raw);
}

}  // namespace
}  // namespace kelvra
