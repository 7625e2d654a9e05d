// Canonical flights: canonical list, flight, phase, route, notams.
#include "cli/command_tree.hpp"

namespace kelvra::cli {

// Builds the `canonical` branch; its names and ids are repeated in read_canonical_command and have
// to stay in step with it. The time window, airports and phase are plain text without defaults,
// while both paging options carry one.
CommandSpec define_canonical_command() {
    using K = ValueKind;
    // Four subcommands take the same required id and differ just in its help text, which is
    // therefore the parameter.
    auto id_arg = [](std::string_view help) { return positional("id", "ID", K::Text, help).required(); };
    return {
        .name = "canonical",
        .about = "Canonical (source-agnostic) flight data from the data hub",
        .subcommands = {
            {.name = "list",
             .about = "List canonical flights (source-agnostic, populated by sync)",
             .args = {option("from", "from", "FROM", K::Text,
                             "Start of the STD window (ISO 8601 UTC). Example: 2026-06-11T00:00:00Z"),
                      option("to", "to", "TO", K::Text,
                             "End of the STD window (ISO 8601 UTC). Example: 2026-06-14T23:59:59Z"),
                      option("dep", "dep", "DEP", K::Text, "Filter by ICAO departure airport"),
                      option("dest", "dest", "DEST", K::Text, "Filter by ICAO destination airport"),
                      option("phase", "phase", "PHASE", K::Text,
                             "Filter by phase: scheduled | pre_flight | airborne | landed | completed | cancelled"),
                      option("page", "page", "PAGE", K::U32, "Page number (default: 1)").with_default("1"),
                      option("per_page", "per-page", "PER_PAGE", K::U32, "Results per page (default: 50, max: 200)")
                          .with_default("50")}},
            {.name = "flight",
             .about = "Show full canonical flight detail by UUID",
             .args = {id_arg("Canonical flight UUID (from `canonical list`)")}},
            {.name = "phase", .about = "Poll the current phase of a canonical flight", .args = {id_arg("Canonical flight UUID")}},
            {.name = "route", .about = "Show the ordered route waypoints from the cached OFP", .args = {id_arg("Canonical flight UUID")}},
            {.name = "notams",
             .about = "Show NOTAMs linked to the pre-flight briefing for a flight",
             .args = {id_arg("Canonical flight UUID")}},
        }};
}

// Turns the matches of `canonical` into the struct of the chosen subcommand. The filters pass
// through as typed text, and one that was left out stays absent.
CanonicalCommand read_canonical_command(const Matches& m) {
    auto [name, sub] = m.subcommand();
    if (name == "list") {
        canonical::List l;
        l.from = sub->get<std::string>("from");
        l.to = sub->get<std::string>("to");
        l.dep = sub->get<std::string>("dep");
        l.dest = sub->get<std::string>("dest");
        l.phase = sub->get<std::string>("phase");
        // require is right for an optional argument here because the table supplies a default:
        // `canonical list` without paging options gives page 1 and 50 results per page.
        l.page = sub->require<std::uint32_t>("page");
        l.per_page = sub->require<std::uint32_t>("per_page");
        return l;
    }
    // The id is read as a string because the table declares it as K::Text, although the help
    // describes a UUID; reading it as Uuid would need the kind changed too.
    if (name == "flight") return canonical::Flight{sub->require<std::string>("id")};
    if (name == "phase") return canonical::Phase{sub->require<std::string>("id")};
    if (name == "route") return canonical::Route{sub->require<std::string>("id")};
    if (name == "notams") return canonical::Notams{sub->require<std::string>("id")};
    // No value is returned after this call, so it must not return.
    unknown_subcommand(name);
}

}  // namespace kelvra::cli
