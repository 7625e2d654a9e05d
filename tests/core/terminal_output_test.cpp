/*
 * Covers what reaches the screen: replacing or removing control characters, small display helpers,
 * and writing to standard output when it is a pipe, a closed pipe or a full device. The output
 * tests swap the process's own descriptor for a while through StdoutTo and share a fixture that
 * ignores SIGPIPE. The last one runs the real binary to check the same closed-pipe rule from
 * outside.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "core/process_io.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

TEST(TerminalSafe, BlanksControlCharactersAndKeepsEverythingElse) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"line\nnext", "line\nnext"},
        {"a\tb\rc\x1b[2Jd\x7f" "e", "a b c [2Jd e"},
        {"x\u0085y\u009Bz", "x y z"},                                  // C1 controls
        {"caf\u00E9 \u2014 \u00A0\u822A\U0001F600", "caf\u00E9 \u2014 \u00A0\u822A\U0001F600"},
        {"\xC2", "\uFFFD"},                                            // broken byte, not raw
        // Bidirectional embeddings, overrides, isolates and the invisible direction marks.
        {"ZZ\u202E321\u202C \u202A\u202B\u202D\u2066\u2067\u2068\u2069", "ZZ 321         "},
        {"A\u200EB\u200FC\u061CD", "A B C D"},
        {"\u0628\u0627\u200B\u200D\u2060", "\u0628\u0627\u200B\u200D\u2060"},  // letters and other invisibles stay
    };
    for (const auto& c : cases) {
        const std::string safe = terminal_safe(c.input);
        EXPECT_EQ(safe, c.expected) << c.input;
        // Characters are replaced one for one, even a broken byte, so the length in characters
        // stays the same and columns computed from the input still fit.
        EXPECT_EQ(utf8::length(safe), utf8::length(c.input)) << c.input;
    }
}

TEST(TerminalSafe, WithoutControlsLeavesNoGap) {
    // Here controls are removed instead of blanked, but line feeds stay, so "\r\n" becomes "\n".
    // The broken byte still turns into the replacement character.
    const std::pair<std::string, std::string> cases[] = {
        {"FPL-ZZX123\r\n-A320/M\r\n", "FPL-ZZX123\n-A320/M\n"},
        {"a\tb\x1b[2J\u0085c\x7f", "ab[2Jc"},
        {"caf\u00E9\xC2", "caf\u00E9\uFFFD"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(without_controls(input), expected) << input;
}

TEST(TerminalSafe, LineFormBlanksLineFeedsToo) {
    // The carriage return and the line feed each become a blank, hence the two at the end.
    EXPECT_EQ(terminal_safe_line("1\nX (the current plan)\r\n"), "1 X (the current plan)  ");
    EXPECT_EQ(terminal_safe_line("a\x1b[2J\n\nb"), "a [2J  b");
}

TEST(DisplayHelpers, UtcMinuteAndNotFetchedMarker) {
    // 2024-03-01T09:05:59Z
    EXPECT_EQ(format_utc_minute(UtcTime::from_unix(1709283959)), "2024-03-01 09:05Z");
    // The marker is removed from the end as often as it repeats; at the start of a text it stays.
    EXPECT_EQ(trim_not_fetched("summary not fetchednot fetched"), "summary ");
    EXPECT_EQ(trim_not_fetched("not fetched here"), "not fetched here");
    EXPECT_EQ(trim_not_fetched("plain"), "plain");
}

// Points standard output at `fd` for the life of the object.
class StdoutTo {
public:
    explicit StdoutTo(int fd) : saved_(::dup(STDOUT_FILENO)) {
        // Text already buffered belongs to the old output, so it is flushed before the descriptor
        // changes. The old one was duplicated beforehand in the initialiser.
        std::fflush(stdout);
        ::dup2(fd, STDOUT_FILENO);
    }
    ~StdoutTo() {
        // Whatever a failed write left in the buffer is thrown away, or it would appear on the
        // restored output. The stream's error flag also stays set until cleared and would affect
        // later tests.
        __fpurge(stdout);
        std::clearerr(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

class PrintStdout : public testing::Test {
protected:
    // By default SIGPIPE would end the test program; when it is ignored, the write fails with
    // EPIPE instead.
    void SetUp() override { previous_ = std::signal(SIGPIPE, SIG_IGN); }
    void TearDown() override { std::signal(SIGPIPE, previous_); }

    // One mebibyte is more than stdio normally buffers, so the write reaches the descriptor, and
    // fails there, during the call.
    const std::string big_ = std::string(1 << 20, 'x');

private:
    void (*previous_)(int) = nullptr;
};

TEST_F(PrintStdout, WritesWholeText) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    {
        // The inner scope restores standard output before the pipe is read. The short text fits
        // into the pipe, so one thread can write first and read later.
        StdoutTo redirect(fds[1]);
        ProcessIo().out("hello \u2014 world");
    }
    ::close(fds[1]);
    char buffer[64] = {};
    const auto n = ::read(fds[0], buffer, sizeof buffer - 1);
    ::close(fds[0]);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "hello \u2014 world");
}

TEST_F(PrintStdout, ClosedPipeIsSuccess) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    {
        StdoutTo redirect(fds[1]);
        EXPECT_NO_THROW(ProcessIo().out(big_));
    }
    ::close(fds[1]);
}

TEST_F(PrintStdout, FullDiskIsAnError) {
    // This Linux device fails each write with "no space left", which, unlike a closed pipe, must
    // be reported.
    const int fd = ::open("/dev/full", O_WRONLY);
    if (fd < 0) GTEST_SKIP() << "/dev/full not available";
    {
        StdoutTo redirect(fd);
        EXPECT_THROW(ProcessIo().out(big_), std::system_error);
    }
    ::close(fd);
}

TEST_F(PrintStdout, ProgramIntoClosedPipeExitsZero) {
    const char* bin = std::getenv("KELVRA_BIN");
    if (!bin) GTEST_SKIP() << "KELVRA_BIN not set";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // An ignored signal stays ignored across fork and exec, so the fixture's setting would
    // otherwise reach the program.
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        // The default disposition, so the program has to ignore SIGPIPE itself.
        std::signal(SIGPIPE, SIG_DFL);
        ::execl(bin, bin, "--help", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit status below is meaningful only if the child exited by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kelvra
