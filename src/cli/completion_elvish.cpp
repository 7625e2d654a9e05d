// The elvish completion script: an argument completer with candidates per command path.
#include "cli/completions.hpp"

namespace kelvra::cli {
namespace {

std::string quote(std::string_view text) {
    std::string s = "'";
    for (char c : text) {
        if (c == '\'') s += '\'';
        s += c == '\n' ? ' ' : c;
    }
    return s + "'";
}

}  // namespace

std::string elvish_completion(const CommandSpec& root, std::string_view program_name) {
    const std::string program(program_name);
    std::string s;
    s += "use builtin;\nuse str;\n\n";
    s += "set edit:completion:arg-completer[" + program + "] = {|@words|\n";
    s += "    fn spaces {|n|\n        builtin:repeat $n ' ' | str:join ''\n    }\n";
    s += "    fn cand {|text desc|\n";
    s += "        edit:complex-candidate $text &display=$text' '(spaces (- 14 (wcswidth $text)))$desc\n";
    s += "    }\n";
    s += "    var command = " + quote(program) + "\n";
    s += "    for word $words[1..-1] {\n";
    s += "        if (str:has-prefix $word '-') {\n            break\n        }\n";
    s += "        set command = $command';'$word\n";
    s += "    }\n";
    s += "    var completions = [\n";
    for (const CompletionNode& node : completion_nodes(root)) {
        std::string key = program;
        for (std::string_view n : node.names) key += ";" + std::string(n);
        s += "        &" + quote(key) + "= {\n";
        auto cand = [&](std::string_view text, std::string_view desc) {
            s += "            cand " + std::string(text) + " " + quote(desc) + "\n";
        };
        for (const ArgSpec* a : node.options) {
            if (a->short_name != 0) cand(std::string("-") + a->short_name, a->help);
            cand("--" + std::string(a->long_name), a->help);
        }
        cand("-h", "Print help");
        cand("--help", "Print help");
        if (node.spec->has_version) {
            cand("-V", "Print version");
            cand("--version", "Print version");
        }
        for (const ArgSpec* p : node.positionals)
            for (std::string_view c : p->choices) cand(c, c);
        for (const CommandSpec& sub : node.spec->subcommands) cand(sub.name, sub.about);
        if (node.spec->is_group()) cand("help", "Print this message or the help of the given subcommand(s)");
        s += "        }\n";
    }
    s += "    ]\n";
    // After a positional argument the path names no command: offer nothing then.
    s += "    if (has-key $completions $command) {\n        $completions[$command]\n    }\n";
    s += "}\n";
    return s;
}

}  // namespace kelvra::cli
