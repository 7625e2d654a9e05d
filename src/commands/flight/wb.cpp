#include "commands/flight/wb.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec wb_command() {
    using O = WbOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "wb",
         .about = "Show a flight's weight and balance",
         .args = {flight_id_arg().to(&O::id),
                  option("mass_unit", "mass-unit", "MASS_UNIT", K::Text,
                         "Mass unit for weight values: kg (default), t, or lb (ARINC 633 notation)")
                      .one_of({"kg", "t", "lb"})
                      .to(&O::mass_unit)}},
        Need::tenant_key, &run_wb);
}

void run_wb(const WbOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
