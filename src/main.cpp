// The program's entry: name, signals, one parse, and every error through the reporter.
#include <csignal>
#include <exception>
#include <span>

#include "core/error_report.hpp"
#include "core/program_name.hpp"
#include "top_level.hpp"

int main(int argc, char** argv) {
    kelvra::set_program_name(kelvra::program_name_from_path(argc > 0 ? argv[0] : ""));
    // A closed output pipe becomes a write error that print_stdout handles.
    std::signal(SIGPIPE, SIG_IGN);
    bool json = false;
    try {
        return kelvra::run_top_level(std::span<char* const>(argv, static_cast<std::size_t>(argc)), json);
    } catch (...) {
        kelvra::report_and_exit(std::current_exception(), json);
    }
}
