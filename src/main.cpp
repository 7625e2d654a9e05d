// The program's entry: name, signals, the command line, and every error through the reporter.
#include <csignal>
#include <exception>

#include "cli/command_line.hpp"
#include "core/error_report.hpp"
#include "core/program_name.hpp"
#include "top_level.hpp"

int main(int argc, char** argv) {
    kelvra::set_program_name(kelvra::program_name_from_path(argc > 0 ? argv[0] : ""));
    // A closed output pipe becomes a write error that print_stdout handles.
    std::signal(SIGPIPE, SIG_IGN);
    // Help, version and usage errors end the run here, before anything is read.
    kelvra::cli::Cli cli;
    try {
        cli = kelvra::cli::parse_or_exit(kelvra::program_name(), argc, argv);
    } catch (...) {
        kelvra::report_and_exit(std::current_exception(), false);
    }
    try {
        kelvra::run_top_level(cli);
    } catch (...) {
        kelvra::report_and_exit(std::current_exception(), cli.json);
    }
    return 0;
}
