/*
 * Declares `analytics delays` and runs it: the window options become a query, the hub answers, and
 * the answer is printed as JSON or as a text report. It needs a tenant key.
 */
#include "commands/analytics/delays.hpp"

#include "client/endpoints/analytics_endpoints.hpp"
#include "commands/analytics/analytics_report.hpp"
#include "commands/output/json_output.hpp"

namespace kelvra {

cli::CommandSpec analytics_delays_command() {
    using O = AnalyticsDelaysOptions;
    return leaf_command<O>(
        {.name = "delays",
         .about = "IATA delay code frequency and total delay minutes across submitted post-flight data",
         .args = time_window_args<O>()},
        Need::tenant_key, &run_analytics_delays);
}

void run_analytics_delays(const AnalyticsDelaysOptions& options, Io& io, const Session& session) {
    const auto& w = options.window;
    // Kept in a named variable because query() only views these strings.
    const auto query = analytics_query_from_window(w.from, w.to, w.dep, w.dest);
    const auto answer = get_delay_analytics(session.hub(), query.query());
    // JSON carries the answer whole; `top` shortens only the text report.
    if (session.json) {
        print_json(io, answer);
        return;
    }
    io.out(delay_report_text(answer, w.top));
}

}  // namespace kelvra
