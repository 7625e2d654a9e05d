// The zsh completion script: one _arguments call per command, nested by subcommand state.
#include "cli/completions.hpp"

#include "text-fmt/join_texts.hpp"

namespace kelvra::cli {
namespace {

// Text inside a single-quoted _arguments spec or _describe entry.
std::string escape(std::string_view text) {
    std::string s;
    for (char c : text) {
        switch (c) {
        // A single quote cannot be escaped inside single quotes, so this closes the string, adds
        // an escaped quote and opens it again.
        case '\'': s += "'\\''"; break;
        case '\\': s += "\\\\"; break;
        // Brackets enclose the help and colons separate the fields of a spec, so literal ones need
        // a backslash.
        case '[': s += "\\["; break;
        case ']': s += "\\]"; break;
        case ':': s += "\\:"; break;
        case '$': s += "\\$"; break;
        case '`': s += "\\`"; break;
        case '\n': s += ' '; break;
        default: s += c;
        }
    }
    return s;
}

// The last field of a spec: a fixed list such as (json text), file names for a path, or zsh's
// default completion for other values.
std::string value_action(const ArgSpec& a) {
    if (!a.choices.empty()) return "(" + join_texts(a.choices, " ") + ")";
    return a.kind == ValueKind::Path ? "_files" : "_default";
}

// Writes one spec line for each spelling. A repeatable path option with -f, --from and the value
// name FROM gives '*-f+[help]:FROM:_files' and '*--from=[help]:FROM:_files'. The "+" lets a value
// follow the short form directly or as the next word, the "=" does the same for the long form
// after an equals sign, and the star lets the option occur again.
std::string option_specs(const ArgSpec& a) {
    std::string repeat = a.is_repeatable ? "*" : "";
    std::string help = "[" + escape(a.help) + "]";
    std::string tail = a.takes_value() ? ":" + std::string(a.value_name) + ":" + value_action(a) : "";
    std::string s;
    if (a.short_name != 0)
        s += "'" + repeat + "-" + a.short_name + (a.takes_value() ? "+" : "") + help + tail + "' \\\n";
    s += "'" + repeat + "--" + std::string(a.long_name) + (a.takes_value() ? "=" : "") + help + tail + "' \\\n";
    return s;
}

// Writes the function that lists a group's subcommands. Its name has to match the one
// arguments_call puts in the group's spec. The check in front defines it just when no function of
// that name exists yet, so a user's own version is kept.
std::string commands_function(const CompletionNode& node, const std::string& prefix) {
    std::string name = prefix;
    for (std::string_view n : node.names) name += "__" + identifier(n);
    name += "_commands";
    std::string s = "(( $+functions[" + name + "] )) ||\n" + name + "() {\n    local commands; commands=(\n";
    for (const CommandSpec& sub : node.spec->subcommands)
        s += "'" + escape(sub.name) + ":" + escape(sub.about) + "' \\\n";
    s += "'help:" + escape("Print this message or the help of the given subcommand(s)") + "' \\\n";
    // At the top level the label is the prefix without its leading underscore.
    s += "    )\n    _describe -t commands '" + escape(node.names.empty() ? prefix.substr(1) : node.names.back()) +
         " commands' commands \"$@\"\n}\n";
    return s;
}

// Builds the whole script from a flat node list, finding children by name. It keeps a reference to
// that list, which must outlive the writer.
class ZshWriter {
public:
    // The prefix is made from the member, because the parameter has been moved from by then. This
    // relies on program_ being declared before prefix_.
    ZshWriter(const std::vector<CompletionNode>& nodes, std::string program)
        : nodes_(nodes), program_(std::move(program)), prefix_("_" + identifier(program_)) {}

    // Writes the _arguments call of one command and, for a group, a case that recurses into each
    // subcommand. Each spec line ends in a line continuation, so the "&& ret=0" that follows
    // belongs to the same command.
    std::string arguments_call(const CompletionNode& node, int depth) {
        std::string indent(static_cast<std::size_t>(depth) * 4, ' ');
        std::string s = "_arguments \"${_arguments_options[@]}\" \\\n";
        for (const ArgSpec* a : node.options) s += option_specs(*a);
        s += "'-h[Print help]' \\\n'--help[Print help]' \\\n";
        if (node.spec->has_version) s += "'-V[Print version]' \\\n'--version[Print version]' \\\n";
        for (const ArgSpec* p : node.positionals) {
            std::string colons = p->is_required ? ":" : "::";
            s += "'" + colons + std::string(p->id) + " -- " + escape(p->help) + ":" + value_action(*p) + "' \\\n";
        }
        if (node.spec->is_group()) {
            std::string fn = prefix_;
            for (std::string_view n : node.names) fn += "__" + identifier(n);
            std::string state = node.names.empty() ? identifier(program_) : identifier(node.names.back());
            // The first spec completes the subcommand name. The second hands the remaining words
            // to the state handled just below, with words and CURRENT narrowed to them.
            s += "\":: :" + fn + "_commands\" \\\n\"*::: :->" + state + "\" \\\n";
            s += "&& ret=0\n";
            s += indent + "case $state in\n" + indent + "(" + state + ")\n";
            // The nested _arguments call expects a command name in front, so the subcommand is put
            // back, and CURRENT moves up by one to stay on the same word.
            s += indent + "    words=($line[1] \"${words[@]}\")\n";
            s += indent + "    (( CURRENT += 1 ))\n";
            std::string context = identifier(program_);
            for (std::string_view n : node.names) context += "-" + identifier(n);
            s += indent + "    curcontext=\"${curcontext%:*:*}:" + context + "-command-$line[1]:\"\n";
            s += indent + "    case $line[1] in\n";
            for (const CommandSpec& sub : node.spec->subcommands) {
                const CompletionNode& child = find_child(node, sub.name);
                s += indent + "        (" + std::string(sub.name) + ")\n";
                s += arguments_call(child, depth + 3);
                s += indent + "        ;;\n";
            }
            s += indent + "    esac\n" + indent + "    ;;\n" + indent + "esac\n";
        } else {
            s += "&& ret=0\n";
        }
        return s;
    }

    std::string script() {
        std::string s = "#compdef " + program_ + "\n\n";
        s += prefix_ + "() {\n";
        s += "    typeset -A opt_args\n    typeset -a _arguments_options\n    local ret=1\n\n";
        s += "    _arguments_options=(-s -S -C)\n\n";
        s += "    local context curcontext=\"$curcontext\" state line\n";
        // The first node is the top level, since completion_nodes puts parents before children.
        s += arguments_call(nodes_.front(), 1);
        s += "}\n\n";
        for (const CompletionNode& node : nodes_)
            if (node.spec->is_group()) s += commands_function(node, prefix_) + "\n";
        // When zsh autoloads the file, its body runs as the completion function and must call the
        // real one. When the file is sourced, it registers the function instead.
        s += "if [ \"$funcstack[1]\" = \"" + prefix_ + "\" ]; then\n    " + prefix_ + " \"$@\"\nelse\n    compdef " +
             prefix_ + " -- " + program_ + "\nfi\n";
        return s;
    }

private:
    const CompletionNode& find_child(const CompletionNode& parent, std::string_view name) {
        for (const CompletionNode& n : nodes_) {
            // The size test comes first, so names is not empty when back() is called. The parent's
            // names must match too, because two groups may have subcommands of the same name.
            if (n.names.size() != parent.names.size() + 1 || n.names.back() != name) continue;
            if (std::equal(parent.names.begin(), parent.names.end(), n.names.begin())) return n;
        }
        return nodes_.front();
    }

    const std::vector<CompletionNode>& nodes_;
    std::string program_;
    std::string prefix_;
};

}  // namespace

std::string zsh_completion(const CommandSpec& root, std::string_view program_name) {
    std::vector<CompletionNode> nodes = completion_nodes(root);
    return ZshWriter(nodes, std::string(program_name)).script();
}

}  // namespace kelvra::cli
