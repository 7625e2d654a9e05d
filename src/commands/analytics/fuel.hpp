/*
 * Declares the options, command spec and handler of the fuel report, which takes the shared
 * departure window plus an optional aircraft text.
 */
#pragma once
// `analytics fuel`: fuel burn analytics.
#include <optional>
#include <string>

#include "commands/analytics/time_window.hpp"
#include "commands/command.hpp"

namespace kelvra {

struct AnalyticsFuelOptions {
    TimeWindow window;
    std::optional<std::string> aircraft;
};

cli::CommandSpec analytics_fuel_command();
void run_analytics_fuel(const AnalyticsFuelOptions& options, Io& io, const Session& session);

}  // namespace kelvra
