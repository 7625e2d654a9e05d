#pragma once
// Parses a command line against the command table: options, values, subcommands, global
// arguments, relations and defaults. Help, version and errors come back as a ParseExit.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/command_spec.hpp"
#include "cli/matches.hpp"

namespace kelvra::cli {

// How a parse ends the run instead of returning matches: the text, where it goes, the code.
struct ParseExit {
    int code = 2;
    bool to_stderr = true;
    std::string text;
};

// `args` are the arguments after the program path.
std::variant<Matches, ParseExit> parse_args(const CommandSpec& root, std::string_view program_name,
                                            const std::vector<std::string>& args);

// A usage error of the command at `path_names` (program name first), formatted like the
// parser's own: "error: ...", the usage line, the pointer to --help.
ParseExit usage_error(const CommandSpec& root, std::string_view program_name,
                      const std::vector<std::string>& path_names, std::string_view message);

}  // namespace kelvra::cli
