#pragma once
// `canonical route ID`: show the ordered route waypoints from the cached OFP.
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct CanonicalRouteOptions {
    std::string id;
};

cli::CommandSpec canonical_route_command();
void run_canonical_route(const CanonicalRouteOptions& options, Io& io, const Session& session);

}  // namespace kelvra
