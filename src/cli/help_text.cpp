/*
 * Renders usage lines and help pages from the command table. A CommandPath carries the chain of
 * commands from the top level down, and the functions describe its last entry, looking at the
 * earlier ones for global arguments. help_page puts the usage line first, then collects rows for
 * commands, arguments and options and lets append_section align each group. The chain must not be
 * empty, because leaf() takes its last entry, and the commands it points to must outlive it.
 */
#include "cli/help_text.hpp"

#include <algorithm>

#include "text-fmt/join_texts.hpp"

namespace kelvra::cli {
namespace {

struct Row {
    std::string left;
    std::string right;
};

// Writes a titled block with the right column aligned, or nothing at all when there are no rows.
// With left texts of 5 and 10 characters the width is 10, so the short one gets 10 - 5 + 2 = 7
// spaces and both right texts start in column 14, counted from 0. Widths are counted in bytes.
void append_section(std::string& out, std::string_view title, const std::vector<Row>& rows) {
    if (rows.empty()) return;
    std::size_t width = 0;
    for (const Row& r : rows) width = std::max(width, r.left.size());
    out += "\n";
    out += title;
    out += ":\n";
    for (const Row& r : rows) {
        std::string line = "  " + r.left;
        // Padding is added just when text follows, so no line ends in filler spaces.
        if (!r.right.empty()) {
            line.append(width - r.left.size() + 2, ' ');
            line += r.right;
        }
        out += line;
        out += "\n";
    }
}

std::string option_left(const ArgSpec& a) {
    // Four spaces stand in for "-x, ", so the long names line up whether or not there is a short
    // one.
    std::string s = a.short_name != 0 ? std::string("-") + a.short_name + ", " : std::string("    ");
    s += "--";
    s += a.long_name;
    if (a.takes_value()) {
        s += " <";
        s += a.value_name;
        s += ">";
    }
    return s;
}

std::string arg_right(const ArgSpec& a) {
    std::string s(a.help);
    auto add = [&](const std::string& extra) {
        if (!s.empty()) s += " ";
        s += extra;
    };
    // Defaults are not repeated: every help text of an option with a default states it.
    if (!a.choices.empty()) add("[possible values: " + join_texts(a.choices, ", ") + "]");
    return s;
}

bool positional_shown_required(const ArgSpec& a) { return a.is_required; }

}  // namespace

std::string CommandPath::display(char separator) const {
    std::string s = program_name;
    // Starts at 1 because program_name already stands for the first entry.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        s += separator;
        s += chain[i]->name;
    }
    return s;
}

CommandPath CommandPath::child(const CommandSpec& sub) const {
    CommandPath p = *this;
    p.chain.push_back(&sub);
    return p;
}

std::vector<const ArgSpec*> inherited_globals(const CommandPath& path) {
    std::vector<const ArgSpec*> out;
    // The bound leaves out the last command, whose own arguments the callers handle themselves.
    // Hidden globals are returned as well, and help_page filters them out.
    for (std::size_t i = 0; i + 1 < path.chain.size(); ++i)
        for (const ArgSpec& a : path.chain[i]->args)
            if (a.is_global) out.push_back(&a);
    return out;
}

std::string arg_display(const ArgSpec& a) {
    // Angle brackets are used here even for an optional positional, unlike in usage_line.
    if (a.positional()) return "<" + std::string(a.value_name) + ">";
    std::string s = "--" + std::string(a.long_name);
    if (a.takes_value()) s += " <" + std::string(a.value_name) + ">";
    return s;
}

std::string usage_line(const CommandPath& path) {
    const CommandSpec& cmd = path.leaf();
    std::string s = path.display();
    bool any_optional = !inherited_globals(path).empty();
    for (const ArgSpec& a : cmd.args)
        if (!a.positional() && !a.is_required && !a.is_hidden) any_optional = true;
    if (any_optional) s += " [OPTIONS]";
    // Required options are spelled out one by one, because "[OPTIONS]" would suggest they can be
    // left off.
    for (const ArgSpec& a : cmd.args)
        if (!a.positional() && a.is_required) s += " " + arg_display(a);
    for (const ArgSpec& a : cmd.args) {
        if (!a.positional() || a.is_hidden) continue;
        s += positional_shown_required(a) ? " <" : " [";
        s += a.value_name;
        s += positional_shown_required(a) ? ">" : "]";
    }
    if (cmd.is_group()) s += " <COMMAND>";
    return s;
}

std::string help_page(const CommandPath& path, bool with_help_command) {
    const CommandSpec& cmd = path.leaf();
    std::string out(cmd.about);
    out += "\n\nUsage: " + usage_line(path) + "\n";

    std::vector<Row> commands;
    for (const CommandSpec& sub : cmd.subcommands) commands.push_back({std::string(sub.name), std::string(sub.about)});
    if (cmd.is_group() && with_help_command) commands.push_back({"help", std::string(kHelpCommandAbout)});
    append_section(out, "Commands", commands);

    std::vector<Row> arguments;
    for (const ArgSpec& a : cmd.args)
        if (a.positional() && !a.is_hidden) {
            std::string left = a.is_required ? "<" + std::string(a.value_name) + ">"
                                             : "[" + std::string(a.value_name) + "]";
            arguments.push_back({left, arg_right(a)});
        }
    append_section(out, "Arguments", arguments);

    std::vector<Row> options;
    for (const ArgSpec& a : cmd.args)
        if (!a.positional() && !a.is_hidden) options.push_back({option_left(a), arg_right(a)});
    // Inherited options come after the command's own, the same order as in the completion nodes.
    for (const ArgSpec* a : inherited_globals(path))
        if (!a->is_hidden) options.push_back({option_left(*a), arg_right(*a)});
    // Added by hand in the format of option_left, so the row aligns with the others.
    options.push_back({"-h, --help", "Print help"});
    if (cmd.has_version) options.push_back({"-V, --version", "Print version"});
    append_section(out, "Options", options);
    return out;
}

}  // namespace kelvra::cli
