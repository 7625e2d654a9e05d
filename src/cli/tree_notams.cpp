// NOTAMs: notams flight, airports, firs, and the live NOTAM filter the last two share.
#include "cli/command_tree.hpp"

namespace kelvra::cli {
namespace {
using K = ValueKind;

// Appends the four filter options that `airports` and `firs` share, in place, after the arguments
// the command already has. The ids are read back by read_live_notam_filter, so both functions
// change together. None of the options has a default: leaving one out means no value.
void add_live_notam_filter(CommandSpec& command) {
    command.args.push_back(option("valid_time", "valid-time", "VALID_TIME", K::Text,
                                  "NOTAMs valid at this time (ISO 8601, UTC if no zone is given; default: now). "
                                  "Always asked live"));
    // The value stays text, but one_of limits it to the listed names, so a misspelt category ends
    // as a usage error and does not reach the filter.
    command.args.push_back(option("category", "category", "CATEGORY", K::Text,
                                  "Only this category, as the hub classifies the Q-code")
                               .one_of({"approach", "movement_area", "aerodrome", "obstacle", "procedure",
                                        "airspace", "route", "warning", "navigation", "air_traffic_services",
                                        "comms_surveillance", "information", "other"}));
    // Leaving the option out and giving `any` are different inputs: the first yields no value, the
    // second the text `any`.
    command.args.push_back(option("severity", "severity", "SEVERITY", K::Text,
                                  "Only NOTAMs of this severity: critical, warn, or any (both)")
                               .one_of({"critical", "warn", "any"}));
    command.args.push_back(option("text", "text", "TEXT", K::Text,
                                  "Only NOTAMs whose text contains this (ignoring case)"));
}
}  // namespace

// Builds the `notams` branch from three named specs. `flight` does not get the live filter,
// because it shows the NOTAMs its plan was calculated with; the other two query live NOTAMs and do
// get it.
CommandSpec define_notams_command() {
    // --max-age is hidden from the help but still declared, so an older script that passes it does
    // not fail on an unrecognised option.
    CommandSpec flight{
        .name = "flight",
        .about = "A flight's NOTAMs by phase (departure, FIRs on the route, destination, alternates): the ones its "
                 "plan was calculated with, never live ones, with category, severity, role and relevance to the "
                 "flight",
        .args = {positional("id", "ID", K::FlightRef, kFlightHelp).required(),
                 flag("relevant", "relevant",
                      "Leave out the NOTAMs judged not relevant to the flight (ended, not in force while it is "
                      "there, or for climb or descent below the cruise levels and too far from the climb or descent "
                      "leg, or for the cruise below or above the cruise levels)"),
                 flag("briefed", "briefed",
                      "The NOTAMs of the plan the flight was released with (its briefing) instead of the current "
                      "plan"),
                 option("max_age", "max-age", "MAX_AGE", K::U32,
                        "Ignored: a flight's NOTAMs come with its plan (kept so older scripts still run)")
                     .hidden()}};
    // The range of --max-age ends at 86400 seconds, which is one day. No default is declared, so
    // the hub's own age limit applies when the option is left out; an explicit 0 is a different
    // request, to ask the source again.
    CommandSpec airports{
        .name = "airports",
        .about = "Live airport NOTAMs for one or more ICAO codes (comma-separated, e.g. OMAA,VTBS), independent of "
                 "any flight",
        .args = {option("icao", "icao", "ICAO", K::Text).required(),
                 option("max_age", "max-age", "MAX_AGE", K::U32,
                        "Ask the source again for airports whose stored NOTAMs are older than this many seconds "
                        "(0 = always ask; default: the hub's, 900)")
                     .in_range(0, 86400)}};
    // Has to run before `airports` is moved into the result below.
    add_live_notam_filter(airports);
    // The flight level band has defaults in the table, 0 and 999, so `notams firs --fir OMAE` asks
    // for the whole band. With a lower bound above 0 the age limit has no effect, as the help
    // says.
    CommandSpec firs{
        .name = "firs",
        .about = "Live FIR NOTAMs for one or more FIR codes (comma-separated, e.g. OMAE,VTBB), independent of any "
                 "flight",
        .args = {option("fir", "fir", "FIR", K::Text).required(),
                 option("from_fl", "from-fl", "FROM_FL", K::I32, "Lower flight level bound (default: 0)")
                     .with_default("0"),
                 option("to_fl", "to-fl", "TO_FL", K::I32, "Upper flight level bound (default: 999)")
                     .with_default("999"),
                 option("max_age", "max-age", "MAX_AGE", K::U32,
                        "Ask the source again for FIRs whose stored NOTAMs are older than this many seconds (0 = "
                        "always ask; default: the hub's, 900). Only for bands from the ground (--from-fl 0): "
                        "higher bands are always live")
                     .in_range(0, 86400)}};
    add_live_notam_filter(firs);
    // The three specs are moved here, so nothing may be added to them afterwards.
    return {.name = "notams",
            .about = "Fetch active NOTAMs for airports or FIRs",
            .subcommands = {std::move(flight), std::move(airports), std::move(firs)}};
}

// Counterpart of add_live_notam_filter. It expects the matches of a command that has these
// options, which are `airports` and `firs`, and leaves absent what was not given.
LiveNotamFilter read_live_notam_filter(const Matches& m) {
    LiveNotamFilter f;
    f.valid_time = m.get<std::string>("valid_time");
    f.category = m.get<std::string>("category");
    f.severity = m.get<std::string>("severity");
    f.text = m.get<std::string>("text");
    return f;
}

// Turns the matches of `notams` into the struct of the chosen subcommand, reading arguments from
// `sub`, the matches one level down.
NotamsCommand read_notams_command(const Matches& m) {
    auto [name, sub] = m.subcommand();
    if (name == "flight") {
        // The braces follow the member order: the flight, then the two switches off and no age.
        // The lines below replace those starting values with what was parsed.
        notams::Flight f{sub->require<FlightRef>("id"), false, false, std::nullopt};
        f.relevant = sub->flag("relevant");
        f.briefed = sub->flag("briefed");
        // Still carried along for the hidden option, although the help says the value is ignored.
        f.max_age = sub->get<std::uint32_t>("max_age");
        return f;
    }
    if (name == "airports") {
        notams::Airports a;
        a.icao = sub->require<std::string>("icao");
        a.max_age = sub->get<std::uint32_t>("max_age");
        // Takes the subcommand's matches and not `m`, since the filter options were declared on
        // `airports` itself.
        a.filter = read_live_notam_filter(*sub);
        return a;
    }
    if (name == "firs") {
        notams::Firs f;
        f.fir = sub->require<std::string>("fir");
        // require works without user input because both bounds have defaults. They are signed
        // int32_t to match K::I32, unlike the unsigned age below.
        f.from_fl = sub->require<std::int32_t>("from_fl");
        f.to_fl = sub->require<std::int32_t>("to_fl");
        f.max_age = sub->get<std::uint32_t>("max_age");
        f.filter = read_live_notam_filter(*sub);
        return f;
    }
    // Must not return, as no value follows; a fourth subcommand needs its branch above this call.
    unknown_subcommand(name);
}

}  // namespace kelvra::cli
