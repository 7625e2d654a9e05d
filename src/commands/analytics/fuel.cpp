/*
 * Declares `analytics fuel` and runs it with the shared time window plus an aircraft filter. The
 * handler prepares the query, asks the hub once and prints that one answer as JSON or text.
 */
#include "commands/analytics/fuel.hpp"

#include "client/endpoints/analytics_endpoints.hpp"
#include "commands/analytics/analytics_report.hpp"
#include "commands/output/json_output.hpp"

#include <utility>

namespace kelvra {

cli::CommandSpec analytics_fuel_command() {
    using O = AnalyticsFuelOptions;
    using K = cli::ValueKind;
    using cli::option;
    cli::CommandSpec spec{.name = "fuel",
             .about = "Fuel burn analytics: route averages, FIR costs, and actual vs planned comparison",
             .args = time_window_args<O>()};
    // Appended to the shared window arguments before the spec is moved into leaf_command; an
    // argument added after that move would be lost.
    spec.args.push_back(option("aircraft", "aircraft", "AIRCRAFT", K::Text,
                               "Filter by aircraft registration (optional). Example: Q7Z123")
                            .to(&O::aircraft));
    return leaf_command<O>(std::move(spec), Need::tenant_key, &run_analytics_fuel);
}

void run_analytics_fuel(const AnalyticsFuelOptions& options, Io& io, const Session& session) {
    const auto& w = options.window;
    const auto query = analytics_query_from_window(w.from, w.to, w.dep, w.dest);
    // Views the string in `options`, which outlives the call. Unlike the airports, the
    // registration is passed on as typed, without upper-casing.
    std::optional<std::string_view> aircraft;
    if (options.aircraft) aircraft = *options.aircraft;
    const auto answer = get_fuel_analytics(session.hub(), query.query(), aircraft);
    if (session.json) {
        print_json(io, answer);
        return;
    }
    io.out(fuel_report_text(answer, w.top));
}

}  // namespace kelvra
