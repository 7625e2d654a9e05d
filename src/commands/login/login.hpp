#pragma once
// `login`: the hub's connection to each of the tenant's sources, and the lines that
// `profile whoami` and the setup flow print as well.
#include <string_view>
#include <vector>

#include "commands/command.hpp"
#include "models/ops/sources.hpp"

namespace kelvra {

struct LoginOptions {};

cli::CommandSpec login_command();
// The lines (or the JSON array), then a failure naming every source the hub cannot reach.
void run_login(const LoginOptions& options, Io& io, const Session& session);

// One line per source, the prefix in front of each; names padded so the states line up.
// An empty list prints "{prefix}the tenant has no sources".
void print_source_connections(Io& io, const std::vector<SourceConnection>& connections, std::string_view prefix);

}  // namespace kelvra
