#pragma once
// `notams airports --icao`: live airport NOTAMs, independent of any flight.
#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "commands/notams/live_filter.hpp"

namespace kelvra {

struct NotamsAirportsOptions {
    std::string icao;
    std::optional<std::uint32_t> max_age;
    LiveNotamFilter filter;
};

cli::CommandSpec notams_airports_command();
void run_notams_airports(const NotamsAirportsOptions& options, Io& io, const Session& session);

}  // namespace kelvra
