#pragma once
// Making outside text (hub answers, user input) safe to show on a terminal.
#include <string>
#include <string_view>

namespace kelvra {

// The text with every control character (U+0000-U+001F, U+007F-U+009F) but the line
// feed, and every bidirectional embedding, override or isolate (U+202A-U+202E,
// U+2066-U+2069) or direction mark (U+200E, U+200F, U+061C), turned into one blank; all other characters stay, so the character count is
// kept. Bytes that are not UTF-8 become U+FFFD rather than reach the terminal raw.
std::string terminal_safe(std::string_view text);

// As terminal_safe, but those control characters are removed, leaving no gap: a filed
// message's carriage returns and tabs simply disappear.
std::string without_controls(std::string_view text);

// As terminal_safe, with line feeds blanked too: a value inside a one-line note or status line
// cannot start a second, forged line.
std::string terminal_safe_line(std::string_view text);

}  // namespace kelvra
