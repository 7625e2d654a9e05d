// The PowerShell completion script: a native argument completer with one case per command path.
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

std::string result(std::string_view text, std::string_view kind, std::string_view help) {
    std::string tooltip = help.empty() ? std::string(text) : std::string(help);
    return "            [CompletionResult]::new(" + quote(text) + ", " + quote(text) + ", [CompletionResultType]::" +
           std::string(kind) + ", " + quote(tooltip) + ")\n";
}

}  // namespace

std::string powershell_completion(const CommandSpec& root, std::string_view program_name) {
    const std::string program(program_name);
    std::string s;
    s += "using namespace System.Management.Automation\n";
    s += "using namespace System.Management.Automation.Language\n\n";
    s += "Register-ArgumentCompleter -Native -CommandName " + quote(program) + " -ScriptBlock {\n";
    s += "    param($wordToComplete, $commandAst, $cursorPosition)\n\n";
    s += "    $commandElements = $commandAst.CommandElements\n";
    s += "    $command = @(\n";
    s += "        " + quote(program) + "\n";
    s += "        for ($i = 1; $i -lt $commandElements.Count; $i++) {\n";
    s += "            $element = $commandElements[$i]\n";
    s += "            if ($element -isnot [StringConstantExpressionAst] -or\n";
    s += "                $element.StringConstantType -ne [StringConstantType]::BareWord -or\n";
    s += "                $element.Value.StartsWith('-') -or\n";
    s += "                $element.Value -eq $wordToComplete) {\n";
    s += "                break\n";
    s += "            }\n";
    s += "            $element.Value\n";
    s += "        }) -join ';'\n\n";
    s += "    $completions = @(switch ($command) {\n";
    for (const CompletionNode& node : completion_nodes(root)) {
        std::string key = program;
        for (std::string_view n : node.names) key += ";" + std::string(n);
        s += "        " + quote(key) + " {\n";
        for (const ArgSpec* a : node.options) {
            if (a->short_name != 0) s += result(std::string("-") + a->short_name, "ParameterName", a->help);
            s += result("--" + std::string(a->long_name), "ParameterName", a->help);
        }
        s += result("-h", "ParameterName", "Print help");
        s += result("--help", "ParameterName", "Print help");
        if (node.spec->has_version) {
            s += result("-V", "ParameterName", "Print version");
            s += result("--version", "ParameterName", "Print version");
        }
        for (const ArgSpec* p : node.positionals)
            for (std::string_view c : p->choices) s += result(c, "ParameterValue", c);
        for (const CommandSpec& sub : node.spec->subcommands) s += result(sub.name, "ParameterValue", sub.about);
        if (node.spec->is_group())
            s += result("help", "ParameterValue", "Print this message or the help of the given subcommand(s)");
        s += "            break\n        }\n";
    }
    s += "    })\n\n";
    s += "    $completions.Where{ $_.CompletionText -like \"$wordToComplete*\" } |\n";
    s += "        Sort-Object -Property ListItemText\n";
    s += "}\n";
    return s;
}

}  // namespace kelvra::cli
