#pragma once
// `canonical route ID`: show the ordered route waypoints from the cached OFP.
#include <string>

#include "commands/command.hpp"
#include "models/flight/flight_list.hpp"

namespace kelvra {

struct CanonicalRouteOptions {
    std::string id;
};

// The header line and the points' table, or the line saying there are none.
std::string route_text(const RouteResponse& route);

cli::CommandSpec canonical_route_command();
void run_canonical_route(const CanonicalRouteOptions& options, Io& io, const Session& session);

}  // namespace kelvra
