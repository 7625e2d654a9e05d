#pragma once
// The sample flight list with its times moved next to the clock, for boards that must show it.
#include <regex>
#include <string>

#include "values/utc_time.hpp"

namespace kelvra::test {

// The sample flights moved to the hours around now, so that the Next 12h board shows all six.
inline std::string flights_around_now(const std::string& list_json, const std::string& flight_number_change = {}) {
    static const std::regex time_member(R"re("(std|sta)": "[^"]*")re");
    std::string out;
    auto it = std::sregex_iterator(list_json.begin(), list_json.end(), time_member);
    std::size_t last = 0;
    int n = 0;
    const UtcTime now = UtcTime::now();
    for (; it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        out.append(list_json, last, static_cast<std::size_t>(m.position()) - last);
        const bool is_std = m[1] == "std";
        const UtcTime at = now.plus_seconds(-3600 + (is_std ? n : n - 1) * 3600 + (is_std ? 0 : 5400));
        if (is_std) ++n;
        out += "\"" + m[1].str() + "\": \"" + at.to_rfc3339() + "\"";
        last = static_cast<std::size_t>(m.position() + m.length());
    }
    out.append(list_json, last);
    if (!flight_number_change.empty()) out = std::regex_replace(out, std::regex("\"ZZ123\""), flight_number_change,
                                                                 std::regex_constants::format_first_only);
    return out;
}

}  // namespace kelvra::test
