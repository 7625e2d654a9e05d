// Shift-handover notes (notes list, add) and the analytics screens (fuel, delays, routes, tui).
#include "cli/command_tree.hpp"

namespace kelvra::cli {
namespace {
using K = ValueKind;

// Shared by fuel, delays and routes, so the three accept the same window and filters. The first
// string of an option is the id that read_time_window looks up; renaming one here means renaming
// it there too. TOP is of kind U64, for which parse_value makes a std::uint64_t, the type that
// reader asks for, and its default of 50 lets the reader require it although the user may leave it
// out.
std::vector<ArgSpec> time_window_args() {
    return {option("from", "from", "FROM", K::Text,
                   "Start of the STD window (ISO 8601 UTC). Example: 2026-01-01T00:00:00Z")
                .required(),
            option("to", "to", "TO", K::Text, "End of the STD window (ISO 8601 UTC). Example: 2026-12-31T23:59:59Z")
                .required(),
            option("dep", "dep", "DEP", K::Text, "Filter by ICAO departure airport (optional). Example: OMAA"),
            option("dest", "dest", "DEST", K::Text, "Filter by ICAO destination airport (optional). Example: VTBS"),
            option("top", "top", "TOP", K::U64, "Maximum number of rows to display per table section (default: 50)")
                .with_default("50")};
}
}  // namespace

// The lambda gives each subcommand its own ID argument with the same kind and help text. BODY is
// one positional and is not repeatable, so a note of several words has to arrive as a single
// quoted argument.
CommandSpec define_notes_command() {
    auto flight_id = [] { return positional("id", "ID", K::FlightRef, kFlightHelp).required(); };
    return {.name = "notes",
            .about = "Shift-handover notes on a flight",
            .subcommands = {
                {.name = "list", .about = "List handover notes for a flight, newest first", .args = {flight_id()}},
                {.name = "add",
                 .about = "Add a handover note to a flight",
                 .args = {flight_id(), positional("body", "BODY", K::Text).required(),
                          option("author", "author", "AUTHOR", K::Text, "Defaults to the active profile name")}},
            }};
}

CommandSpec define_analytics_command() {
    CommandSpec fuel{.name = "fuel",
                     .about = "Fuel burn analytics: route averages, FIR costs, and actual vs planned comparison",
                     .args = time_window_args()};
    // Only fuel filters by aircraft, so the option goes onto its own copy of the window list. This
    // has to happen before fuel is moved into the subcommands below.
    fuel.args.push_back(
        option("aircraft", "aircraft", "AIRCRAFT", K::Text, "Filter by aircraft registration (optional). Example: Q7Z123"));
    return {
        .name = "analytics",
        .about = "Fuel, delay, and route analytics from the data hub",
        .subcommands = {
            std::move(fuel),
            {.name = "delays",
             .about = "IATA delay code frequency and total delay minutes across submitted post-flight data",
             .args = time_window_args()},
            {.name = "routes",
             .about = "Top routes by flight count with average fuel and delay aggregates",
             .args = time_window_args()},
            {.name = "tui",
             .about = "Interactive TUI dashboard — horizontal bar charts for fuel, delays, and routes",
             .args = {option("from", "from", "FROM", K::Text,
                             "Start of the STD window (ISO 8601 UTC, defaults to 30 days ago)"),
                      option("to", "to", "TO", K::Text, "End of the STD window (ISO 8601 UTC, defaults to now)")}},
        }};
}

// Picks the result type by subcommand name, so the names tested here must equal those in
// define_notes_command. Nothing is returned after unknown_subcommand, which therefore must not
// come back to this function.
NotesCommand read_notes_command(const Matches& m) {
    auto [name, sub] = m.subcommand();
    if (name == "list") return notes::List{sub->require<FlightRef>("id")};
    if (name == "add") {
        notes::Add a{sub->require<FlightRef>("id"), {}, std::nullopt};
        a.body = sub->require<std::string>("body");
        // The fallback to the active profile name that the help text promises is not applied here;
        // author is passed on just as get delivers it.
        a.author = sub->get<std::string>("author");
        return a;
    }
    unknown_subcommand(name);
}

// Expects the matches of a subcommand built from time_window_args. from, to and top can be
// required because that list marks the first two as required and gives top a default; the airport
// filters are optional. Both times stay plain text at this point.
TimeWindow read_time_window(const Matches& m) {
    TimeWindow w;
    w.from = m.require<std::string>("from");
    w.to = m.require<std::string>("to");
    w.dep = m.get<std::string>("dep");
    w.dest = m.get<std::string>("dest");
    w.top = m.require<std::uint64_t>("top");
    return w;
}

AnalyticsCommand read_analytics_command(const Matches& m) {
    auto [name, sub] = m.subcommand();
    if (name == "fuel") {
        analytics::Fuel f;
        // The window options are declared on the subcommand, so its own matches are passed down,
        // not the outer m.
        f.window = read_time_window(*sub);
        f.aircraft = sub->get<std::string>("aircraft");
        return f;
    }
    if (name == "delays") return analytics::Delays{read_time_window(*sub)};
    if (name == "routes") return analytics::Routes{read_time_window(*sub)};
    if (name == "tui") {
        // Both ends of the window are optional for tui, so it cannot go through read_time_window,
        // which requires them. The defaults of 30 days ago and now are not filled in here.
        analytics::Tui t;
        t.from = sub->get<std::string>("from");
        t.to = sub->get<std::string>("to");
        return t;
    }
    unknown_subcommand(name);
}

}  // namespace kelvra::cli
