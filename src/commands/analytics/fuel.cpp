#include "commands/analytics/fuel.hpp"

#include <utility>

namespace kelvra {

cli::CommandSpec analytics_fuel_command() {
    using O = AnalyticsFuelOptions;
    using K = cli::ValueKind;
    using cli::option;
    cli::CommandSpec spec{.name = "fuel",
             .about = "Fuel burn analytics: route averages, FIR costs, and actual vs planned comparison",
             .args = time_window_args<O>()};
    spec.args.push_back(option("aircraft", "aircraft", "AIRCRAFT", K::Text,
                               "Filter by aircraft registration (optional). Example: Q7Z123")
                            .to(&O::aircraft));
    return leaf_command<O>(std::move(spec), Need::tenant_key, &run_analytics_fuel);
}

void run_analytics_fuel(const AnalyticsFuelOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
