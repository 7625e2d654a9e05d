#pragma once
// The hub's connection to each of the tenant's sources: the `login` command, and the lines
// that `profile whoami` and the setup flow print as well.
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "models/ops/sources.hpp"

namespace kelvra {

// One line per source, the prefix in front of each; names padded so the states line up.
// An empty list prints "{prefix}the tenant has no sources".
void print_source_connections(const std::vector<SourceConnection>& connections, std::string_view prefix);

// `login`: the lines (or the JSON array), then a failure naming every source the hub
// cannot reach.
void run_login(const HubClient& client, bool json);

}  // namespace kelvra
