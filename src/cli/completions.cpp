/*
 * Flattens the command tree into a list of nodes and picks the generator for a shell. Each
 * generator gets its nodes from completion_nodes and turns them into script text, with identifier
 * and single_quoted as shared helpers. The elvish and PowerShell generators take their entries
 * from visit_candidates, while the others read the nodes directly. Nodes hold pointers and views
 * into the command table, so the table must outlive them.
 */
#include "cli/completions.hpp"

namespace kelvra::cli {
namespace {

// Names and globals are passed by value, so what one branch adds does not reach its siblings.
void walk(const CommandSpec& cmd, std::vector<std::string_view> names, std::vector<const ArgSpec*> globals,
          std::vector<CompletionNode>& out) {
    CompletionNode node;
    node.names = names;
    node.spec = &cmd;
    for (const ArgSpec& a : cmd.args) {
        if (a.is_hidden) continue;
        (a.positional() ? node.positionals : node.options).push_back(&a);
    }
    // Inherited globals are appended before the command's own are collected; the other way round,
    // its own globals would be listed twice.
    for (const ArgSpec* g : globals) node.options.push_back(g);
    for (const ArgSpec& a : cmd.args)
        if (a.is_global && !a.is_hidden) globals.push_back(&a);
    // Added before the recursion, which is what puts parents ahead of their children.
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

// Works byte by byte, so a character of two UTF-8 bytes becomes two underscores.
std::string identifier(std::string_view text) {
    std::string s;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        s += ok ? c : '_';
    }
    return s;
}

std::string single_quoted(std::string_view text) {
    std::string s = "'";
    for (char c : text) {
        if (c == '\'') s += '\'';
        s += c == '\n' ? ' ' : c;
    }
    return s + "'";
}

void visit_candidates(const CompletionNode& node, const CandidateVisitor& visit) {
    for (const ArgSpec* a : node.options) {
        // The text is a temporary string here, so a visitor has to copy it to keep it beyond the
        // call.
        if (a->short_name != 0) visit(std::string("-") + a->short_name, CandidateKind::option, a->help);
        visit("--" + std::string(a->long_name), CandidateKind::option, a->help);
    }
    visit("-h", CandidateKind::option, "Print help");
    visit("--help", CandidateKind::option, "Print help");
    if (node.spec->has_version) {
        visit("-V", CandidateKind::option, "Print version");
        visit("--version", CandidateKind::option, "Print version");
    }
    for (const ArgSpec* p : node.positionals)
        for (std::string_view c : p->choices) visit(c, CandidateKind::value, c);
    for (const CommandSpec& sub : node.spec->subcommands) visit(sub.name, CandidateKind::value, sub.about);
    if (node.spec->is_group())
        visit("help", CandidateKind::value, "Print this message or the help of the given subcommand(s)");
}

std::optional<CompletionShell> completion_shell(std::string_view name) {
    // Names must match exactly; "Bash" gives no result.
    if (name == "bash") return CompletionShell::Bash;
    if (name == "elvish") return CompletionShell::Elvish;
    if (name == "fish") return CompletionShell::Fish;
    if (name == "powershell") return CompletionShell::Powershell;
    if (name == "zsh") return CompletionShell::Zsh;
    return std::nullopt;
}

std::string completion_script(CompletionShell shell, const CommandSpec& root, std::string_view program_name) {
    switch (shell) {
    case CompletionShell::Bash: return bash_completion(root, program_name);
    case CompletionShell::Elvish: return elvish_completion(root, program_name);
    case CompletionShell::Fish: return fish_completion(root, program_name);
    case CompletionShell::Powershell: return powershell_completion(root, program_name);
    case CompletionShell::Zsh: return zsh_completion(root, program_name);
    }
    // Reached just for a value outside the enumerators.
    return {};
}

}  // namespace kelvra::cli
