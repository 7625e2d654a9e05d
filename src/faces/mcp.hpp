#pragma once
// `mcp`: the hub served to an AI assistant over the Model Context Protocol on stdio.
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct McpOptions {
    std::optional<std::string> profile;
    bool verbose = false;
    bool print_config = false;
    std::optional<std::string> client;
};

cli::CommandSpec mcp_command();
void run_mcp(const McpOptions& options, Io& io, const Session& session);

}  // namespace kelvra
