#include "top_level.hpp"

#include <cstdio>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/program_name.hpp"
#include "core/stdout_writer.hpp"

namespace kelvra {
namespace {

std::string usage_line() { return fmt::format("Usage: {} [OPTIONS] <COMMAND>", program_name()); }

std::string help_text() {
    return fmt::format(
        "CLI for the HALVO EFB flight planning API\n\n"
        "{}\n\n"
        "Options:\n"
        "      --json     Output raw JSON instead of formatted tables\n"
        "  -h, --help     Print help\n"
        "  -V, --version  Print version\n",
        usage_line());
}

void print_stderr(const std::string& text) { std::fputs(text.c_str(), stderr); }

}  // namespace

int run_top_level(std::span<char* const> args, bool& json) {
    if (args.size() <= 1) {
        print_stderr(help_text());
        return 2;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--version" || arg == "-V") {
            print_stdout(fmt::format("{} {}\n", program_name(), program_version()));
            return 0;
        } else if (arg == "--help" || arg == "-h") {
            print_stdout(help_text());
            return 0;
        } else {
            print_stderr(fmt::format(
                "error: unrecognized subcommand '{}'\n\n{}\n\nFor more information, try '--help'.\n",
                arg, usage_line()));
            return 2;
        }
    }
    print_stderr(help_text());
    return 2;
}

}  // namespace kelvra
