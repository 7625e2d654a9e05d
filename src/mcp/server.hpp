#pragma once
// `kelvra mcp`: the hub served to an AI assistant over JSON-RPC on stdin and stdout.
#include <functional>
#include <optional>
#include <string>

#include "client/hub_client.hpp"
#include "config/run_context.hpp"
#include "core/io.hpp"
#include "mcp/state.hpp"

namespace kelvra::mcp {

// The key-scope check's job: a client of its own, the profile label, the verbose flag and
// where its one line goes.
struct ScopeCheck {
    HubClient hub;
    std::string label;
    bool verbose = false;
    LogSink log;
};

// Runs the check on the thread `kelvra-mcp-scopes`, never joined; std::system_error when
// the thread cannot be made.
void start_scope_thread(ScopeCheck job);

// The thread's body: report_key_scopes once, then the client and label are released.
void check_key_scopes(ScopeCheck job);

// The process's standard input and output are open descriptors; else the error of
// reading or writing them.
void require_standard_streams();

struct ServeOptions {
    ClientLimits limits;  // the run's: proxies of the environment, the 30 s limit
    Clock clock = [] { return UtcTime::now(); };
    std::function<void(ScopeCheck)> start_scope_check = start_scope_thread;
};

// Chooses the hub connection (`profile` over the run's), starts the key-scope check, then
// serves lines until standard input ends. Errors: the connection choice's, "reading stdin"
// and "writing to stdout".
void serve_stdio(const RunContext& run, const std::optional<std::string>& profile, bool verbose, Io& io,
                 ServeOptions options);

}  // namespace kelvra::mcp
