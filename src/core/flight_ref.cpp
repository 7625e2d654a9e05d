/*
 * Reads a flight argument as a UUID first and as a number second, and turns the result back into
 * text for messages or as a bare reference.
 */
#include "core/flight_ref.hpp"

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "text-fmt/truncation.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

std::optional<HalvoNumber> parse_halvo_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit value from overflowing on long input;
        // "2147483648" is refused at its last digit.
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    // Rebuilding the text from the value drops leading zeros, so "0042" and "42" compare equal.
    return HalvoNumber{std::to_string(value)};
}

}  // namespace

std::optional<FlightRef> parse_flight_ref(std::string_view text, std::string* error) {
    const std::string_view trimmed = utf8::trim(text);
    if (auto id = Uuid::parse(trimmed)) return FlightRef(*id);
    if (auto number = parse_halvo_number(trimmed)) return FlightRef(std::move(*number));
    if (error) {
        *error = fmt::format(
            "'{}' is neither a flight UUID nor a HALVO flight number (a positive whole number)",
            echo_value(trimmed));
    }
    return std::nullopt;
}

std::string flight_ref_display(const FlightRef& ref) {
    if (const Uuid* id = ref.uuid()) return "flight " + id->to_string();
    // A null uuid() means the variant holds the number, so the pointer is used without a test.
    return "HALVO flight " + ref.halvo_number()->digits;
}

std::string flight_ref_text(const FlightRef& ref) {
    if (const Uuid* id = ref.uuid()) return id->to_string();
    return ref.halvo_number()->digits;
}

}  // namespace kelvra
