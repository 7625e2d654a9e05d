// Commands around one flight's documents and the interactive faces: wb, eff, tui, setup.
#include "cli/command_tree.hpp"

namespace kelvra::cli {

// Returns four separate top-level commands, not one command with subcommands. That is why
// read_plan_command is given the command's name as a parameter and reads from m directly.
std::vector<CommandSpec> define_plan_commands() {
    using K = ValueKind;
    std::vector<CommandSpec> out;
    // Takes t as a unit, which eff does not, so the two mass_unit lists are separate and must not
    // be merged.
    out.push_back(
        {.name = "wb",
         .about = "Show a flight's weight and balance",
         .args = {positional("id", "ID", K::FlightRef, kFlightHelp).required(),
                  option("mass_unit", "mass-unit", "MASS_UNIT", K::Text,
                         "Mass unit for weight values: kg (default), t, or lb (ARINC 633 notation)")
                      .one_of({"kg", "t", "lb"})}});
    // "briefing" is a second name for this command. read_plan_command compares with "eff" alone,
    // so the alias has to be resolved to the main name before that call. The mass unit is still
    // declared, with its older spellings and the --weight-unit alias, so that existing command
    // lines go on parsing.
    out.push_back(
        {.name = "eff",
         .about = "Build the flight's EFF package and save it (an .eff, ARINC 633)",
         .args = {positional("id", "ID", K::FlightRef, kFlightHelp).required(),
                  option("output", "output", "OUTPUT", K::Path,
                         "Output file path (overwritten; default: the server's file name in the current "
                         "directory, never over an existing file)")
                      .short_form('o'),
                  option("format", "format", "FORMAT", K::Text,
                         "The EFF format (the hub's default, arinc633-5, when omitted)"),
                  option("mass_unit", "mass-unit", "MASS_UNIT", K::Text,
                         "No longer changes anything: the package's masses are in the plan's own unit (kg or "
                         "lb). Still accepted, with a note")
                      .one_of({"kg", "lb", "KGS", "LBS"})
                      .alias("weight-unit")},
         .hidden_aliases = {"briefing"}});
    out.push_back(
        {.name = "tui",
         .about = "Interactive TUI — flight list with OFP/ATC detail panel (defaults to today)",
         .args = {option("from", "from", "FROM", K::Text,
                         "Start of the departure time window (ISO 8601 UTC). Defaults to yesterday 00:00:00"),
                  option("to", "to", "TO", K::Text,
                         "End of the departure time window (ISO 8601 UTC). Defaults to today+5 23:59:59")}});
    // No argument is marked as required, since the command is interactive: an omitted name is
    // prompted for. The environment variable in the help text is not consulted by this spec or by
    // its reader.
    out.push_back(
        {.name = "setup",
         .about = "Set up a new tenant interactively — create, issue key, add profile, activate",
         .args = {option("admin_secret", "admin-secret", "ADMIN_SECRET", K::Text,
                         "Admin secret (prefer KELVRA_ADMIN_SECRET env var — CLI flags are visible in process "
                         "listings)"),
                  flag("sandbox", "sandbox",
                       "A sandbox tenant: no HALVO credentials, the hub's own mock HALVO and mock Tirna flights "
                       "(hub 4.4.0 or later)"),
                  option("name", "name", "NAME", K::Text,
                         "The tenant's name, which is also the profile's (prompted if omitted)")}});
    return out;
}

// Expects one of the four names from define_plan_commands; a command added there needs a branch
// here, or it ends in unknown_subcommand. That call must not return, because no value follows it.
Command read_plan_command(std::string_view name, const Matches& m) {
    if (name == "wb") {
        cmd::Wb w{m.require<FlightRef>("id"), std::nullopt};
        w.mass_unit = m.get<std::string>("mass_unit");
        return w;
    }
    if (name == "eff") {
        cmd::Eff e{m.require<FlightRef>("id"), std::nullopt, std::nullopt, std::nullopt};
        e.output = m.get<Path>("output");
        e.format = m.get<std::string>("format");
        // Passed on although it no longer affects the package, so that the receiver can tell it
        // was given and print the note mentioned in the help.
        e.mass_unit = m.get<std::string>("mass_unit");
        return e;
    }
    if (name == "tui") {
        cmd::Tui t;
        // An omitted bound is not replaced here by yesterday or today+5; the receiver has to work
        // out the defaults.
        t.from = m.get<std::string>("from");
        t.to = m.get<std::string>("to");
        return t;
    }
    if (name == "setup") {
        cmd::Setup s;
        s.admin_secret = m.get<std::string>("admin_secret");
        // A plain bool: leaving the flag out reads as false, whereas the two text options around
        // it can be absent.
        s.sandbox = m.flag("sandbox");
        s.name = m.get<std::string>("name");
        return s;
    }
    unknown_subcommand(name);
}

}  // namespace kelvra::cli
