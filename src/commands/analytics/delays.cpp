#include "commands/analytics/delays.hpp"

namespace kelvra {

cli::CommandSpec analytics_delays_command() {
    using O = AnalyticsDelaysOptions;
    return leaf_command<O>(
        {.name = "delays",
         .about = "IATA delay code frequency and total delay minutes across submitted post-flight data",
         .args = time_window_args<O>()},
        Need::tenant_key, &run_analytics_delays);
}

void run_analytics_delays(const AnalyticsDelaysOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
