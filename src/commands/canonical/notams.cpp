#include "commands/canonical/notams.hpp"

#include "client/endpoints/canonical_endpoints.hpp"
#include "commands/output/json_output.hpp"
#include "commands/views/flight_query_views.hpp"

namespace kelvra {

cli::CommandSpec canonical_notams_command() {
    using O = CanonicalNotamsOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "notams",
         .about = "Show NOTAMs linked to the pre-flight briefing for a flight",
         .args = {positional("id", "ID", K::Text, "Canonical flight UUID").required().to(&O::id)}},
        Need::tenant_key, &run_canonical_notams);
}

void run_canonical_notams(const CanonicalNotamsOptions& options, Io& io, const Session& session) {
    const std::vector<NotamBriefingRow> notams = list_briefing_notams(session.hub(), options.id);
    if (session.json)
        print_json(io, notams);
    else
        io.out(canonical_notams_text(options.id, notams));
}

}  // namespace kelvra
