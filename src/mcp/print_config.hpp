#pragma once
// `mcp --print-config`: the entry an MCP client needs to run this program on a saved
// profile, after warning when that profile's key can do more than read.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "mcp/key_scopes.hpp"

namespace kelvra::mcp {

// Without `profile` a usage failure before anything is read. The profile comes from the
// store alone; the program's own path is the command. The scope warning goes to `log`,
// the entry to `out` in one piece.
void print_mcp_config(const std::optional<std::string>& profile, const std::optional<std::string>& client,
                      const std::filesystem::path& store_file, const std::function<void(std::string_view)>& out,
                      const LogSink& log);

}  // namespace kelvra::mcp
