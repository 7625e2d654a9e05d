/*
 * Builds the `analytics` node from the three report commands and the screen command handed in by
 * the caller.
 */
#include "commands/analytics/analytics.hpp"

#include <utility>

#include "commands/analytics/delays.hpp"
#include "commands/analytics/fuel.hpp"
#include "commands/analytics/routes.hpp"

namespace kelvra {

cli::CommandSpec analytics_command(cli::CommandSpec screen) {
    // `screen` is taken by value and moved into the last place, so it must not be used after this
    // statement.
    return {.name = "analytics",
            .about = "Fuel, delay, and route analytics from the data hub",
            .subcommands = {
                analytics_fuel_command(),
                analytics_delays_command(),
                analytics_routes_command(),
                std::move(screen),
            }};
}

}  // namespace kelvra
