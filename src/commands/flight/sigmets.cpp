/*
 * Declares `sigmets` as a leaf command with one required text argument, bound to `fir` and handed
 * on as the single comma-separated string the user typed; nothing here splits it or counts its
 * codes.
 */
#include "commands/flight/sigmets.hpp"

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

void run_sigmets(const SigmetsOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
