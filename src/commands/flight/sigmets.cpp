#include "commands/flight/sigmets.hpp"

#include "client/endpoints/notam_endpoints.hpp"
#include "commands/flight/weather_text.hpp"
#include "commands/notams/live_notams.hpp"
#include "core/io.hpp"

namespace kelvra {

cli::CommandSpec sigmets_command() {
    using O = SigmetsOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "sigmets",
         .about = "Current SIGMET/AIRMET messages for one or more FIRs, e.g. `sigmets EGTT,EDGG`",
         .args = {positional("fir", "FIR", K::Text, "Comma-separated FIR ICAO codes (at most 20)").required().to(&O::fir)}},
        Need::tenant_key, &run_sigmets);
}

void run_sigmets(const SigmetsOptions& options, Io& io, const Session& session) {
    const SigmetList list{list_sigmets(session.hub(), split_code_list(options.fir))};
    io.out(sigmets_output(list, session.json));
}

}  // namespace kelvra
