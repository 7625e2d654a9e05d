// The fish completion script: a helper finds the command path of the typed words; every
// completion is conditioned on that path.
#include "cli/completions.hpp"

#include "text-fmt/join_texts.hpp"

namespace kelvra::cli {
namespace {

// Quotes for fish, where a backslash escapes both itself and a quote inside single quotes: it's
// becomes 'it\'s'. This differs from single_quoted, which doubles the quote. A newline turns into
// a space, so that each complete command stays on one line.
std::string quote(std::string_view text) {
    std::string s = "'";
    for (char c : text) {
        if (c == '\\' || c == '\'') s += '\\';
        s += c == '\n' ? ' ' : c;
    }
    return s + "'";
}

// The top level has no names and gives the empty string, which is also what the script's path
// variable starts from.
std::string path_of(const CompletionNode& node) { return join_texts(node.names, " "); }

}  // namespace

std::string fish_completion(const CommandSpec& root, std::string_view program_name) {
    const std::vector<CompletionNode> nodes = completion_nodes(root);
    const std::string program(program_name);
    const std::string id = identifier(program_name);
    const std::string path_fn = "__fish_" + id + "_path";
    const std::string at_fn = "__fish_" + id + "_at";

    std::string s;
    s += "# The command path of the words typed so far (\"admin sources\"), options and their values skipped.\n";
    s += "function " + path_fn + "\n";
    // These options yield the tokens of the current process up to the cursor, without the
    // unfinished one. The next line drops the program name.
    s += "    set -l words (commandline -opc)\n";
    s += "    set -e words[1]\n";
    s += "    set -l path ''\n";
    s += "    set -l skip 0\n";
    s += "    for w in $words\n";
    s += "        if test $skip -eq 1\n            set skip 0\n            continue\n        end\n";
    // Path and word are matched together, so the same word can mean different things under
    // different commands. With the path "admin", the word sources is looked up as "admin|sources".
    s += "        switch \"$path|$w\"\n";
    for (const CompletionNode& node : nodes) {
        std::string here = path_of(node);
        std::string value_patterns;
        for (const ArgSpec* a : node.options) {
            if (!a->takes_value()) continue;
            if (a->short_name != 0) value_patterns += " " + quote(here + "|-" + a->short_name);
            value_patterns += " " + quote(here + "|--" + std::string(a->long_name));
        }
        if (!value_patterns.empty()) s += "            case" + value_patterns + "\n                set skip 1\n";
        for (const CommandSpec& sub : node.spec->subcommands) {
            // The top level must not contribute a leading space, or the path would differ from
            // path_of for the same command and the conditions below would fail.
            std::string next = here.empty() ? std::string(sub.name) : here + " " + std::string(sub.name);
            s += "            case " + quote(here + "|" + std::string(sub.name)) + "\n                set path " +
                 quote(next) + "\n";
        }
    }
    s += "        end\n";
    s += "    end\n";
    s += "    echo $path\n";
    s += "end\n\n";
    s += "function " + at_fn + "\n";
    // At the top level the helper echoes an empty line, so p holds one empty string and equals the
    // empty argument passed for that level.
    s += "    set -l p (" + path_fn + ")\n";
    s += "    test \"$p\" = \"$argv[1]\"\n";
    s += "end\n\n";

    for (const CompletionNode& node : nodes) {
        // Quoted twice on purpose: the inner quotes keep a path such as "admin sources" one
        // argument when fish evaluates the condition, and the outer ones keep the whole condition
        // one argument of -n.
        std::string cond = "complete -c " + program + " -n " + quote(at_fn + " " + quote(path_of(node)));
        for (const ArgSpec* a : node.options) {
            std::string line = cond;
            if (a->short_name != 0) line += std::string(" -s ") + a->short_name;
            line += " -l " + std::string(a->long_name);
            if (a->takes_value()) {
                // The -r flag says that a value must follow. Choices add -f to keep file names out
                // of the list, while a path adds -F to ask for them even where another rule has
                // turned them off.
                line += " -r";
                if (!a->choices.empty()) {
                    line += " -f -a " + quote(join_texts(a->choices, " "));
                } else if (a->kind == ValueKind::Path) {
                    line += " -F";
                }
            }
            if (!a->help.empty()) line += " -d " + quote(a->help);
            s += line + "\n";
        }
        s += cond + " -s h -l help -d 'Print help'\n";
        if (node.spec->has_version) s += cond + " -s V -l version -d 'Print version'\n";
        for (const ArgSpec* p : node.positionals) {
            // Without choices there is nothing to list, and an -f here would also switch off file
            // names for that argument.
            if (p->choices.empty()) continue;
            s += cond + " -f -a " + quote(join_texts(p->choices, " ")) + "\n";
        }
        for (const CommandSpec& sub : node.spec->subcommands)
            s += cond + " -f -a " + quote(sub.name) + " -d " + quote(sub.about) + "\n";
        if (node.spec->is_group())
            s += cond + " -f -a help -d 'Print this message or the help of the given subcommand(s)'\n";
    }
    return s;
}

}  // namespace kelvra::cli
