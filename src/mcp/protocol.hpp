#pragma once
// JSON-RPC 2.0 over lines of standard input and output: reading and limiting lines,
// validating messages, the reply objects and the protocol writer.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/io.hpp"
#include "mcp/state.hpp"

namespace kelvra::mcp {

inline constexpr std::size_t kMaxLineBytes = 1048576;

// Reads standard input a line at a time, holding at most kMaxLineBytes + 1 bytes.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_(in) {}

    enum class Status { line, too_long, end };
    // `line` gets the bytes up to and including the line feed (none on a final line).
    // too_long: the line was read to its end and dropped. A read error throws "reading stdin".
    Status next(std::string& line);

private:
    std::istream& in_;
};

// {"error":{"code":..,"message":..},"id":..,"jsonrpc":"2.0"}
nlohmann::json error_reply(const nlohmann::json& id, std::int64_t code, std::string_view message);

// "no answer", "error {code}", "tool error" or "ok": a request's outcome in log lines.
std::string outcome_summary(const nlohmann::json* reply);

// What one line came to: the reply to write (none for notifications and client
// responses) and the log line the verbose server writes for it.
struct Handled {
    std::optional<std::string> reply;  // compact JSON, no line feed
    std::string log;
};

// Validates, classifies and routes one line (neither blank nor over-long).
Handled handle_line(McpState& state, std::string_view line);

// The one writer of standard output: each reply one write, a line feed, one flush. A failed
// write, a closed pipe included, throws "writing to stdout" over its cause.
class ProtocolWriter {
public:
    explicit ProtocolWriter(Io& io) : io_(io) {}
    void write(std::string reply);

private:
    Io& io_;
};

// Context("reading stdin" or "writing to stdout") over the system's error.
[[noreturn]] void throw_standard_stream_error(const std::string& context, std::error_code cause);

// The loop: reads lines until standard input ends, answers each request with one line.
void serve_lines(McpState& state, std::istream& in, ProtocolWriter& writer);

}  // namespace kelvra::mcp
