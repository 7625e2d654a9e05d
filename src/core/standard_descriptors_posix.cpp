#include "core/standard_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace kelvra {
namespace {

// Written once before any thread starts, read afterwards.
std::array<bool, 3> closed_fds{};

bool is_closed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

bool fill_closed_standard_descriptors() {
    for (int fd = 0; fd < 3; ++fd) {
        if (!is_closed(fd)) continue;
        closed_fds[static_cast<unsigned>(fd)] = true;
        // The lowest free number is taken, and every lower one is open by now: it is `fd`.
        const int opened = ::open("/dev/null", (fd == 0 ? O_RDONLY : O_WRONLY) | O_NOCTTY);
        if (opened == -1) return false;
        if (opened != fd) {
            const bool moved = ::dup2(opened, fd) == fd;
            ::close(opened);
            if (!moved) return false;
        }
    }
    return true;
}

bool closed_at_start(int fd) { return fd >= 0 && fd < 3 && closed_fds[static_cast<unsigned>(fd)]; }

}  // namespace kelvra
