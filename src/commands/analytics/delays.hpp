#pragma once
// `analytics delays`: IATA delay code frequency and delay minutes.
#include "commands/analytics/time_window.hpp"
#include "commands/command.hpp"

namespace kelvra {

struct AnalyticsDelaysOptions {
    TimeWindow window;
};

cli::CommandSpec analytics_delays_command();
void run_analytics_delays(const AnalyticsDelaysOptions& options, Io& io, const Session& session);

}  // namespace kelvra
