/*
 * Declares `notams airports`: its own two options are wrapped by with_live_notam_filter, which
 * takes them as the base of the argument list.
 */
#include "commands/notams/airports.hpp"

namespace kelvra {

cli::CommandSpec notams_airports_command() {
    using O = NotamsAirportsOptions;
    using K = cli::ValueKind;
    using cli::option;
    // `max_age` is optional so that 0, which means always ask the source, stays distinct from an
    // option not given, which leaves the age to the hub. The upper bound of 86400 seconds is one
    // day.
    return leaf_command<O>(
        {.name = "airports",
         .about = "Live airport NOTAMs for one or more ICAO codes (comma-separated, e.g. OMAA,VTBS), independent of "
                  "any flight",
         .args = with_live_notam_filter<O>(
             {option("icao", "icao", "ICAO", K::Text).required().to(&O::icao),
              option("max_age", "max-age", "MAX_AGE", K::U32,
                     "Ask the source again for airports whose stored NOTAMs are older than this many seconds "
                     "(0 = always ask; default: the hub's, 900)")
                  .in_range(0, 86400)
                  .to(&O::max_age)})},
        Need::tenant_key, &run_notams_airports);
}

void run_notams_airports(const NotamsAirportsOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
