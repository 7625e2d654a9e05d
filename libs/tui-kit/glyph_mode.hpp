#pragma once
// The passes over a finished frame: control characters blanked, and ASCII stand-ins for the
// drawing glyphs on terminals that cannot show them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tui-kit/cell_buffer.hpp"

namespace kelvra {

// Looks up an environment variable; none when it is not set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// True for ASCII glyph mode: KELVRA_ASCII alone decides when set ("1", "on", "yes", "true"
// in any ASCII case, blanks around ignored); else TERM "linux"; else the first non-empty of
// LC_ALL, LC_CTYPE, LANG without "utf-8"/"utf8". A value that is not UTF-8 counts as unset.
bool detect_ascii_mode(const EnvLookup& env);

// Every cell whose symbol holds a control character (below U+0020, U+007F to U+009F) or
// bytes that are not UTF-8 becomes a space. Run on every frame.
void blank_control_cells(Buffer& buf);

// Box-drawing lines and corners, arrows, bullets, marks, dashes and block elements become one
// ASCII character each; any other symbol stays.
void asciify_buffer(Buffer& buf);

}  // namespace kelvra
