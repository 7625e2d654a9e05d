#include "cli/completions.hpp"

namespace kelvra::cli {
namespace {

void walk(const CommandSpec& cmd, std::vector<std::string_view> names, std::vector<const ArgSpec*> globals,
          std::vector<CompletionNode>& out) {
    CompletionNode node;
    node.names = names;
    node.spec = &cmd;
    for (const ArgSpec& a : cmd.args) {
        if (a.is_hidden) continue;
        (a.positional() ? node.positionals : node.options).push_back(&a);
    }
    for (const ArgSpec* g : globals) node.options.push_back(g);
    for (const ArgSpec& a : cmd.args)
        if (a.is_global && !a.is_hidden) globals.push_back(&a);
    out.push_back(std::move(node));
    for (const CommandSpec& sub : cmd.subcommands) {
        std::vector<std::string_view> sub_names = names;
        sub_names.push_back(sub.name);
        walk(sub, sub_names, globals, out);
    }
}

}  // namespace

std::vector<CompletionNode> completion_nodes(const CommandSpec& root) {
    std::vector<CompletionNode> out;
    walk(root, {}, {}, out);
    return out;
}

std::string identifier(std::string_view text) {
    std::string s;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        s += ok ? c : '_';
    }
    return s;
}

std::string completion_script(CompletionShell shell, const CommandSpec& root, std::string_view program_name) {
    switch (shell) {
    case CompletionShell::Bash: return bash_completion(root, program_name);
    case CompletionShell::Elvish: return elvish_completion(root, program_name);
    case CompletionShell::Fish: return fish_completion(root, program_name);
    case CompletionShell::Powershell: return powershell_completion(root, program_name);
    case CompletionShell::Zsh: return zsh_completion(root, program_name);
    }
    return {};
}

}  // namespace kelvra::cli
