#include "tui-kit/glyph_mode.hpp"

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

std::optional<std::string> glyph_env(const EnvLookup& env, std::string_view name) {
    auto value = env(name);
    if (value && !utf8::is_valid(*value)) return std::nullopt;
    return value;
}

std::string glyph_lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

char ascii_stand_in(char32_t c) {
    switch (c) {
        case U'─': case U'━': case U'═': case U'–': case U'—': return '-';
        case U'│': case U'┃': case U'║': return '|';
        case U'╭': case U'╮': case U'╯': case U'╰': case U'┌': case U'┐': case U'└': case U'┘':
        case U'├': case U'┤': case U'┬': case U'┴': case U'┼': case U'✓': return '+';
        case U'⚠': return '!';
        case U'✗': case U'×': return 'x';
        case U'→': case U'▶': return '>';
        case U'←': return '<';
        case U'↑': case U'▲': return '^';
        case U'↓': case U'▼': return 'v';
        case U'●': case U'•': return '*';
        case U'·': case U'…': return '.';
        case U'∝': return '~';
        default: break;
    }
    // The full block, U+2588, lies between the two ranges of partial blocks, so bars of any fill
    // level turn into '#'.
    if (c == U'█' || (c >= U'▁' && c <= U'▇') || (c >= U'▉' && c <= U'▏')) return '#';
    return 0;
}

}  // namespace

bool detect_ascii_mode(const EnvLookup& env) {
    // Any valid value ends the search here, so "0" or an empty string gives false even when TERM
    // is "linux".
    if (const auto forced = glyph_env(env, "KELVRA_ASCII")) {
        const std::string value = glyph_lower_ascii(utf8::trim(*forced));
        return value == "1" || value == "on" || value == "yes" || value == "true";
    }
    if (glyph_env(env, "TERM") == std::optional<std::string>("linux")) return true;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        // Only the first non-empty variable counts: LC_ALL "C" gives true although LANG may name
        // UTF-8. With none of them set, the answer is false.
        const auto value = glyph_env(env, name);
        if (!value || value->empty()) continue;
        const std::string lowered = glyph_lower_ascii(*value);
        return lowered.find("utf-8") == std::string::npos && lowered.find("utf8") == std::string::npos;
    }
    return false;
}

void blank_control_cells(Buffer& buf) {
    for (Cell& cell : buf.cells()) {
        const std::string& s = cell.symbol;
        // Validity is tested first, so the scan for control characters runs only over well-formed
        // text.
        bool blank = !s.empty() && !utf8::is_valid(s);
        for (std::size_t pos = 0; !blank && pos < s.size();) blank = utf8::is_control(utf8::next(s, pos));
        if (blank) cell.symbol.assign(1, ' ');
    }
}

void asciify_buffer(Buffer& buf) {
    for (Cell& cell : buf.cells()) {
        const std::string& s = cell.symbol;
        if (s.size() < 2 || s.size() > 3) continue;  // every glyph of the table is two or three bytes
        std::size_t pos = 0;
        const char32_t c = utf8::next(s, pos);
        if (pos != s.size()) continue;  // more than one character: a glyph with a mark stays
        if (const char a = ascii_stand_in(c)) cell.symbol.assign(1, a);
    }
}

}  // namespace kelvra
