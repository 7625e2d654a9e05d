// Arbitrary bytes as the MCP server's standard input, the hub client aimed at a closed port:
// every output line is one JSON-RPC reply object and no input line gets two.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/io.hpp"
#include "json-io/json_value.hpp"
#include "mcp/protocol.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvra;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 0;
    for (char c : input) lines += c == '\n';
    if (!input.empty() && input.back() != '\n') ++lines;

    static const HubClient hub = [] {
        ClientLimits limits;
        limits.request = std::chrono::milliseconds(200);
        return HubClient::new_tenant("http://127.0.0.1:1", "kv_fuzz", limits);
    }();
    MemoryIo io(input);
    mcp::McpState state(hub, true, [] { return UtcTime::from_unix(1781503200); },
                        [&io](std::string_view line) { io.err(line); });
    mcp::ProtocolWriter writer(io);
    mcp::serve_lines(state, io.in(), writer);

    std::size_t replies = 0, start = 0;
    for (std::size_t nl; (nl = io.stdout_text.find('\n', start)) != std::string::npos; start = nl + 1) {
        ++replies;
        const auto reply = jio::read_json(std::string_view(io.stdout_text).substr(start, nl - start));
        if (!reply.is_object() || reply.value("jsonrpc", "") != "2.0" || !reply.contains("id") ||
            reply.contains("result") == reply.contains("error"))
            std::abort();
    }
    if (start != io.stdout_text.size() || replies > lines) std::abort();
    return 0;
}
