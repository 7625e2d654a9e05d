#pragma once
// `flight ID`: one flight's operational flight plan as a summary card, fuel table, masses
// card and crew table (with --detail the detail sections too), or as JSON.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "commands/command.hpp"
#include "commands/output/tables.hpp"
#include "core/flight_ref.hpp"
#include "models/flight/ofp.hpp"
#include "values/utc_time.hpp"
#include "views/ofp_summary.hpp"

namespace kelvra {

struct FlightOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    bool detail = false;
};

cli::CommandSpec flight_command();
void run_flight(const FlightOptions& options, Io& io, const Session& session);

struct FuelTableRow {
    std::string fuel, mass, time;
    static constexpr std::array<Column<FuelTableRow>, 3> columns() {
        return {{{"Fuel", &FuelTableRow::fuel}, {"Mass", &FuelTableRow::mass}, {"Time", &FuelTableRow::time}}};
    }
};

struct CrewTableRow {
    std::string type, name, initials;
    static constexpr std::array<Column<CrewTableRow>, 3> columns() {
        return {{{"Type", &CrewTableRow::type}, {"Name", &CrewTableRow::name}, {"Initials", &CrewTableRow::initials}}};
    }
};

// The plan's mass unit as received, or kAbsent.
std::string ofp_unit_text(const OperationalFlightPlan& ofp);
// None when the figure has no mass; the time cell is empty without minutes.
std::optional<FuelTableRow> fuel_row(std::string label, const FuelFigure& figure, std::string_view unit);

// The printed summary (card, fuel table, masses card, crew table) of a plan.
void print_ofp_summary(Io& io, const OperationalFlightPlan& ofp);

}  // namespace kelvra
