/*
 * Exercises prompting at three levels: line input over string streams, the key decoder fed with
 * raw bytes, and the secret prompt in a child process on a pseudo-terminal. The last level also
 * checks that the terminal mode is restored after success, interruption and empty input. There the
 * parent must wait for the child to leave line mode before it types.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/masked_prompt_keys.hpp"
#include "core/process_io.hpp"
#include "core/prompts.hpp"

namespace kelvra {
namespace {

// Failures come back as text starting with "error: ", so results and errors can be compared the
// same way. `shown` is filled only when a line was read.
std::string prompt_with(const std::string& input, std::string* shown = nullptr) {
    std::istringstream in(input);
    std::ostringstream out;
    try {
        std::string line = prompt_line("Name: ", in, out);
        if (shown) *shown = out.str();
        return line;
    } catch (const std::runtime_error& e) {
        return std::string("error: ") + e.what();
    }
}

TEST(PromptLine, TrimsAndRefusesEmptyOrEndedInput) {
    std::string shown;
    EXPECT_EQ(prompt_with("  ops desk \t\nrest\n", &shown), "ops desk");
    EXPECT_EQ(shown, "Name: ");
    // A last line without a line feed still counts; only input with nothing left is reported as
    // ended.
    EXPECT_EQ(prompt_with("last"), "last");
    EXPECT_EQ(prompt_with(" \t\n"), "error: value cannot be empty");
    EXPECT_EQ(prompt_with(""), "error: unexpected end of input");
}

// Moves the cursor one column left, overwrites the star with a blank and moves left again.
const std::string kErase = "\x1b[1D \x1b[1D";

TEST(MaskedPromptKeys, KeyHandlingFromRawBytes) {
    using State = MaskedPromptKeys::State;
    struct Case {
        const char* name;
        std::string bytes;
        State state;
        std::string secret;
        std::string echo;
    };
    // Some literals are split because a hex escape takes in following hex digits: "\x7fd" would be
    // one escape. In the first case three stars appear, one is erased and "d" adds another,
    // leaving "abd". Bytes after enter or an interrupt are ignored.
    const Case cases[] = {
        {"backspace removes one", "abc\x7f" "d\r", State::Entered, "abd", "***" + kErase + "*"},
        {"ctrl-h is backspace too", "ab\x08\r", State::Entered, "a", "**" + kErase},
        {"backspace on empty does nothing", "\x7f\x7f" "ab\r", State::Entered, "ab", "**"},
        {"enter at once", "\r", State::Entered, "", ""},
        {"blanks are kept", " a b \r", State::Entered, " a b ", "*****"},
        {"line feed enters", "pw\nmore", State::Entered, "pw", "**"},
        {"ctrl-c interrupts", "ab\x03" "cd\r", State::Interrupted, "ab", "**"},
        {"ctrl-d interrupts", "\x04", State::Interrupted, "", ""},
        {"arrow and function keys pass", "a\x1b[Ab\x1bOP\x1b[3~c\r", State::Entered, "abc", "***"},
        {"alt-x types x", "\x1bx\r", State::Entered, "x", "*"},
        {"tab and other control keys pass", "\tA\x01\x1a\r", State::Entered, "A", "*"},
        {"one star per character", "\u00E9\u2014\r", State::Entered, "\u00E9\u2014", "**"},
        {"backspace removes a whole character", "a\u20AC\x7f\r", State::Entered, "a", "**" + kErase},
        {"still reading", "abc", State::Reading, "abc", "***"},
    };
    for (const auto& c : cases) {
        MaskedPromptKeys keys;
        // Echo collects over the single-byte calls, so the decoder has to carry unfinished escape
        // sequences and UTF-8 characters from one call to the next.
        std::string echo;
        // Byte by byte, as a slow terminal may deliver them.
        for (char b : c.bytes) keys.feed(std::string_view(&b, 1), echo);
        EXPECT_EQ(keys.state(), c.state) << c.name;
        EXPECT_EQ(keys.secret(), c.secret) << c.name;
        EXPECT_EQ(echo, c.echo) << c.name;
    }
}

struct PtyRun {
    std::string output;
    int exit_code = -1;
};

// Runs prompt_secret in a child on a pseudo-terminal and types `keys` once the child
// has switched the terminal to raw mode.
// With `stdout_file`, the child's standard output goes to that file instead of the terminal.
PtyRun run_secret_prompt(const std::string& keys, const std::string& stdout_file = {}) {
    int master = -1;
    // The child gets the new terminal as standard input, output and error, while the parent types
    // and reads through master.
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return {};
    if (pid == 0) {
        if (!stdout_file.empty()) {
            const int file = ::open(stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (file < 0 || ::dup2(file, STDOUT_FILENO) < 0) ::_exit(3);
        }
        int code = 0;
        std::string result;
        try {
            ProcessIo io;
            result = "[" + prompt_secret("Key: ", io) + "]";
        } catch (const std::exception& e) {
            result = std::string("<") + e.what() + ">";
            code = 1;
        }
        // By now ProcessIo is destroyed and the prompt has returned or thrown, so this reads the
        // mode left behind for the next program.
        termios mode{};
        ::tcgetattr(STDIN_FILENO, &mode);
        std::printf("%s %s\n", result.c_str(), (mode.c_lflag & ICANON) ? "restored" : "raw");
        // _exit doesn't flush stdio, so the report would be lost without this. _exit itself keeps
        // the child from running the test program's exit handlers.
        std::fflush(stdout);
        ::_exit(code);
    }
    // Waits at most 500 times 10 ms, about five seconds. Keys sent earlier would be echoed in the
    // clear by the terminal and handled by its own line editing.
    for (int i = 0; i < 500; ++i) {
        termios mode{};
        if (::tcgetattr(master, &mode) == 0 && !(mode.c_lflag & ICANON)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    PtyRun run;
    if (::write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return run;
    char buffer[256];
    // On Linux, reading the master fails once the child has closed its side, so an error ends the
    // loop just as end of file would.
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and is reported as -1.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(PromptSecret, MasksOnARealTerminalAndRestoresIt) {
    const PtyRun typed = run_secret_prompt("ab\x7f" "c\r");
    EXPECT_EQ(typed.exit_code, 0);
    // The terminal turns each line feed into "\r\n" on output. Typing a, b, backspace, c shows two
    // stars, the erase and one more star, and gives "ac".
    EXPECT_EQ(typed.output, "Key: **" + kErase + "*\r\n[ac] restored\r\n");

    const PtyRun interrupted = run_secret_prompt("ab\x03");
    EXPECT_EQ(interrupted.exit_code, 1);
    EXPECT_EQ(interrupted.output, "Key: **\r\n<interrupted> restored\r\n");

    const PtyRun empty = run_secret_prompt("\r");
    EXPECT_EQ(empty.output, "Key: \r\n<password cannot be empty> restored\r\n");
}

// With standard output redirected, the label and the stars still show on the terminal, and
// none of them lands in the output file.
TEST(PromptSecret, PromptsOnTheTerminalWhenStandardOutputIsRedirected) {
    const std::string file = ::testing::TempDir() + "prompt-stdout-" + std::to_string(::getpid());
    const PtyRun typed = run_secret_prompt("abc\r", file);
    EXPECT_EQ(typed.exit_code, 0);
    EXPECT_EQ(typed.output, "Key: ***\r\n");
    std::ifstream in(file);
    std::stringstream redirected;
    redirected << in.rdbuf();
    // The line feed stays single here because a file has no terminal translation.
    EXPECT_EQ(redirected.str(), "[abc] restored\n");
    std::remove(file.c_str());
}

}  // namespace
}  // namespace kelvra
