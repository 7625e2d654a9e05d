#pragma once
// `history --from --to`: the cached flight history with status tracking.
#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "models/flight/source_flights.hpp"

namespace kelvra {

struct HistoryOptions {
    std::string from, to;
    std::optional<std::string> status, dep, dest;
    std::uint32_t page = 1;
    std::uint32_t per_page = 50;
};

// A Usage failure for a page of 0 or a page size outside 1..200, the page first.
void check_history_page(std::uint32_t page, std::uint32_t per_page);
std::string history_text(const HistoryResponse& answer);
// The page's rows only.
std::string history_json(const HistoryResponse& answer);

cli::CommandSpec history_command();
void run_history(const HistoryOptions& options, Io& io, const Session& session);

}  // namespace kelvra
