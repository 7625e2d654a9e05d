/*
 * Declares the dashboard command and passes its options to the analytics view. Need::tenant_key
 * makes dispatch_command build the hub client first, so the handler can take it from the session.
 */
#include "faces/analytics_tui.hpp"

#include "tui/analytics/analytics_launch.hpp"

namespace kelvra {

cli::CommandSpec analytics_tui_command() {
    using O = AnalyticsTuiOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "tui",
         .about = "Interactive TUI dashboard — horizontal bar charts for fuel, delays, and routes",
         .args = {option("from", "from", "FROM", K::Text,
                         "Start of the STD window (ISO 8601 UTC, defaults to 30 days ago)")
                      .to(&O::from),
                  option("to", "to", "TO", K::Text, "End of the STD window (ISO 8601 UTC, defaults to now)").to(&O::to)}},
        Need::tenant_key, &run_analytics_tui);
}

// --json has no effect here: the screen is the output.
void run_analytics_tui(const AnalyticsTuiOptions& options, Io& io, const Session& session) {
    // An omitted `from` or `to` is passed on still empty; the defaults named in the help are not
    // filled in here.
    launch_analytics_view(session.hub(), options.from, options.to, session.run_context().profile, io);
}

}  // namespace kelvra
