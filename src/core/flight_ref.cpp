#include "core/flight_ref.hpp"

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

constexpr std::size_t kShownChars = 40;

std::optional<HalvoNumber> parse_halvo_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    return HalvoNumber{std::to_string(value)};
}

// The argument as the error message shows it: control characters left out, first
// 40 characters only.
std::string shown_argument(std::string_view text) {
    std::string out;
    std::size_t kept = 0;
    for (std::size_t pos = 0; pos < text.size() && kept < kShownChars;) {
        const char32_t c = utf8::next(text, pos);
        if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) continue;
        utf8::append(out, c);
        ++kept;
    }
    return out;
}

}  // namespace

std::optional<FlightRef> parse_flight_ref(std::string_view text, std::string* error) {
    const std::string_view trimmed = utf8::trim(text);
    if (auto id = Uuid::parse(trimmed)) return FlightRef(*id);
    if (auto number = parse_halvo_number(trimmed)) return FlightRef(std::move(*number));
    if (error) {
        *error = fmt::format(
            "'{}' is neither a flight UUID nor a HALVO flight number (a positive whole number)",
            shown_argument(trimmed));
    }
    return std::nullopt;
}

std::string flight_ref_display(const FlightRef& ref) {
    if (const Uuid* id = ref.uuid()) return "flight " + id->to_string();
    return "HALVO flight " + ref.halvo_number()->digits;
}

std::string flight_ref_text(const FlightRef& ref) {
    if (const Uuid* id = ref.uuid()) return id->to_string();
    return ref.halvo_number()->digits;
}

}  // namespace kelvra
