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
    if (ok || error == EPIPE) return;
    throw std::system_error(error ? error : EIO, std::generic_category(),
                            "writing to standard output");
}

}  // namespace kelvra
