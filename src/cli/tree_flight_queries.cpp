// The flight query commands: login, flights, search, history, status, flight, atc, weather,
// sigmets, refresh, and airport.
#include "cli/command_tree.hpp"

namespace kelvra::cli {
namespace {
using K = ValueKind;

// Base for the commands that act on one flight. They share the id `id` and the kind K::FlightRef,
// which read_flight_query_command relies on when it calls require<FlightRef>("id"). The result is
// returned by value, so a caller can append further arguments, as `flight` and `weather` do.
CommandSpec flight_id_command(std::string_view name, std::string_view about) {
    return {.name = name, .about = about,
            .args = {positional("id", "ID", K::FlightRef, kFlightHelp).required()}};
}
}  // namespace

// Returns a list and not one parent command, because these commands have no common parent of their
// own. `flights` and `history` both require a time window, but just `history` has paging, with the
// defaults 1 and 50. A command added here also needs a branch in read_flight_query_command.
std::vector<CommandSpec> define_flight_query_commands() {
    std::vector<CommandSpec> out;
    out.push_back({.name = "login",
                   .about = "Check the hub's connection to each of the tenant's sources (HALVO, Tirna, ...)"});
    out.push_back({.name = "flights",
                   .about = "List the hub's flights in a departure time window — use `flight <id>` for full detail on one flight",
                   .args = {option("from", "from", "FROM", K::Text).required(),
                            option("to", "to", "TO", K::Text).required()}});
    out.push_back({.name = "search",
                   .about = "Search HALVO live by airline flight number (e.g. ZZ123), also beyond the hub's sync window",
                   .args = {positional("flight_number", "FLIGHT_NUMBER", K::Text).required()}});
    out.push_back({.name = "history",
                   .about = "Query the cached flight history with status tracking",
                   .args = {option("from", "from", "FROM", K::Text).required(),
                            option("to", "to", "TO", K::Text).required(),
                            option("status", "status", "STATUS", K::Text,
                                   "Filter by status: planned | released | modified | recalculated"),
                            option("dep", "dep", "DEP", K::Text, "Filter by ICAO departure airport"),
                            option("dest", "dest", "DEST", K::Text, "Filter by ICAO destination airport"),
                            option("page", "page", "PAGE", K::U32, "Page number (default: 1)").with_default("1"),
                            option("per_page", "per-page", "PER_PAGE", K::U32,
                                   "Results per page (default: 50, max: 200)").with_default("50")}});
    out.push_back(flight_id_command("status", "Show a flight's plan status and its history"));
    // Kept in a variable so that --detail can be added after the shared id argument; the flag has
    // to be appended before the value is moved into the list.
    CommandSpec flight = flight_id_command("flight", "Show the operational flight plan of one flight");
    flight.args.push_back(flag("detail", "detail",
                               "Show full fuel breakdown, weight limits, alternate airports, route waypoints, and FIR overflight costs"));
    out.push_back(std::move(flight));
    out.push_back(flight_id_command("atc", "Print the ICAO ATC flight plan item by item"));
    CommandSpec weather = flight_id_command(
        "weather", "TAF and METAR for a flight's airports and the FIRs along its route (live from the source)");
    // This `sigmets` is a flag of `weather`. The command `sigmets` below is separate and takes FIR
    // codes, not a flight.
    weather.args.push_back(flag("sigmets", "sigmets", "Also show the SIGMETs of the flight's FIRs (up to 20)"));
    out.push_back(std::move(weather));
    out.push_back({.name = "sigmets",
                   .about = "Current SIGMET/AIRMET messages for one or more FIRs, e.g. `sigmets EGTT,EDGG`",
                   .args = {positional("fir", "FIR", K::Text, "Comma-separated FIR ICAO codes (at most 20)").required()}});
    out.push_back(flight_id_command("refresh", "Ask the flight's planning system to recompute its plan"));
    return out;
}

// Defined apart from the list above, yet read by the same function, read_flight_query_command.
CommandSpec define_airport_command() {
    return {.name = "airport", .about = "Get airport reference metadata by ICAO code",
            .args = {positional("icao", "ICAO", K::Text, "4-letter ICAO airport code (e.g. EPWA)").required()}};
}

// Turns one of these commands into its struct. The caller passes the command's name and its own
// matches, so arguments are read from `m` directly, with no m.subcommand() step as in commands
// that have subcommands.
Command read_flight_query_command(std::string_view name, const Matches& m) {
    if (name == "login") return cmd::Login{};
    // Both values are strings, so the compiler would not notice them being swapped: the order here
    // has to match the members of cmd::Flights, start first and end second.
    if (name == "flights") return cmd::Flights{m.require<std::string>("from"), m.require<std::string>("to")};
    if (name == "search") return cmd::Search{m.require<std::string>("flight_number")};
    if (name == "history") {
        cmd::History h;
        // The window is required, so it is read with require; the status and airport filters may
        // be absent and use get.
        h.from = m.require<std::string>("from");
        h.to = m.require<std::string>("to");
        h.status = m.get<std::string>("status");
        h.dep = m.get<std::string>("dep");
        h.dest = m.get<std::string>("dest");
        // Present even when the user gave no paging options, because the table supplies the
        // defaults.
        h.page = m.require<std::uint32_t>("page");
        h.per_page = m.require<std::uint32_t>("per_page");
        return h;
    }
    if (name == "status") return cmd::Status{m.require<FlightRef>("id")};
    if (name == "flight") {
        // The reference is read into a local and then moved into the result, so `id` must not be
        // used after the return expression.
        FlightRef id = m.require<FlightRef>("id");
        return cmd::Flight{std::move(id), m.flag("detail")};
    }
    if (name == "atc") return cmd::Atc{m.require<FlightRef>("id")};
    if (name == "weather") {
        FlightRef id = m.require<FlightRef>("id");
        return cmd::Weather{std::move(id), m.flag("sigmets")};
    }
    // The FIR list stays one string here; `sigmets EGTT,EDGG` yields the text EGTT,EDGG with its
    // comma.
    if (name == "sigmets") return cmd::Sigmets{m.require<std::string>("fir")};
    if (name == "refresh") return cmd::Refresh{m.require<FlightRef>("id")};
    // The code is passed on as typed, with no check of its length here.
    if (name == "airport") return cmd::Airport{m.require<std::string>("icao")};
    // Must not return, since no value follows. It is reached for a name that has no branch above,
    // so a command added to the table and forgotten here ends up in this call.
    unknown_subcommand(name);
}

}  // namespace kelvra::cli
