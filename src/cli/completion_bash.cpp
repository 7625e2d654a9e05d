// The bash completion script: walks the typed words to the command being completed, then
// offers its subcommands and options, or the values of the option just typed.
#include "cli/completions.hpp"

#include "text-fmt/join_texts.hpp"

namespace kelvra::cli {
namespace {

// Builds the state label of a command: "top", then "__" and the cleaned-up name of each level, so
// the names admin and sources give top__admin__sources. The script sets and tests this label in
// several places, so each of them has to take it from here or the walk would end in a state with
// no matching case.
std::string state_name(const CompletionNode& node) {
    std::string s = "top";
    for (std::string_view n : node.names) s += "__" + identifier(n);
    return s;
}

// The result lands inside a double-quoted bash string that compgen -W splits at whitespace, so
// each name and choice has to be a single word.
std::string words_of(const CompletionNode& node) {
    std::vector<std::string> words;
    auto add = [&](std::string_view word) { words.emplace_back(word); };
    for (const ArgSpec* a : node.options) {
        if (a->short_name != 0) add(std::string("-") + a->short_name);
        add("--" + std::string(a->long_name));
    }
    add("-h");
    add("--help");
    if (node.spec->has_version) {
        add("-V");
        add("--version");
    }
    for (const ArgSpec* p : node.positionals)
        for (std::string_view c : p->choices) add(c);
    for (const CommandSpec& sub : node.spec->subcommands) add(sub.name);
    if (node.spec->is_group()) add("help");
    return join_texts(words, " ");
}

}  // namespace

std::string bash_completion(const CommandSpec& root, std::string_view program_name) {
    const std::vector<CompletionNode> nodes = completion_nodes(root);
    const std::string fn = "_" + identifier(program_name);
    std::string s;
    s += fn + "() {\n";
    s += "    local cur prev state word i skip=0\n";
    s += "    COMPREPLY=()\n";
    s += "    cur=\"${COMP_WORDS[COMP_CWORD]}\"\n";
    s += "    prev=\"\"\n";
    // With COMP_CWORD at 0 the index would be -1, hence the guard and the empty default.
    s += "    if (( COMP_CWORD > 0 )); then prev=\"${COMP_WORDS[COMP_CWORD-1]}\"; fi\n";
    s += "    state=top\n";
    // The walk stops before the word under the cursor, which is still being typed. A word that
    // matches no pattern, such as a plain flag, leaves the state as it was.
    s += "    for (( i = 1; i < COMP_CWORD; i++ )); do\n";
    s += "        word=\"${COMP_WORDS[i]}\"\n";
    // The word after a value-taking option is its value. Without the skip, a value spelled like a
    // subcommand would move the state.
    s += "        if (( skip )); then skip=0; continue; fi\n";
    s += "        case \"${state},${word}\" in\n";
    for (const CompletionNode& node : nodes) {
        std::string value_options;
        for (const ArgSpec* a : node.options) {
            if (!a->takes_value()) continue;
            if (a->short_name != 0) value_options += "|\"" + state_name(node) + ",-" + a->short_name + "\"";
            value_options += "|\"" + state_name(node) + ",--" + std::string(a->long_name) + "\"";
        }
        // Each pattern was added with a leading "|" and substr(1) drops the first one, so two
        // options become "a"|"b". A command without value options writes no arm, because an arm
        // without a pattern is a syntax error.
        if (!value_options.empty()) s += "            " + value_options.substr(1) + ") skip=1 ;;\n";
        for (const CommandSpec& sub : node.spec->subcommands) {
            // Filling in the names is enough, as state_name reads nothing else. The node's spec
            // stays null, so it must not reach words_of.
            CompletionNode child;
            child.names = node.names;
            child.names.push_back(sub.name);
            s += "            \"" + state_name(node) + "," + std::string(sub.name) + "\") state=" + state_name(child) +
                 " ;;\n";
        }
    }
    s += "        esac\n";
    s += "    done\n";
    s += "    local opts=\"\"\n";
    s += "    case \"${state}\" in\n";
    for (const CompletionNode& node : nodes) {
        s += "        " + state_name(node) + ")\n";
        s += "            opts=\"" + words_of(node) + "\"\n";
        std::string value_cases;
        for (const ArgSpec* a : node.options) {
            if (!a->takes_value()) continue;
            std::string pattern = "--" + std::string(a->long_name);
            if (a->short_name != 0) pattern += std::string("|-") + a->short_name;
            std::string action;
            if (!a->choices.empty()) {
                action = "COMPREPLY=( $(compgen -W \"" + join_texts(a->choices, " ") + "\" -- \"${cur}\") ); return 0";
            } else if (a->kind == ValueKind::Path) {
                action = "COMPREPLY=( $(compgen -f -- \"${cur}\") ); return 0";
            } else {
                // For a free-form value COMPREPLY stays empty, and the bashdefault and default
                // options of the complete line below take over.
                action = "return 0";
            }
            value_cases += "                " + pattern + ") " + action + " ;;\n";
        }
        if (!value_cases.empty()) s += "            case \"${prev}\" in\n" + value_cases + "            esac\n";
        s += "            ;;\n";
    }
    s += "    esac\n";
    s += "    COMPREPLY=( $(compgen -W \"${opts}\" -- \"${cur}\") )\n";
    s += "    return 0\n";
    s += "}\n\n";
    // The nosort option, which keeps the order of words_of, arrived in bash 4.4. Since && binds
    // tighter than ||, 4.4 and 5.0 pass the test while 4.3 and 3.2 take the plain form.
    s += "if [[ \"${BASH_VERSINFO[0]}\" -eq 4 && \"${BASH_VERSINFO[1]}\" -ge 4 || \"${BASH_VERSINFO[0]}\" -gt 4 ]]; then\n";
    s += "    complete -F " + fn + " -o nosort -o bashdefault -o default -- " + std::string(program_name) + "\n";
    s += "else\n";
    s += "    complete -F " + fn + " -o bashdefault -o default -- " + std::string(program_name) + "\n";
    s += "fi\n";
    return s;
}

}  // namespace kelvra::cli
