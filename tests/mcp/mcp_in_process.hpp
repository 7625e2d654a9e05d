/*
 * Runs a batch of input lines through the MCP server loop in memory and splits the output into
 * replies. Each serve call builds its own client, state and writer, so nothing the state caches
 * reaches the next call. The hub and the time in now_ belong to the fixture and are shared by its
 * calls.
 */
#pragma once
// The server loop in-process against the stand-in hub: lines in, reply lines and log out.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/io.hpp"
#include "mcp/protocol.hpp"
#include "support/hub_runner.hpp"

namespace kelvra::test {

struct Served {
    std::vector<std::string> replies;  // stdout split at line feeds
    std::string out;
    std::string err;
};

class McpInProcess : public ::testing::Test {
protected:
    Served serve(const std::string& input, bool verbose = false,
                 std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        ClientLimits limits;
        limits.request = limit;
        const HubClient hub = HubClient::new_tenant(hub_.url(), hub_.tenant_key(), limits);
        MemoryIo io(input);
        mcp::McpState state(hub, verbose, [this] { return now_; }, [&io](std::string_view line) { io.err(line); });
        mcp::ProtocolWriter writer(io);
        mcp::serve_lines(state, io.in(), writer);
        Served served{{}, io.stdout_text, io.stderr_text};
        std::size_t start = 0;
        // Only text closed by a line feed becomes a reply; an unfinished rest shows in out alone.
        for (std::size_t nl; (nl = io.stdout_text.find('\n', start)) != std::string::npos; start = nl + 1)
            served.replies.push_back(io.stdout_text.substr(start, nl - start));
        return served;
    }

    UtcTime now_ = UtcTime::from_unix(1781503200);  // 2026-06-15T06:00:00Z
    RunningHub hub_;
};

}  // namespace kelvra::test
