#pragma once
// Stand-in for the flight reference of src/core until that library lands; removed then.
#include <compare>
#include <string>
#include <string_view>
#include <variant>

#include "values/uuid.hpp"

namespace kelvra {

struct HalvoNumber {
    std::string digits;  // decimal, no leading zeros
    friend bool operator==(const HalvoNumber&, const HalvoNumber&) = default;
};
struct FlightRef {
    std::variant<Uuid, HalvoNumber> value;
    friend bool operator==(const FlightRef&, const FlightRef&) = default;
};

// Returns the flight reference, or the message for the user.
std::variant<FlightRef, std::string> parse_flight_ref(std::string_view text);

}  // namespace kelvra
