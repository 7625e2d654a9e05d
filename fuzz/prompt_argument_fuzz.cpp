// Arbitrary client text as a prompt argument: the hours and flight parsers always answer with
// a value or a message, never throw, and ask the lookup at most twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "mcp/prompts/prompt_table.hpp"

namespace {

// Answers one departure for even-length numbers and none otherwise, so both paths run.
class CountingLookup : public kelvra::mcp::FlightLookup {
public:
    mutable int calls = 0;
    std::vector<kelvra::mcp::FlightMatch> flights_by_number(std::string_view number, const kelvra::UtcTime& from,
                                                            const kelvra::UtcTime&) const override {
        ++calls;
        if (number.size() % 2) return {};
        return {{"4711", from.plus_seconds(3600)}};
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kelvra::UtcTime now = kelvra::UtcTime::from_unix(1789395645);
    CountingLookup lookup;
    const auto hours = kelvra::mcp::parse_hours_argument(text, lookup, now);
    if (hours.text.empty() || lookup.calls != 0) std::abort();
    const auto flight = kelvra::mcp::parse_prompt_flight(text, lookup, now);
    if (flight.text.empty() || lookup.calls > 2) std::abort();
    if (!hours.failed) kelvra::mcp::render_shift_handover({hours.text}, now);
    return 0;
}
