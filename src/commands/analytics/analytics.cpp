#include "commands/analytics/analytics.hpp"

#include "commands/analytics/delays.hpp"
#include "commands/analytics/fuel.hpp"
#include "commands/analytics/routes.hpp"
#include "commands/analytics/tui.hpp"

namespace kelvra {

cli::CommandSpec analytics_command() {
    using cli::option;
    return {.name = "analytics",
            .about = "Fuel, delay, and route analytics from the data hub",
            .subcommands = {
                analytics_fuel_command(),
                analytics_delays_command(),
                analytics_routes_command(),
                analytics_tui_command(),
            }};
}

}  // namespace kelvra
