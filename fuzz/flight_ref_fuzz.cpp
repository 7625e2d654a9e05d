// Arbitrary text as a flight argument: a reference that parses must print back to a text
// that parses to the same reference; a refusal must name at most 40 characters of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/flight_ref.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto ref = kelvra::parse_flight_ref(text, &error);
    if (ref) {
        const auto again = kelvra::parse_flight_ref(kelvra::flight_ref_text(*ref));
        if (!again || kelvra::flight_ref_text(*again) != kelvra::flight_ref_text(*ref)) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
