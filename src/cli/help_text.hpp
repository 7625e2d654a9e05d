#pragma once
// Help pages and usage lines generated from the command table.
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_spec.hpp"

namespace kelvra::cli {

// A command as reached from the top: every command from the top level down to it.
// The first entry's display name is the program name.
struct CommandPath {
    std::string program_name;
    std::vector<const CommandSpec*> chain;

    const CommandSpec& leaf() const { return *chain.back(); }
    std::string display(char separator = ' ') const;  // "kelvra admin sources"
    CommandPath child(const CommandSpec& sub) const;
};

// Global arguments of the ancestors that also apply to the path's last command.
std::vector<const ArgSpec*> inherited_globals(const CommandPath& path);

// How an argument is named in messages: "--from <FROM>", "--json", "<ID>".
std::string arg_display(const ArgSpec& arg);

// "kelvra history [OPTIONS] --from <FROM> --to <TO>"
std::string usage_line(const CommandPath& path);

// The whole help page, ending in a newline. `with_help_command` lists the `help` subcommand.
std::string help_page(const CommandPath& path, bool with_help_command = true);

inline constexpr std::string_view kHelpCommandAbout =
    "Print this message or the help of the given subcommand(s)";

}  // namespace kelvra::cli
