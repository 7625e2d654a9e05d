/*
 * Declares the board's command line and turns its parsed options into the start values of the
 * full-screen view. The spec names the three-argument run_tui as its handler and declares the need
 * for a tenant key. That handler takes the hub connection and profile from the session, settles
 * the time window and hands everything to the two-argument overload, which takes a TuiStart.
 */
#include "faces/tui.hpp"

#include "client/hub_client.hpp"
#include "tui/departure_window.hpp"
#include "tui/run_tui.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

cli::CommandSpec tui_command() {
    using O = TuiOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "tui",
         .about = "Interactive TUI — flight list with OFP/ATC detail panel (defaults to today)",
         .args = {option("from", "from", "FROM", K::Text,
                         "Start of the departure time window (ISO 8601 UTC). Defaults to yesterday 00:00:00")
                      .to(&O::from),
                  option("to", "to", "TO", K::Text,
                         "End of the departure time window (ISO 8601 UTC). Defaults to today+5 23:59:59")
                      .to(&O::to)}},
        Need::tenant_key, &run_tui);
}

void run_tui(const TuiOptions& options, Io& io, const Session& session) {
    const RunContext& context = session.run_context();
    const HubClient& hub = session.hub();
    // One clock reading serves both ends, so defaults for a missing `from` and `to` count from the
    // same instant.
    const DepartureWindow window = departure_window(options.from, options.to, UtcTime::now().unix_seconds());
    run_tui(TuiStart{hub.base_url(), strip_bearer(hub.credential()), hub.limits(), window.start, window.end,
                     context.profile, WebAppLink{context.web_app_url, context.web_app_gets_key}},
            io);
}

}  // namespace kelvra
