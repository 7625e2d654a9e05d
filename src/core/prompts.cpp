/*
 * Asks the user for a visible line or a hidden secret. prompt_line works on the streams it is
 * given, while prompt_secret goes to the terminal directly and holds it in raw mode through
 * RawTerminal. During that time read_keys passes the raw bytes to MaskedPromptKeys, which decides
 * what to echo and when the input ends. The secret is judged only after the normal mode is back.
 */
#include "core/prompts.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "core/io.hpp"
#include "core/masked_prompt_keys.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

[[noreturn]] void throw_errno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// The controlling terminal in raw mode for as long as this lives: standard input when
// it is a terminal, else /dev/tty.
class RawTerminal {
public:
    // A constructor that throws gets no destructor call, so each failure path closes the
    // descriptor itself. errno is copied first because close may overwrite it.
    RawTerminal() {
        if (isatty(STDIN_FILENO)) {
            fd_ = STDIN_FILENO;
        } else {
            fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (fd_ < 0) throw_errno("opening the terminal");
            owned_ = true;
        }
        if (tcgetattr(fd_, &saved_) != 0) {
            const int error = errno;
            close_owned();
            throw std::system_error(error, std::generic_category(), "reading the terminal mode");
        }
        termios raw = saved_;
        cfmakeraw(&raw);
        // TCSAFLUSH also discards unread input, so keys typed before the prompt do not end up in
        // the secret.
        if (tcsetattr(fd_, TCSAFLUSH, &raw) != 0) {
            const int error = errno;
            close_owned();
            throw std::system_error(error, std::generic_category(), "switching to raw mode");
        }
    }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;
    ~RawTerminal() {
        if (active_) tcsetattr(fd_, TCSAFLUSH, &saved_);
        close_owned();
    }

    // Leaves raw mode, reporting a failure (the destructor cannot).
    void restore() {
        // Cleared before the attempt, so the destructor does not try a second time after a failure
        // here.
        active_ = false;
        if (tcsetattr(fd_, TCSAFLUSH, &saved_) != 0) throw_errno("leaving raw mode");
    }

    int fd() const { return fd_; }

private:
    void close_owned() {
        // Only a /dev/tty opened here is closed; standard input stays open for the rest of the
        // program.
        if (owned_) ::close(fd_);
        owned_ = false;
    }

    int fd_ = -1;
    bool owned_ = false;
    bool active_ = true;
    termios saved_{};
};

// Writes to the terminal itself, so the prompt shows and stays out of redirected output.
void write_terminal(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw_errno("writing to the terminal");
        // write may take only part: 4 of 10 bytes leaves the other 6 for the next round.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Reads until the input ends; a read failure or end of file is thrown.
MaskedPromptKeys::State read_keys(int fd, MaskedPromptKeys& keys) {
    char buffer[64];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw_errno("reading the terminal");
        if (n == 0) throw std::runtime_error("unexpected end of input");
        std::string echo;
        // A key sequence or UTF-8 character may be split between two reads; `keys` carries its
        // state from one feed to the next, so the pieces still join.
        const auto state = keys.feed(std::string_view(buffer, static_cast<std::size_t>(n)), echo);
        if (!echo.empty()) write_terminal(fd, echo);
        if (state != MaskedPromptKeys::State::Reading) return state;
    }
}

}  // namespace

std::string prompt_line(std::string_view label, std::istream& in, std::ostream& out) {
    out << label;
    out.flush();
    if (!out) throw std::runtime_error("writing the prompt failed");
    std::string line;
    // A last line without a line feed still counts; getline fails only when nothing could be
    // extracted. Bad means a read error, otherwise the input simply ended.
    if (!std::getline(in, line)) {
        if (in.bad()) throw std::runtime_error("reading standard input failed");
        throw std::runtime_error("unexpected end of input");
    }
    const std::string_view trimmed = utf8::trim(line);
    if (trimmed.empty()) throw std::runtime_error("value cannot be empty");
    return std::string(trimmed);
}

std::string prompt_secret(std::string_view label, Io&) {
    MaskedPromptKeys keys;
    MaskedPromptKeys::State state;
    {
        RawTerminal terminal;
        try {
            write_terminal(terminal.fd(), label);
            state = read_keys(terminal.fd(), keys);
            // Raw mode turns output processing off, so the carriage return must be written out to
            // reach column one.
            write_terminal(terminal.fd(), "\r\n");
        } catch (...) {
            terminal.restore();
            throw;
        }
        // Called explicitly on the normal path, so a terminal left in raw mode is reported instead
        // of passing for success.
        terminal.restore();
    }
    if (state == MaskedPromptKeys::State::Interrupted) throw std::runtime_error("interrupted");
    if (keys.secret().empty()) throw std::runtime_error("password cannot be empty");
    return keys.secret();
}

}  // namespace kelvra
