#pragma once
// `exceptions list`: the dispatcher exception board.
#include <cstdint>

#include "commands/command.hpp"

namespace kelvra {

struct ExceptionsListOptions {
    bool all = false;
    std::uint32_t page = 1;
    std::uint32_t per_page = 50;
};

cli::CommandSpec exceptions_list_command();
void run_exceptions_list(const ExceptionsListOptions& options, Io& io, const Session& session);

}  // namespace kelvra
