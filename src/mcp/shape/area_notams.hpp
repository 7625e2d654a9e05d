#pragma once
// The area_notams result: live NOTAMs of airports or FIRs judged by their Q-code, how fresh
// each place's NOTAMs are, and the FIRs' SIGMETs or why there are none.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace kelvra {
struct Notams;
struct SigmetList;
}  // namespace kelvra

namespace kelvra::mcp {

// What became of the SIGMET request: not made (airports), its answer, or the tool error
// text of its failure.
struct SigmetsNotAsked {};
struct SigmetsFailed {
    std::string text;
};
using SigmetOutcome = std::variant<SigmetsNotAsked, const SigmetList*, SigmetsFailed>;

nlohmann::json shape_area_notams(const Notams& answer, const SigmetOutcome& sigmets,
                                 std::string_view min_severity, std::uint64_t limit);

}  // namespace kelvra::mcp
