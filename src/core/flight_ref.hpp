#pragma once
// A flight as the user names it: the hub's flight UUID or a halvo flight number.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "values/uuid.hpp"

namespace kelvra {

// A halvo flight number from 1 to 2147483647, held as its decimal text without
// leading zeros.
struct HalvoNumber {
    std::string digits;
    friend bool operator==(const HalvoNumber&, const HalvoNumber&) = default;
};

class FlightRef {
public:
    FlightRef(Uuid id) : value_(id) {}
    FlightRef(HalvoNumber number) : value_(std::move(number)) {}

    const Uuid* uuid() const { return std::get_if<Uuid>(&value_); }
    const HalvoNumber* halvo_number() const { return std::get_if<HalvoNumber>(&value_); }

    friend bool operator==(const FlightRef&, const FlightRef&) = default;

private:
    std::variant<Uuid, HalvoNumber> value_;
};

// Parses a flight argument (surrounding white space ignored). On failure returns
// nothing and, when `error` is given, stores the message meant for the user.
std::optional<FlightRef> parse_flight_ref(std::string_view text, std::string* error = nullptr);

// "flight 3f2a…" or "HALVO flight 4711", for messages.
std::string flight_ref_display(const FlightRef& ref);

// The bare reference: the lower-case hyphenated UUID or the number's digits.
std::string flight_ref_text(const FlightRef& ref);

}  // namespace kelvra
