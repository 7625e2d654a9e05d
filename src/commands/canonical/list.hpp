#pragma once
// `canonical list`: canonical flights, populated by sync.
#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct CanonicalListOptions {
    std::optional<std::string> from, to, dep, dest, phase;
    std::uint32_t page = 1;
    std::uint32_t per_page = 50;
};

cli::CommandSpec canonical_list_command();
void run_canonical_list(const CanonicalListOptions& options, Io& io, const Session& session);

}  // namespace kelvra
