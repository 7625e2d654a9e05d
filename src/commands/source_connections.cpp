/*
 * Fetches the state of the tenant's source connections and prints it as lines or as JSON, then
 * turns failed connections into one error. The printing function makes no request itself, so a
 * caller that already holds the list can use it directly.
 */
#include "commands/source_connections.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "client/endpoints/tenant_endpoints.hpp"
#include "commands/output/json_output.hpp"
#include "core/failure.hpp"
#include "core/stdout_writer.hpp"
#include "core/terminal_safe.hpp"

namespace kelvra {

void print_source_connections(const std::vector<SourceConnection>& connections, std::string_view prefix) {
    if (connections.empty()) {
        print_stdout(std::string(prefix) + "the tenant has no sources\n");
        return;
    }
    std::size_t width = 0;
    // The longest name sets the column: "wx" and "halvo" give a width of 5.
    for (const auto& connection : connections) width = std::max(width, connection.source.size());
    // Capped before the cast below, where a length of 65536 would otherwise wrap to 0.
    width = std::min<std::size_t>(width, std::numeric_limits<std::uint16_t>::max());
    std::string text;
    for (const auto& connection : connections)
        text += std::string(prefix) +
                terminal_safe(fmt_source_connection(connection, static_cast<std::uint16_t>(width))) + "\n";
    print_stdout(text);
}

void run_login(const HubClient& client, bool json) {
    const std::vector<SourceConnection> connections = check_source_connections(client);
    if (json)
        print_json(connections);
    else
        print_source_connections(connections, "");
    // Collected after printing, so the user sees the full list even when the command then fails.
    std::string failed;
    for (const auto& connection : connections) {
        if (connection.state != ConnectionState::failed) continue;
        if (!failed.empty()) failed += ", ";
        failed += connection.source;
    }
    if (!failed.empty()) throw Failure(FailureKind::Other, "the hub cannot reach: " + failed);
}

}  // namespace kelvra
