/*
 * Connects the Io interface to the real streams, descriptors and environment of the process. The
 * constructor asks closed_at_start which outputs were absent, so fill_closed_standard_descriptors
 * has to run before it. Output goes through stdio and is flushed on each call, while input
 * bypasses stdio and reads descriptor 0 into a buffer made on first use.
 */
#include "core/process_io.hpp"

#include "core/standard_descriptors.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

extern char** environ;

namespace kelvra {

ProcessIo::ProcessIo() {
    out_is_terminal = ::isatty(STDOUT_FILENO) == 1;
    err_is_terminal = ::isatty(STDERR_FILENO) == 1;
    in_is_terminal = ::isatty(STDIN_FILENO) == 1;
    env = Environment::from_block(environ);
    colour = out_is_terminal && !env.has("NO_COLOR");
    out_missing_ = closed_at_start(STDOUT_FILENO);
    err_missing_ = closed_at_start(STDERR_FILENO);
}

void ProcessIo::out(std::string_view text) {
    if (out_missing_) {
        out_closed_ = true;
        return;
    }
    flockfile(stdout);
    // stdio can fail without setting errno, so a stale value is cleared first and a zero is
    // reported as EIO below. The copy is taken before clearerr and funlockfile can change it.
    errno = 0;
    const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    const int error = errno;
    if (!ok) clearerr(stdout);
    funlockfile(stdout);
    if (ok) return;
    // A reader that is gone (EPIPE) or a stream the caller closed (EBADF, `>&-`) did not want
    // the text: no failure of the command.
    if (error == EPIPE || error == EBADF) {
        out_closed_ = true;
        return;
    }
    throw std::system_error(error ? error : EIO, std::generic_category(), "writing to standard output");
}

// A failed write is dropped, not thrown, so reporting an error cannot raise a second one.
void ProcessIo::err(std::string_view text) {
    if (err_missing_) return;
    flockfile(stderr);
    if (std::fwrite(text.data(), 1, text.size(), stderr) != text.size() || std::fflush(stderr) != 0)
        clearerr(stderr);
    funlockfile(stderr);
}

ProcessIo::DescriptorInput::int_type ProcessIo::DescriptorInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
        if (n > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            // to_int_type makes byte 0xFF 255, which keeps it distinct from eof.
            return traits_type::to_int_type(buffer_[0]);
        }
        if (n == 0) return traits_type::eof();
        if (errno != EINTR) throw std::system_error(errno, std::generic_category());
    }
}

std::istream& ProcessIo::in() {
    if (input_ == nullptr) input_ = std::make_unique<Input>();
    return input_->stream;
}

std::optional<TerminalDescriptors> ProcessIo::terminal_descriptors() const {
    return TerminalDescriptors{STDIN_FILENO, STDOUT_FILENO};
}

std::optional<int> ProcessIo::out_descriptor() const { return STDOUT_FILENO; }
std::optional<int> ProcessIo::err_descriptor() const { return STDERR_FILENO; }

}  // namespace kelvra
