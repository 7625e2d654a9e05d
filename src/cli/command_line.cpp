#include "cli/command_line.hpp"

#include <cstdio>
#include <cstdlib>

#include "core/io.hpp"

namespace kelvra::cli {
namespace {

// The names of the commands the matches chose, program first (for the usage line of a
// reader's error).
std::vector<std::string> chosen_path(std::string_view program_name, const Matches& top) {
    std::vector<std::string> names{std::string(program_name)};
    const Matches* m = &top;
    while (true) {
        try {
            auto [name, sub] = m->subcommand();
            names.emplace_back(name);
            m = sub;
        } catch (const ReadError&) {
            return names;
        }
    }
}

}  // namespace

std::variant<Invocation, ParseExit> parse_command_line(const CommandSpec& tree, std::string_view program_name,
                                                       const std::vector<std::string>& args) {
    auto parsed = parse_args(tree, program_name, args);
    if (auto* exit = std::get_if<ParseExit>(&parsed)) return std::move(*exit);
    const Matches& top = std::get<Matches>(parsed);
    try {
        return bind_invocation(top);
    } catch (const ReadError& e) {
        return usage_error(tree, program_name, chosen_path(program_name, top), e.what());
    }
}

Invocation parse_or_exit(const CommandSpec& tree, std::string_view program_name, int argc, char** argv, Io& io) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    auto outcome = parse_command_line(tree, program_name, args);
    if (auto* invocation = std::get_if<Invocation>(&outcome)) return std::move(*invocation);
    const ParseExit& exit = std::get<ParseExit>(outcome);
    // A closed standard output is no failure of help or version (the text was not wanted);
    // another write error is thrown for the error report.
    if (exit.to_stderr) {
        io.err(exit.text);
    } else {
        io.out(exit.text);
    }
    std::exit(exit.code);
}

}  // namespace kelvra::cli
