// EFF packages: package check, ready, generate, list, download.
#include "cli/command_tree.hpp"

namespace kelvra::cli {
namespace {
using K = ValueKind;
// Used by check, list and download, which cannot work without a flight. generate builds its own ID
// argument because --ready takes the place of the flight there.
ArgSpec flight_id() { return positional("id", "ID", K::FlightRef, kFlightHelp).required(); }
}  // namespace

CommandSpec define_package_command() {
    CommandSpec check{.name = "check",
                      .about = "Check the readiness rules R1-R15 for one flight (read-only; nothing is built)",
                      .args = {flight_id()}};
    // Both ends of the window may be left out, and they are plain text to the parser: the defaults
    // and the seven-day maximum in the help are not applied by this spec.
    CommandSpec ready{
        .name = "ready",
        .about = "List the flights in a departure window with whether their package may be built",
        .args = {option("from", "from", "FROM", K::Text, "Start of the STD window (ISO 8601; default now)"),
                 option("to", "to", "TO", K::Text,
                        "End of the STD window (ISO 8601; default 24 h after --from, at most 7 days)")}};
    // Left without required() on purpose: the condition is added where the argument is placed in
    // generate's list.
    ArgSpec id = positional("id", "ID", K::FlightRef, kFlightHelp);
    // Two modes share this command. Exactly one of ID and --ready must be given, since ID is
    // required unless ready is set and conflicts with it. needs and conflicts_with refer to ids,
    // not to the typed flags, hence "overrides" for --override. An override and its reason need
    // each other, so neither passes alone, and --by needs an override as well. As overrides
    // conflicts with ready, reason and by are kept out of batch mode too. The window options and
    // --wait belong to batch mode, --no-wait to a single build; --format fits both.
    CommandSpec generate{
        .name = "generate",
        .about = "Build the flight's EFF package; a flight that is not ready prints the failing rules and exits 9. "
                 "With --override R7/R10 and --reason, build although that rule fails. With --ready, build every "
                 "ready flight of a departure window as one batch on the hub",
        .args = {
            id.required_unless({"ready"}).conflicts_with({"ready"}),
            option("format", "format", "FORMAT", K::Text, "The EFF format (the hub's default, arinc633-5, when omitted)"),
            option("overrides", "override", "RULE", K::Text,
                   "Build although this blocking rule fails: R7 (planned fuel and mass) or R10 (required "
                   "administrative fields); repeat for both. Needs --reason; recorded with the package and in "
                   "the evidence chain")
                .repeatable()
                .needs({"reason"})
                .conflicts_with({"ready"}),
            option("reason", "reason", "REASON", K::Text,
                   "With --override: why the package may be built anyway (one line, up to 500 characters), for "
                   "every listed rule")
                .needs({"overrides"}),
            option("by", "by", "BY", K::Text,
                   "With --override: who asks for the build (default: the active profile name)")
                .needs({"overrides"}),
            flag("ready", "ready",
                 "Build the packages of the flights in a departure window as a batch: flights that are not ready "
                 "are listed, not built; flights whose package is current are skipped"),
            option("from", "from", "FROM", K::Text, "With --ready: start of the STD window (ISO 8601; default now)")
                .needs({"ready"}),
            option("to", "to", "TO", K::Text,
                   "With --ready: end of the STD window (ISO 8601; default 24 h after --from, at most 7 days)")
                .needs({"ready"}),
            flag("wait", "wait",
                 "With --ready: follow the batch until it is done and print the summary; exits 1 when a build "
                 "failed. Ctrl-C stops following; the batch goes on")
                .needs({"ready"}),
            flag("no_wait", "no-wait",
                 "Do not follow a build that the hub has not finished within 20 s: print its job id and leave it "
                 "to the hub (running the same command again follows that build)")
                .conflicts_with({"ready"}),
        }};
    CommandSpec list{.name = "list", .about = "List the flight's built packages, newest first", .args = {flight_id()}};
    // PACKAGE follows ID and may be omitted. Its Uuid kind means that a malformed id is reported
    // by parse_value and never gets as far as read_package_command.
    CommandSpec download{
        .name = "download",
        .about = "Download a built package's .eff (the latest when no package id is given)",
        .args = {flight_id(),
                 positional("package", "PACKAGE", K::Uuid, "The package id (as `kelvra package list` shows it)"),
                 option("output", "output", "OUTPUT", K::Path,
                        "Where to save it: a file (overwritten), or a directory (an existing one, or a path ending "
                        "in `/`; default: the current one), where it never replaces an existing file")
                     .short_form('o')}};
    // The local specs are moved from here, so they must not be used after this point.
    return {.name = "package",
            .about = "Check whether a flight's EFF package may be built, build it, list and download its packages",
            .subcommands = {std::move(check), std::move(ready), std::move(generate), std::move(list),
                            std::move(download)}};
}

// Turns the matches into one of the package:: values. The strings looked up are the argument ids
// of define_package_command, and the type asked for has to fit the declared kind, for example Uuid
// for K::Uuid and Path for K::Path.
PackageCommand read_package_command(const Matches& m) {
    auto [name, sub] = m.subcommand();
    if (name == "check") return package::Check{sub->require<FlightRef>("id")};
    if (name == "ready") {
        package::Ready r;
        r.from = sub->get<std::string>("from");
        r.to = sub->get<std::string>("to");
        return r;
    }
    if (name == "generate") {
        package::Generate g;
        // Read with get, not require as in the other branches, because a batch started with
        // --ready has no ID.
        g.id = sub->get<FlightRef>("id");
        g.format = sub->get<std::string>("format");
        // Without --override, get_all has no list to give, and value_or turns that into an empty
        // vector. With --override R7 --override R10 the vector holds both rules.
        g.overrides = sub->get_all<std::string>("overrides").value_or(std::vector<std::string>{});
        g.reason = sub->get<std::string>("reason");
        g.by = sub->get<std::string>("by");
        // Tells the two modes apart for whoever receives the value: when set, id is absent and
        // from, to and wait may apply; when clear, id is present and the override fields may
        // apply.
        g.ready = sub->flag("ready");
        g.from = sub->get<std::string>("from");
        g.to = sub->get<std::string>("to");
        g.wait = sub->flag("wait");
        g.no_wait = sub->flag("no_wait");
        return g;
    }
    if (name == "list") return package::List{sub->require<FlightRef>("id")};
    if (name == "download") {
        package::Download d{sub->require<FlightRef>("id"), std::nullopt, std::nullopt};
        // Stays absent when the user names no package, which by the help text stands for the
        // latest one.
        d.package = sub->get<Uuid>("package");
        d.output = sub->get<Path>("output");
        return d;
    }
    unknown_subcommand(name);
}

}  // namespace kelvra::cli
