#pragma once
// `search FLIGHT_NUMBER`: HALVO searched live by airline flight number.
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct SearchOptions {
    std::string flight_number;
};

cli::CommandSpec search_command();
void run_search(const SearchOptions& options, Io& io, const Session& session);

}  // namespace kelvra
