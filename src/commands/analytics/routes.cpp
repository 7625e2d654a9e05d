/*
 * Binds the shared window options to a leaf that needs a tenant key, then asks the hub for route
 * aggregates and prints them as JSON or as a text report.
 */
#include "commands/analytics/routes.hpp"

#include "client/endpoints/analytics_endpoints.hpp"
#include "commands/analytics/analytics_report.hpp"
#include "commands/output/json_output.hpp"

namespace kelvra {

cli::CommandSpec analytics_routes_command() {
    using O = AnalyticsRoutesOptions;
    return leaf_command<O>(
        {.name = "routes",
         .about = "Top routes by flight count with average fuel and delay aggregates",
         .args = time_window_args<O>()},
        Need::tenant_key, &run_analytics_routes);
}

void run_analytics_routes(const AnalyticsRoutesOptions& options, Io& io, const Session& session) {
    const auto& w = options.window;
    const auto query = analytics_query_from_window(w.from, w.to, w.dep, w.dest);
    const auto answer = get_route_analytics(session.hub(), query.query());
    if (session.json) {
        print_json(io, answer);
        return;
    }
    // The row limit shapes this text only: it is not part of the query, and the JSON branch above
    // prints the answer without it.
    io.out(route_report_text(answer, w.top));
}

}  // namespace kelvra
