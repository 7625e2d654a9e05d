// The PowerShell completion script: a native argument completer with one case per command path.
#include "cli/completions.hpp"

namespace kelvra::cli {
namespace {

std::string result(std::string_view text, std::string_view kind, std::string_view help) {
    // The CompletionResult constructor rejects an empty tooltip, so an entry without help shows
    // its own text instead.
    std::string tooltip = help.empty() ? std::string(text) : std::string(help);
    return "            [CompletionResult]::new(" + single_quoted(text) + ", " + single_quoted(text) +
           ", [CompletionResultType]::" + std::string(kind) + ", " + single_quoted(tooltip) + ")\n";
}

}  // namespace

std::string powershell_completion(const CommandSpec& root, std::string_view program_name) {
    const std::string program(program_name);
    std::string s;
    s += "using namespace System.Management.Automation\n";
    s += "using namespace System.Management.Automation.Language\n\n";
    s += "Register-ArgumentCompleter -Native -CommandName " + single_quoted(program) + " -ScriptBlock {\n";
    s += "    param($wordToComplete, $commandAst, $cursorPosition)\n\n";
    s += "    $commandElements = $commandAst.CommandElements\n";
    // Collects the program name and the leading subcommand words, then joins them with ";" to
    // match the case labels generated below.
    s += "    $command = @(\n";
    s += "        " + single_quoted(program) + "\n";
    s += "        for ($i = 1; $i -lt $commandElements.Count; $i++) {\n";
    s += "            $element = $commandElements[$i]\n";
    // The path ends at the first element that is not a bare word, starts with a dash or equals the
    // word being completed. For "prog adm" with the cursor after adm, the command is therefore
    // still "prog", and adm serves just as the filter.
    s += "            if ($element -isnot [StringConstantExpressionAst] -or\n";
    s += "                $element.StringConstantType -ne [StringConstantType]::BareWord -or\n";
    s += "                $element.Value.StartsWith('-') -or\n";
    s += "                $element.Value -eq $wordToComplete) {\n";
    s += "                break\n";
    s += "            }\n";
    s += "            $element.Value\n";
    s += "        }) -join ';'\n\n";
    // The @( ) wrapper makes the result an array even when a case yields one entry or no case
    // matches, so the Where call below works on it.
    s += "    $completions = @(switch ($command) {\n";
    for (const CompletionNode& node : completion_nodes(root)) {
        std::string key = program;
        for (std::string_view n : node.names) key += ";" + std::string(n);
        s += "        " + single_quoted(key) + " {\n";
        visit_candidates(node, [&](std::string_view text, CandidateKind kind, std::string_view help) {
            s += result(text, kind == CandidateKind::option ? "ParameterName" : "ParameterValue", help);
        });
        // A PowerShell switch goes on testing later cases after a match, and break ends it.
        s += "            break\n        }\n";
    }
    s += "    })\n\n";
    // Keeps the entries that start with the typed text and sorts them, so the order of
    // visit_candidates does not show here.
    s += "    $completions.Where{ $_.CompletionText -like \"$wordToComplete*\" } |\n";
    s += "        Sort-Object -Property ListItemText\n";
    s += "}\n";
    return s;
}

}  // namespace kelvra::cli
