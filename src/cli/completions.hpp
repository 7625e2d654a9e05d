#pragma once
// Shell completion scripts generated from the command table.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_spec.hpp"

namespace kelvra::cli {

enum class CompletionShell { Bash, Elvish, Fish, Powershell, Zsh };

// "bash", "elvish", "fish", "powershell" or "zsh"; none for another name.
std::optional<CompletionShell> completion_shell(std::string_view name);

std::string completion_script(CompletionShell shell, const CommandSpec& root, std::string_view program_name);

std::string bash_completion(const CommandSpec& root, std::string_view program_name);
std::string zsh_completion(const CommandSpec& root, std::string_view program_name);
std::string fish_completion(const CommandSpec& root, std::string_view program_name);
std::string powershell_completion(const CommandSpec& root, std::string_view program_name);
std::string elvish_completion(const CommandSpec& root, std::string_view program_name);

// One visible command of the tree, as the generators walk it.
struct CompletionNode {
    std::vector<std::string_view> names;   // subcommand names below the top level ({} for the top)
    const CommandSpec* spec = nullptr;
    std::vector<const ArgSpec*> options;   // visible options: own, then inherited globals
    std::vector<const ArgSpec*> positionals;
};

// Every visible command, parents before children (hidden aliases and hidden arguments left out).
std::vector<CompletionNode> completion_nodes(const CommandSpec& root);

// Only [A-Za-z0-9_] survive; the rest become "_" (for shell function names).
std::string identifier(std::string_view text);

// In single quotes with embedded ones doubled and newlines as spaces (PowerShell and elvish).
std::string single_quoted(std::string_view text);

// What one command offers, in this order: its options (short, then long), -h/--help,
// -V/--version where it has a version, positional choices, subcommands, "help" for groups.
enum class CandidateKind { option, value };
using CandidateVisitor = std::function<void(std::string_view text, CandidateKind kind, std::string_view help)>;
void visit_candidates(const CompletionNode& node, const CandidateVisitor& visit);

}  // namespace kelvra::cli
