#include "commands/flight/wb.hpp"

#include "client/endpoints/document_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/output/json_output.hpp"
#include "commands/flight_arg.hpp"
#include "commands/views/flight_query_views.hpp"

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

void run_wb(const WbOptions& options, Io& io, const Session& session) {
    const HubClient& hub = session.hub();
    const WeightAndBalance wb = get_weight_and_balance(hub, required_flight_id(hub, options.id, io), options.mass_unit);
    if (session.json)
        print_json(io, wb);
    else
        io.out(wb_text(wb));
}

}  // namespace kelvra
