/*
 * Turns typed text into a flight reference, trying a UUID first and then a positive number, and
 * otherwise returns an error message.
 */
#include "cli/interim_core.hpp"

namespace kelvra {
namespace {
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

std::variant<FlightRef, std::string> parse_flight_ref(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    if (auto u = Uuid::parse(text)) return FlightRef{*u};
    bool digits = !text.empty();
    for (char c : text)
        if (c < '0' || c > '9') digits = false;
    if (digits) {
        std::string_view d = text;
        while (d.size() > 1 && d.front() == '0') d.remove_prefix(1);
        // Without leading zeros, numbers of equal length compare as text just as they do by value,
        // so no conversion can overflow. "007" becomes 7, and "000" shrinks to "0" and is refused.
        if (d != "0" && (d.size() < 10 || (d.size() == 10 && d <= "2147483647")))
            return FlightRef{HalvoNumber{std::string(d)}};
    }
    std::string shown;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) continue;
        shown += c;
    }
    if (shown.size() > 40) shown.resize(40);
    return "'" + shown + "' is neither a flight UUID nor a HALVO flight number (a positive whole number)";
}

}  // namespace kelvra
