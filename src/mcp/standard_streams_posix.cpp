#include <unistd.h>

#include <cerrno>

#include "core/standard_descriptors.hpp"
#include "mcp/protocol.hpp"
#include "mcp/server.hpp"

namespace kelvra::mcp {

void require_standard_streams() {
    // A client that gave no input or output cannot be served. /dev/null holds the place of a
    // closed descriptor, so the protocol never reads from or writes to a socket of the hub's.
    if (closed_at_start(STDIN_FILENO))
        throw_standard_stream_error("reading stdin", std::error_code(EBADF, std::generic_category()));
    if (closed_at_start(STDOUT_FILENO))
        throw_standard_stream_error("writing to stdout", std::error_code(EBADF, std::generic_category()));
}

}  // namespace kelvra::mcp
