#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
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
