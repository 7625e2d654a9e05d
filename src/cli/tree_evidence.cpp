// The evidence log: evidence list, verify, export, hold, release.
#include "cli/command_tree.hpp"

namespace kelvra::cli {

// Builds the `evidence` branch, read back by read_evidence_command under the same names and ids.
// Two ways of naming a flight occur here: `list` and `export` take the canonical UUID as --flight,
// while `hold` and `release` take a positional flight reference. In `list` the cursor and the page
// size have defaults and the other filters do not.
CommandSpec define_evidence_command() {
    using K = ValueKind;
    // Gives `hold` and `release` the same positional argument, so both accept the same forms of
    // flight reference and share one help text.
    auto flight_id = [] { return positional("id", "ID", K::FlightRef, kFlightHelp).required(); };
    return {
        .name = "evidence",
        .about = "What changed and who acknowledged what: the append-only evidence log",
        .subcommands = {
            {.name = "list",
             .about = "List the evidence, oldest first: exceptions detected and acknowledged, status changes, "
                      "stored OFPs",
             .args = {option("flight", "flight", "FLIGHT", K::Uuid,
                             "Only this canonical flight (a UUID, as the `canonical` command and the exception "
                             "board show it)"),
                      option("halvo_id", "halvo-id", "HALVO_ID", K::I64, "Only this HALVO flight id"),
                      option("exception", "exception", "EXCEPTION", K::Uuid,
                             "Only the history of this exception (its id)"),
                      option("event_type", "type", "EVENT_TYPE", K::Text,
                             "Comma-separated event types, e.g. exception.acknowledged,exception.resurfaced"),
                      option("from", "from", "FROM", K::Text,
                             "Only links recorded at or after this UTC time (ISO 8601)"),
                      option("to", "to", "TO", K::Text, "Only links recorded before this UTC time (ISO 8601)"),
                      option("since", "since", "SINCE", K::I64,
                             "Only links with a seq greater than this cursor (default: from the start)")
                          .with_default("0"),
                      option("limit", "limit", "LIMIT", K::U32, "Links per page, 1-500 (default 100)")
                          .with_default("100"),
                      flag("all", "all", "Read every page, not just the first")}},
            {.name = "verify",
             .about = "Check the whole evidence chain for tampering; exits with an error when it fails",
             .args = {option("anchors", "anchors", "ANCHORS", K::Text,
                             "Also compare an anchor file (a copy of the server's EVIDENCE_ANCHOR_FILE) with the "
                             "chain: a link that is missing or has another hash means the chain was rewritten "
                             "after it was anchored")}},
            {.name = "export",
             .about = "Write one flight's evidence as JSON lines, closed by the chain head and the chain's "
                      "verification",
             .args = {option("flight", "flight", "FLIGHT", K::Uuid, "The canonical flight to export").required(),
                      option("out", "out", "OUT", K::Text, "Write to this file instead of the terminal")}},
            {.name = "hold",
             .about = "Keep a flight's originals and evidence whatever your retention (after an incident); without "
                      "--reason, show whether the flight is on hold",
             .args = {flight_id(),
                      option("reason", "reason", "REASON", K::Text,
                             "Why it is kept, for example the incident report's reference; sets or replaces the "
                             "hold"),
                      option("by", "by", "BY", K::Text,
                             "Who sets it (recorded as the claimed name; not proof of identity)")}},
            {.name = "release",
             .about = "Release a flight's hold: your retention applies to it again",
             .args = {flight_id(),
                      option("by", "by", "BY", K::Text,
                             "Who releases it (recorded as the claimed name; not proof of identity)")}},
        }};
}

// Turns the matches of `evidence` into the struct of the chosen subcommand. The template types
// follow the kinds in the table: Uuid for K::Uuid, int64_t for K::I64, uint32_t for K::U32,
// FlightRef for K::FlightRef.
EvidenceCommand read_evidence_command(const Matches& m) {
    auto [name, sub] = m.subcommand();
    if (name == "list") {
        evidence::List l;
        l.flight = sub->get<Uuid>("flight");
        l.halvo_id = sub->get<std::int64_t>("halvo_id");
        l.exception = sub->get<Uuid>("exception");
        // The id differs from the option's spelling: the user types --type, and the value is found
        // under `event_type`. The comma-separated list is passed on as one string and is not split
        // here.
        l.event_type = sub->get<std::string>("event_type");
        l.from = sub->get<std::string>("from");
        l.to = sub->get<std::string>("to");
        // Both have defaults in the table, so require finds a value even when the user gave none.
        // Without options the listing starts after seq 0 with 100 links per page.
        l.since = sub->require<std::int64_t>("since");
        l.limit = sub->require<std::uint32_t>("limit");
        // Carried alongside since and limit and not instead of them: --all asks for the further
        // pages, while the limit still sets the size of one.
        l.all = sub->flag("all");
        return l;
    }
    // An absent file name is a valid result; the chain is then checked without a comparison
    // against anchors.
    if (name == "verify") return evidence::Verify{sub->get<std::string>("anchors")};
    if (name == "export") {
        evidence::Export e;
        e.flight = sub->require<Uuid>("flight");
        // No value means the export goes to the terminal.
        e.out = sub->get<std::string>("out");
        return e;
    }
    if (name == "hold") {
        // The flight reference is required and set at once; reason and name start out empty and
        // are filled below if given.
        evidence::Hold h{sub->require<FlightRef>("id"), std::nullopt, std::nullopt};
        // The presence of a reason decides what the command does: with one the hold is set or
        // replaced, without one its state is shown. Giving this option a default in the table
        // would turn the query into a change.
        h.reason = sub->get<std::string>("reason");
        h.by = sub->get<std::string>("by");
        return h;
    }
    if (name == "release") {
        // Unlike `hold`, this has no query form: the flight alone is enough to ask for the
        // release, and the name stays optional.
        evidence::Release r{sub->require<FlightRef>("id"), std::nullopt};
        r.by = sub->get<std::string>("by");
        return r;
    }
    // Must not return, as the function has no value to give after it. A new subcommand in
    // define_evidence_command needs its own branch above.
    unknown_subcommand(name);
}

}  // namespace kelvra::cli
