#pragma once
// The scripted MCP client: runs the real `kelvra mcp` with lines on its standard input and
// compares what it answered, what it asked the hub and what it logged.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/hub_runner.hpp"
#include "support/process_runner.hpp"

namespace kelvra::test {

struct McpRow {
    std::string name;
    std::vector<std::string> lines;  // each sent with a line feed
    std::vector<std::string> replies;  // stdout, line by line, exactly
    // "METHOD /path?query key" of each hub request, in order, the key-scope check's
    // GET /v1/tenant left out wherever it fell (or if it never went out).
    std::optional<std::vector<std::string>> requests;
    std::optional<std::string> err;  // stderr exactly
    std::vector<std::string> args = {"mcp"};
    int exit_code = 0;
    bool exact_replies = true;  // false: the caller checks replies whose text varies
};

// The result of one run, for further checks.
struct McpRun {
    RunResult result;
    std::vector<std::string> replies;
    std::vector<std::string> requests;  // everything the hub saw, in order
};

// Runs the row against `hub` (URL and key from the environment unless the row's `env`
// says otherwise) and checks it with gtest expectations; every stdout line must be one
// JSON-RPC reply.
McpRun run_mcp_row(RunningHub& hub, const McpRow& row, std::vector<std::pair<std::string, std::string>> env = {},
                   const std::optional<std::string>& home = std::nullopt);

// "METHOD /path?query key" of a hub request, the key being the bearer token.
std::vector<std::string> request_lines(RunningHub& hub);

// Whether `line` is one JSON-RPC 2.0 reply: an object with "jsonrpc" "2.0", an "id" and
// exactly one of "result" and "error".
bool is_jsonrpc_reply(const std::string& line);

}  // namespace kelvra::test
