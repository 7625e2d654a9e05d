#pragma once
// The parsed command line: the global --json flag, the chosen command and its options,
// bound from the arguments by the command's own definition.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_spec.hpp"
#include "cli/matches.hpp"

namespace kelvra::cli {

struct Invocation {
    bool json = false;
    // The chosen commands below the program, outermost first: {"admin", "sources", "list"}.
    std::vector<std::string> path;
    const CommandSpec* command = nullptr;  // the chosen leaf
    std::any options;                      // its options type, every bound argument filled in
    std::shared_ptr<const Matches> matches;  // the top level's

    // The top-level command's name as typed ("admin"), or "" for none.
    std::string_view name() const { return path.empty() ? std::string_view() : std::string_view(path.front()); }
    // The whole tree the line was parsed against, or null for none.
    const CommandSpec* tree() const { return matches ? &matches->spec() : nullptr; }
    // A text argument's value from the deepest command on the path that declares it.
    std::optional<std::string> text(std::string_view id) const;
};

// Binds the leaf's options from the top-level matches; ReadError for a missing argument or
// subcommand.
Invocation bind_invocation(const Matches& top);

}  // namespace kelvra::cli
