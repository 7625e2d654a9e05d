/*
 * Declares the command line of `notams firs`: one required list of FIR codes, a flight level band,
 * a maximum age and the filter options shared with `notams airports`, bound to the members of
 * NotamsFirsOptions.
 */
#include "commands/notams/firs.hpp"

namespace kelvra {

cli::CommandSpec notams_firs_command() {
    using O = NotamsFirsOptions;
    using K = cli::ValueKind;
    using cli::option;
    // The defaults 0 and 999 stand here as text and again as initializers in NotamsFirsOptions, so
    // change both together. max_age has no default: left out, it stays empty, which differs from
    // 0.
    return leaf_command<O>(
        {.name = "firs",
         .about = "Live FIR NOTAMs for one or more FIR codes (comma-separated, e.g. OMAE,VTBB), independent of any "
                  "flight",
         .args = with_live_notam_filter<O>(
             {option("fir", "fir", "FIR", K::Text).required().to(&O::fir),
              option("from_fl", "from-fl", "FROM_FL", K::I32, "Lower flight level bound (default: 0)")
                  .with_default("0")
                  .to(&O::from_fl),
              option("to_fl", "to-fl", "TO_FL", K::I32, "Upper flight level bound (default: 999)")
                  .with_default("999")
                  .to(&O::to_fl),
              option("max_age", "max-age", "MAX_AGE", K::U32,
                     "Ask the source again for FIRs whose stored NOTAMs are older than this many seconds (0 = "
                     "always ask; default: the hub's, 900). Only for bands from the ground (--from-fl 0): "
                     "higher bands are always live")
                  .in_range(0, 86400)
                  .to(&O::max_age)})},
        Need::tenant_key, &run_notams_firs);
}

void run_notams_firs(const NotamsFirsOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
