/*
 * Asks the hub to check its source connections, prints one aligned line for each or a JSON array,
 * and then fails if a source could not be reached. The printing function stands apart from the
 * command and takes a prefix, so other commands can indent the same lines.
 */
#include "commands/login/login.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "client/endpoints/tenant_endpoints.hpp"
#include "commands/output/json_output.hpp"
#include "core/failure.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/join_texts.hpp"

namespace kelvra {

cli::CommandSpec login_command() {
    return leaf_command<LoginOptions>(
        {.name = "login", .about = "Check the hub's connection to each of the tenant's sources (HALVO, Tirna, ...)"},
        Need::tenant_key, &run_login);
}

void print_source_connections(Io& io, const std::vector<SourceConnection>& connections, std::string_view prefix) {
    if (connections.empty()) {
        io.out(std::string(prefix) + "the tenant has no sources\n");
        return;
    }
    // A first pass finds the longest name, measured in bytes, so that the second can pad all lines
    // to one width.
    std::size_t width = 0;
    for (const auto& connection : connections) width = std::max(width, connection.source.size());
    // The formatter takes a 16-bit width. Capping at 65535 first keeps the cast below from
    // wrapping a huge length to a small one.
    width = std::min<std::size_t>(width, std::numeric_limits<std::uint16_t>::max());
    std::string text;
    for (const auto& connection : connections)
        text += std::string(prefix) +
                terminal_safe_line(fmt_source_connection(connection, static_cast<std::uint16_t>(width))) + "\n";
    io.out(text);
}

void run_login(const LoginOptions&, Io& io, const Session& session) {
    const std::vector<SourceConnection> connections = check_source_connections(session.hub());
    if (session.json)
        print_json(io, connections);
    else
        print_source_connections(io, connections, "");
    // A failed source fails the command even when the hub left its name empty.
    std::vector<std::string> failed;
    for (const auto& connection : connections)
        if (connection.state == ConnectionState::failed) failed.push_back(connection.source);
    // Thrown after printing, so the user sees the state of all sources, including the working
    // ones, before the command fails. The message joins the failed names with commas, in list
    // order.
    if (!failed.empty()) throw Failure(FailureKind::Other, "the hub cannot reach: " + join_texts(failed, ", "));
}

}  // namespace kelvra
