#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "mcp/protocol.hpp"
#include "mcp/server.hpp"

namespace kelvra::mcp {

void require_standard_streams() {
    // A closed descriptor 0 or 1 would be taken by the next socket the hub client opens, and
    // the protocol would then read from or write to the hub's connection.
    if (::fcntl(STDIN_FILENO, F_GETFD) == -1 && errno == EBADF)
        throw_standard_stream_error("reading stdin", std::error_code(EBADF, std::generic_category()));
    if (::fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF)
        throw_standard_stream_error("writing to stdout", std::error_code(EBADF, std::generic_category()));
}

}  // namespace kelvra::mcp
