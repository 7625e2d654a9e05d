/*
 * Fits hub text to the terminal, either folded to one line or with its line breaks kept.
 */
#include "commands/output/hub_text.hpp"

#include "core/terminal_safe.hpp"
#include "text-fmt/whitespace.hpp"

namespace kelvra {

std::string hub_line(std::string_view text) { return terminal_safe(collapse_ws(text)); }

std::string as_received(std::string_view text) { return terminal_safe(text); }

std::string line_or_absent(const std::optional<std::string>& text) {
    // Emptiness is tested after trimming, so "  " gives kAbsent just as nullopt does.
    std::string line = text ? hub_line(*text) : std::string();
    return line.empty() ? std::string(kAbsent) : line;
}

}  // namespace kelvra
