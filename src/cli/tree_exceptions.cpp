// The exception board: exceptions list, exceptions ack.
#include "cli/command_tree.hpp"

namespace kelvra::cli {

// Builds the `exceptions` branch. Its two subcommands are made as named values and moved into the
// result, so they must not be used after the return expression.
CommandSpec define_exceptions_command() {
    using K = ValueKind;
    CommandSpec list{
        .name = "list",
        .about = "List dispatcher exceptions, newest-detected first (default: unacknowledged only)",
        .args = {flag("all", "all", "Show all exceptions, including already-acknowledged ones"),
                 option("page", "page", "PAGE", K::U32, "Page number (default: 1)").with_default("1"),
                 option("per_page", "per-page", "PER_PAGE", K::U32, "Results per page (default: 50, max: 200)")
                     .with_default("50")}};
    // --by has no default in the table, since the fallback in its help, the active profile name,
    // is not a fixed text.
    CommandSpec ack{.name = "ack",
                    .about = "Acknowledge an exception by id",
                    .args = {positional("id", "ID", K::Uuid).required(),
                             option("by", "by", "BY", K::Text, "Defaults to the active profile name")}};
    return {.name = "exceptions",
            .about = "Dispatcher exception board (recalculated/unreleased OFPs, fuel-plan deltas, NOTAM closures)",
            .subcommands = {std::move(list), std::move(ack)}};
}

// Turns the matches of `exceptions` into Ack or List, using the ids declared above.
ExceptionsCommand read_exceptions_command(const Matches& m) {
    auto [name, sub] = m.subcommand();
    if (name == "ack") {
        exceptions::Ack a;
        a.id = sub->require<Uuid>("id");
        // Stays absent when not given, which leaves the choice of the profile name to the code
        // that runs the command.
        a.by = sub->get<std::string>("by");
        return a;
    }
    if (name == "list") {
        exceptions::List l;
        l.all = sub->flag("all");
        // Safe to require, as the table defaults these to 1 and 50.
        l.page = sub->require<std::uint32_t>("page");
        l.per_page = sub->require<std::uint32_t>("per_page");
        return l;
    }
    // Must not return: no value follows.
    unknown_subcommand(name);
}

}  // namespace kelvra::cli
