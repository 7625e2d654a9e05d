#pragma once
// The program's command line as a whole: parse the process arguments into an Invocation, or
// say how the run ends instead (help, version, usage error).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/cli.hpp"
#include "cli/parser.hpp"

namespace kelvra {
class Io;
}

namespace kelvra::cli {

// `args` are the arguments after the program path.
std::variant<Invocation, ParseExit> parse_command_line(const CommandSpec& tree, std::string_view program_name,
                                                       const std::vector<std::string>& args);

// Parses argv; on help, version or a usage error writes the text and ends the process
// (0 on standard output, 2 on standard error). Throws when standard output fails for
// another reason than a closed pipe.
Invocation parse_or_exit(const CommandSpec& tree, std::string_view program_name, int argc, char** argv, Io& io);

}  // namespace kelvra::cli
