#pragma once
// `flights --from --to`: the hub's flights of a departure window as a table, or as JSON.
// Pages through the hub's list (200 a page, at most ten pages), then prints once.
#include <array>
#include <string>

#include "commands/command.hpp"
#include "commands/output/tables.hpp"
#include "models/flight/flight_list.hpp"

namespace kelvra {

struct FlightsOptions {
    std::string from, to;
};

// One row of the flights table, its cells already texts.
struct FlightTableRow {
    std::string halvo, flight, std_time, route, reg, type, status, phase;
    static constexpr std::array<Column<FlightTableRow>, 8> columns() {
        using R = FlightTableRow;
        return {{{"HALVO", &R::halvo}, {"Flight", &R::flight}, {"STD", &R::std_time}, {"Route", &R::route},
                 {"Reg", &R::reg}, {"Type", &R::type}, {"Status", &R::status}, {"Phase", &R::phase}}};
    }
};

// The row of one listed flight: hub texts on one line, an absent value as an empty cell,
// the route as "DEP–DEST" and STD at minute precision in UTC.
FlightTableRow flight_row(const CanonicalFlightListItem& flight);

cli::CommandSpec flights_command();
void run_flights(const FlightsOptions& options, Io& io, const Session& session);

}  // namespace kelvra
