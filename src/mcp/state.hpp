#pragma once
// What one `kelvra mcp` run keeps across requests, and the error a method answers with.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/hub_client.hpp"
#include "mcp/prompts/completion.hpp"
#include "values/utc_time.hpp"

namespace kelvra::mcp {

// Receives one whole log line, line feed included, written in one piece.
using LogSink = std::function<void(std::string_view line)>;

// The instant, injected so that windows and cache ages are tested without waiting.
using Clock = std::function<UtcTime()>;

struct McpState {
    McpState(const HubClient& hub, bool verbose, Clock clock, LogSink log)
        : hub(hub), verbose(verbose), clock(std::move(clock)), log(std::move(log)) {}

    const HubClient& hub;
    bool verbose;
    Clock clock;
    // The server's log: "kelvra mcp: {}" lines. Only written with `verbose`.
    LogSink log;
    // Completion's flight list: empty at start, valid for 60 s from the end of its load.
    FlightCompletionCache completion;

    // "kelvra mcp: {text}" when verbose; the text passes terminal_safe.
    void diagnostic(std::string_view text) const;
};

// A fault of the protocol or of a method's own parameters: answered as a JSON-RPC error.
class RpcError : public std::runtime_error {
public:
    RpcError(std::int64_t code, std::string message) : std::runtime_error(message), code_(code) {}
    std::int64_t code() const { return code_; }

private:
    std::int64_t code_;
};

inline constexpr std::int64_t kParseError = -32700;
inline constexpr std::int64_t kInvalidRequest = -32600;
inline constexpr std::int64_t kMethodNotFound = -32601;
inline constexpr std::int64_t kInvalidParams = -32602;
inline constexpr std::int64_t kResourceNotFound = -32002;

// A name or URI from the request as error messages repeat it: white space collapsed, cut
// to 100 characters.
std::string shortened(std::string_view text);

}  // namespace kelvra::mcp
