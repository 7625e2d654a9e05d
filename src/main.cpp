// The program's entry: name, signals, the process's Io, the command line, and every error
// through the reporter.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/command_line.hpp"
#include "command_tree.hpp"
#include "core/error_report.hpp"
#include "core/process_io.hpp"
#include "core/process_memory.hpp"
#include "core/program_name.hpp"
#include "core/standard_descriptors.hpp"
#include "top_level.hpp"

int main(int argc, char** argv) {
    // Before anything is opened: no socket or file may take a standard stream's number.
    if (!kelvra::fill_closed_standard_descriptors()) {
        std::fputs("error: a standard stream is closed and /dev/null cannot be opened in its place\n", stderr);
        return EXIT_FAILURE;
    }
    kelvra::return_large_blocks_when_freed();
    kelvra::set_program_name(kelvra::program_name_from_path(argc > 0 ? argv[0] : ""));
    // A closed output pipe or a file-size limit becomes a write error that the writer
    // handles: a message, exit 1 and no temporary file left, instead of a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    kelvra::ProcessIo io;
    // Help, version and usage errors end the run here, before anything is read.
    std::optional<kelvra::cli::CommandSpec> one_command;
    kelvra::cli::Invocation invocation;
    try {
        const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        one_command = kelvra::family_tree(args);
        invocation = kelvra::cli::parse_or_exit(one_command ? *one_command : kelvra::command_tree(),
                                                kelvra::program_name(), argc, argv, io);
    } catch (...) {
        kelvra::report_and_exit(io, std::current_exception(), false);
    }
    try {
        kelvra::run_top_level(invocation, io);
    } catch (...) {
        kelvra::report_and_exit(io, std::current_exception(), invocation.json);
    }
    return 0;
}
