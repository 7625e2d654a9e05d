#pragma once
// `history --from --to`: the cached flight history with status tracking.
#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct HistoryOptions {
    std::string from, to;
    std::optional<std::string> status, dep, dest;
    std::uint32_t page = 1;
    std::uint32_t per_page = 50;
};

cli::CommandSpec history_command();
void run_history(const HistoryOptions& options, Io& io, const Session& session);

}  // namespace kelvra
