// The program's own tools: mcp, completions, man.
#include "cli/command_tree.hpp"

namespace kelvra::cli {
namespace {
using K = ValueKind;
}

// --client is accepted only together with --print-config and only with the two listed names.
// Leaving it out means both clients, so it has no default value that would hide the omission.
CommandSpec define_mcp_command() {
    return {.name = "mcp",
            .about = "Serve the hub to an AI assistant (Claude Desktop, Claude Code, any MCP client): an MCP server "
                     "on stdin/stdout with read-only tools",
            .args = {option("profile", "profile", "PROFILE", K::Text,
                            "The saved profile to serve, for this run only (default: the active profile). Give the "
                            "assistant a profile of its own, with a key that has only the read scope"),
                     flag("verbose", "verbose",
                          "Log each request (method, tool, outcome, duration) to stderr, never the answers"),
                     flag("print_config", "print-config",
                          "Print the entry for the assistant's configuration instead of serving: this `kelvra` with "
                          "`mcp --profile NAME` (needs --profile)"),
                     option("client", "client", "CLIENT", K::Text, "The client --print-config writes for (default: both)")
                         .one_of({"claude-desktop", "claude-code"})
                         .needs({"print_config"})}};
}

// The shells listed here and the comparisons in read_completions_command form a pair: a new shell
// needs an entry in both, as well as a CompletionShell value.
CommandSpec define_completions_command() {
    return {.name = "completions",
            .about = "Print the shell completion script, e.g. `kelvra completions zsh > ~/.zfunc/_kelvra`",
            .args = {positional("shell", "SHELL", K::Text, "The shell: bash, zsh, fish, powershell or elvish")
                         .one_of({"bash", "elvish", "fish", "powershell", "zsh"})
                         .required()}};
}

CommandSpec define_man_command() {
    return {.name = "man",
            .about = "Print the manual page (roff), or write one page per command into a folder",
            .args = {option("out_dir", "out-dir", "OUT_DIR", K::Path,
                            "Write kelvra.1, kelvra-flights.1, ... into this folder instead of printing kelvra.1")}};
}

// mcp has no subcommands, so the options are read straight from m. The two switches become plain
// bools, while profile and client may stay absent, which the help text gives a meaning of its own:
// the active profile and both clients.
cmd::Mcp read_mcp_command(const Matches& m) {
    cmd::Mcp c;
    c.profile = m.get<std::string>("profile");
    c.verbose = m.flag("verbose");
    c.print_config = m.flag("print_config");
    c.client = m.get<std::string>("client");
    return c;
}

// Maps the exact lower-case name to its enum value, so "zsh" gives CompletionShell::Zsh.
cmd::Completions read_completions_command(const Matches& m) {
    std::string shell = m.require<std::string>("shell");
    if (shell == "bash") return {CompletionShell::Bash};
    if (shell == "elvish") return {CompletionShell::Elvish};
    if (shell == "fish") return {CompletionShell::Fish};
    if (shell == "powershell") return {CompletionShell::Powershell};
    if (shell == "zsh") return {CompletionShell::Zsh};
    // Reached when a name passes the spec's list but has no comparison above, so the two lists
    // drifting apart shows up as an error and not as a wrong script.
    throw ReadError("invalid value '" + shell + "' for '<SHELL>'");
}

// No folder given selects printing a single page; a folder selects writing one page per command.
cmd::Man read_man_command(const Matches& m) { return cmd::Man{m.get<Path>("out_dir")}; }

}  // namespace kelvra::cli
