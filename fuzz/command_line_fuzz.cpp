// The command-line parser against arbitrary argument vectors: every outcome is a Cli or a
// ParseExit, never a crash. Arguments are the input split at NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "command_tree.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    auto outcome = kelvra::cli::parse_command_line(kelvra::command_tree(), "kelvra", args);
    if (auto* exit = std::get_if<kelvra::cli::ParseExit>(&outcome)) {
        if (exit->code != 0 && exit->code != 2) __builtin_trap();
    }
    return 0;
}
