#include "commands/analytics/routes.hpp"

namespace kelvra {

cli::CommandSpec analytics_routes_command() {
    using O = AnalyticsRoutesOptions;
    return leaf_command<O>(
        {.name = "routes",
         .about = "Top routes by flight count with average fuel and delay aggregates",
         .args = time_window_args<O>()},
        Need::tenant_key, &run_analytics_routes);
}

void run_analytics_routes(const AnalyticsRoutesOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
