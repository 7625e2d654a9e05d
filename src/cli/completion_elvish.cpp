// The elvish completion script: an argument completer with candidates per command path.
#include "cli/completions.hpp"

namespace kelvra::cli {
std::string elvish_completion(const CommandSpec& root, std::string_view program_name) {
    const std::string program(program_name);
    std::string s;
    s += "use builtin;\nuse str;\n\n";
    s += "set edit:completion:arg-completer[" + program + "] = {|@words|\n";
    s += "    fn spaces {|n|\n        builtin:repeat $n ' ' | str:join ''\n    }\n";
    s += "    fn cand {|text desc|\n";
    s += "        edit:complex-candidate $text &display=$text' '(spaces (- 14 (wcswidth $text)))$desc\n";
    s += "    }\n";
    s += "    var command = " + single_quoted(program) + "\n";
    // The slice leaves out the program name and the last word, which is the one being completed.
    s += "    for word $words[1..-1] {\n";
    // The path ends at the first option, so a subcommand typed after an option does not count
    // towards it.
    s += "        if (str:has-prefix $word '-') {\n            break\n        }\n";
    s += "        set command = $command';'$word\n";
    s += "    }\n";
    s += "    var completions = [\n";
    for (const CompletionNode& node : completion_nodes(root)) {
        // This key must be spelled just as the script builds $command: the program and the names
        // joined by ";", as in prog;admin;sources. Otherwise has-key finds no entry and nothing is
        // offered.
        std::string key = program;
        for (std::string_view n : node.names) key += ";" + std::string(n);
        s += "        &" + single_quoted(key) + "= {\n";
        visit_candidates(node, [&](std::string_view text, CandidateKind, std::string_view help) {
            // The text goes in as a bare word and just the help is quoted, so names and choices
            // must be valid elvish barewords.
            s += "            cand " + std::string(text) + " " + single_quoted(help) + "\n";
        });
        s += "        }\n";
    }
    s += "    ]\n";
    // After a positional argument the path names no command: offer nothing then.
    s += "    if (has-key $completions $command) {\n        $completions[$command]\n    }\n";
    s += "}\n";
    return s;
}

}  // namespace kelvra::cli
