#pragma once
// `analytics routes`: top routes by flight count.
#include "commands/analytics/time_window.hpp"
#include "commands/command.hpp"

namespace kelvra {

struct AnalyticsRoutesOptions {
    TimeWindow window;
};

cli::CommandSpec analytics_routes_command();
void run_analytics_routes(const AnalyticsRoutesOptions& options, Io& io, const Session& session);

}  // namespace kelvra
