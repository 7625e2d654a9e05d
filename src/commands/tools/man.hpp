#pragma once
// `man`: the manual page, or one page per command written into a folder.
#include <filesystem>
#include <optional>

#include "commands/command.hpp"

namespace kelvra {

struct ManOptions {
    std::optional<std::filesystem::path> out_dir;
};

cli::CommandSpec man_command();
void run_man(const ManOptions& options, Io& io, const Session& session);

}  // namespace kelvra
