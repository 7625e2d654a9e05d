#include <pthread.h>

#include <thread>

#include "mcp/server.hpp"

namespace kelvra::mcp {

void start_scope_thread(ScopeCheck job) {
    std::thread thread([job = std::move(job)]() mutable {
        // The system keeps 15 bytes of a thread name.
        pthread_setname_np(pthread_self(), "kelvra-mcp-scop");
        check_key_scopes(std::move(job));
    });
    // The server never waits for the check; the process may end before it does.
    thread.detach();
}

}  // namespace kelvra::mcp
