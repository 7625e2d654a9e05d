#include "core/stdout_writer.hpp"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace kelvra {

void print_stdout(std::string_view text) {
    // Flushing here, not at exit, so a full disk is reported instead of lost.
    flockfile(stdout);
    errno = 0;
    const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                    std::fflush(stdout) == 0;
    const int error = errno;
    if (!ok) clearerr(stdout);
    funlockfile(stdout);
    // A reader that is gone (EPIPE) or a stream the caller closed (EBADF, `>&-`) did not want
    // the text: no failure of the command.
    if (ok || error == EPIPE || error == EBADF) return;
    throw std::system_error(error ? error : EIO, std::generic_category(),
                            "writing to standard output");
}

}  // namespace kelvra
