/*
 * Builds roff pages from the command table and writes them to a folder. manual_pages walks the
 * table through collect, which renders each command with manual_page and names its file after the
 * command path. Table text passes through roff on its way into a page, while the macros and font
 * switches around it are added raw, so text must be escaped exactly once. write_manual_pages makes
 * the folder first and then writes the pages one by one.
 */
#include "cli/manual_page.hpp"

#include <cstdio>
#include <system_error>

#include "core/error_chain.hpp"
#include "core/file_writer.hpp"
#include "text-fmt/join_texts.hpp"

namespace kelvra::cli {
namespace {

// Decodes one UTF-8 sequence at `i`; returns the code point (U+FFFD for a broken one).
char32_t next_code_point(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow. E2 80 94 gives extra = 2 and cp = 2;
    // the loop then makes 0x80 and finally 0x2014, the em dash.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : extra == 1 ? c & 0x1Fu : c;
    // A continuation byte with no lead before it. It is stepped over alone, so the caller's loop
    // moves on.
    if (c >= 0x80 && extra == 0) {
        ++i;
        return 0xFFFD;
    }
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
        // The byte that breaks the sequence isn't consumed: `i` stays on it, and the next call
        // decodes it as a start of its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
    }
    return cp;
}

// Text as roff reads it: backslashes and hyphens escaped, non-ASCII as named glyphs, and a
// leading control character neutralised.
std::string roff(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = next_code_point(text, i);
        switch (cp) {
        case '\\': out += "\\e"; break;
        case '-': out += "\\-"; break;
        case '\'': out += "\\(aq"; break;
        case '`': out += "\\(ga"; break;
        // A line break in the text would let its next line begin with a control character. As a
        // space it keeps the result on one line, so checking the first character below is enough.
        case '\n': out += ' '; break;
        case 0x2014: out += "\\(em"; break;
        case 0x2013: out += "\\(en"; break;
        case 0x2026: out += "\\&...\\&"; break;
        default:
            if (cp < 0x80) {
                out += static_cast<char>(cp);
            } else {
                char buf[16];
                // At least four hex digits, padded with zeros: U+00E9 becomes \[u00E9]. The
                // longest form has six digits and fits the buffer.
                std::snprintf(buf, sizeof buf, "\\[u%04X]", static_cast<unsigned>(cp));
                out += buf;
            }
        }
    }
    // \& prints nothing but takes the first place on the line, so roff doesn't read a leading dot
    // as a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// The same ten codes end every command; scripts branch on them.
constexpr const char* kExitStatus =
    ".SH EXIT STATUS\n"
    ".TP\n0\nSuccess.\n"
    ".TP\n1\nAny other error.\n"
    ".TP\n2\nUsage: the command line was not understood, or the hub refused a request as malformed (400).\n"
    ".TP\n3\nUnauthorized: no API key or admin secret, or the hub refused it.\n"
    ".TP\n4\nNot found: the hub does not know the flight or object asked for.\n"
    ".TP\n5\nUnreachable: the hub could not be reached, or it did not answer in time.\n"
    ".TP\n6\nHub too old: the hub lacks an endpoint this program needs.\n"
    ".TP\n7\nUnavailable: the hub is overloaded or failing (429, 5xx).\n"
    ".TP\n8\nEvidence invalid: the evidence chain or its anchors did not verify.\n"
    ".TP\n9\nNot ready: the flight is not ready for its EFF package.\n";

// Escapes the text itself, so callers pass it raw; escaping it before would show the backslashes
// on the page.
std::string bold(std::string_view text) { return "\\fB" + roff(text) + "\\fR"; }

// The short form for the SYNOPSIS line, such as -o|--out=DIR; option_title writes the same parts
// with a comma for the OPTIONS list.
std::string option_synopsis(const ArgSpec& a) {
    std::string s = a.short_name != 0 ? bold(std::string("-") + a.short_name) + "|" : "";
    s += bold("--" + std::string(a.long_name));
    if (a.takes_value()) s += "=\\fI" + roff(a.value_name) + "\\fR";
    return s;
}

std::string option_title(const ArgSpec& a) {
    std::string s = a.short_name != 0 ? bold(std::string("-") + a.short_name) + ", " : "";
    s += bold("--" + std::string(a.long_name));
    if (a.takes_value()) s += "=\\fI" + roff(a.value_name) + "\\fR";
    return s;
}

// Puts the choices on an output line of their own with .br. With no help text the break is left
// out, and with neither the result is empty, which callers test before adding a line.
std::string help_with_extras(const ArgSpec& a) {
    std::string s = roff(a.help);
    auto add = [&](const std::string& extra) {
        if (!s.empty()) s += "\n.br\n";
        s += extra;
    };
    if (!a.choices.empty()) add("[possible values: " + join_texts(a.choices, ", ", roff) + "]");
    return s;
}

// Recurses before it appends, so a parent's page follows those of its whole subtree.
void collect(const CommandPath& path, std::vector<ManualPageFile>& out) {
    for (const CommandSpec& sub : path.leaf().subcommands) collect(path.child(sub), out);
    out.push_back({manual_page_name(path) + ".1", manual_page(path)});
}

}  // namespace

std::string manual_page_name(const CommandPath& path) { return path.display('-'); }

std::string manual_page(const CommandPath& path) {
    const CommandSpec& cmd = path.leaf();
    // The version comes from the top level, also on the page of a subcommand.
    const CommandSpec& top = *path.chain.front();
    const std::string name = manual_page_name(path);
    std::vector<const ArgSpec*> options;
    std::vector<const ArgSpec*> positionals;
    for (const ArgSpec& a : cmd.args) {
        if (a.is_hidden) continue;
        (a.positional() ? positionals : options).push_back(&a);
    }
    // Global options of the commands above are accepted here too, so they are listed after the
    // command's own.
    for (const ArgSpec* g : inherited_globals(path))
        if (!g->is_hidden) options.push_back(g);

    std::string s;
    s += ".TH " + roff(name) + " 1 \"" + roff(name) + " " + roff(top.version) + "\"\n";
    s += ".SH NAME\n" + roff(name) + " \\- " + roff(cmd.about) + "\n";
    s += ".SH SYNOPSIS\n\\fB" + roff(path.display()) + "\\fR";
    for (const ArgSpec* a : options)
        s += a->is_required ? " " + option_synopsis(*a) : " [" + option_synopsis(*a) + "]";
    // Help and version are handled by the parser itself and aren't in the argument table, so they
    // are written by hand here and again under OPTIONS.
    s += " [" + bold("-h") + "|" + bold("--help") + "]";
    if (cmd.has_version) s += " [" + bold("-V") + "|" + bold("--version") + "]";
    for (const ArgSpec* p : positionals)
        s += p->is_required ? " <\\fI" + roff(p->value_name) + "\\fR>" : " [\\fI" + roff(p->value_name) + "\\fR]";
    if (cmd.is_group()) s += " <\\fIsubcommands\\fR>";
    s += "\n.SH DESCRIPTION\n" + roff(cmd.about) + "\n";
    s += ".SH OPTIONS\n";
    for (const ArgSpec* a : options) {
        // .TP takes the next line as the tag and what follows as its indented body, so the title
        // must stay on one line.
        s += ".TP\n" + option_title(*a) + "\n";
        std::string help = help_with_extras(*a);
        if (!help.empty()) s += help + "\n";
    }
    s += ".TP\n" + bold("-h") + ", " + bold("--help") + "\nPrint help\n";
    if (cmd.has_version) s += ".TP\n" + bold("-V") + ", " + bold("--version") + "\nPrint version\n";
    for (const ArgSpec* p : positionals) {
        s += ".TP\n" + std::string(p->is_required ? "<" : "[") + "\\fI" + roff(p->value_name) + "\\fR" +
             (p->is_required ? ">" : "]") + "\n";
        std::string help = help_with_extras(*p);
        if (!help.empty()) s += help + "\n";
    }
    if (cmd.is_group()) {
        s += ".SH SUBCOMMANDS\n";
        for (const CommandSpec& sub : cmd.subcommands) {
            // Built from the same path as the file name in collect, so the reference matches the
            // subcommand's page.
            s += ".TP\n" + roff(manual_page_name(path.child(sub))) + "(1)\n";
            if (!sub.about.empty()) s += roff(sub.about) + "\n";
        }
    }
    s += kExitStatus;
    s += ".SH VERSION\nv" + roff(top.version) + "\n";
    return s;
}

std::vector<ManualPageFile> manual_pages(const CommandSpec& root, std::string_view program_name) {
    std::vector<ManualPageFile> out;
    collect(CommandPath{std::string(program_name), {&root}}, out);
    return out;
}

void write_manual_pages(const CommandSpec& root, std::string_view program_name, const std::filesystem::path& dir) {
    const std::string shown = dir.string();
    with_context("creating the folder " + shown, [&] {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // create_directories may be content with an existing file where the folder should be.
        if (!ec && !std::filesystem::is_directory(dir)) ec = std::make_error_code(std::errc::not_a_directory);
        // Both failures, the call's own and the wrong file type, leave through this one throw and
        // get the same context.
        if (ec) throw std::system_error(ec);
    });
    with_context("writing the manual pages to " + shown, [&] {
        // All pages are rendered before the first is written. A failed write ends the loop, and
        // the pages written before it stay.
        for (const ManualPageFile& page : manual_pages(root, program_name)) {
            try {
                write_file_replacing(dir / page.file_name, page.text);
            } catch (const std::system_error& e) {
                // Keeps the error code and adds the file name, which the context outside doesn't
                // know.
                throw std::system_error(e.code(), page.file_name);
            }
        }
    });
}

}  // namespace kelvra::cli
