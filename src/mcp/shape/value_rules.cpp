/*
 * Maps optional C++ members to JSON with one rule, so that a missing value shows as an explicit
 * null and not as a missing key, and caps row counts.
 */
#include "mcp/shape/value_rules.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <cmath>

namespace kelvra::mcp {

using nlohmann::json;

// Compares in 64 bits, so a large limit is not truncated first. The result never exceeds size: 10
// rows under a limit of 25 give 10.
std::size_t rows_within(std::size_t size, std::uint64_t limit) {
    return static_cast<std::size_t>(std::min<std::uint64_t>(size, limit));
}

json text_or_null(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    return *text;
}

json number_or_null(const std::optional<double>& number) {
    // JSON has no notation for NaN or infinity.
    if (!number || !std::isfinite(*number)) return nullptr;
    return *number;
}

json integer_or_null(const std::optional<std::int64_t>& number) {
    if (!number) return nullptr;
    return *number;
}

json integer_or_null(const std::optional<std::int32_t>& number) {
    if (!number) return nullptr;
    return *number;
}

json integer_or_null(const std::optional<std::uint32_t>& number) {
    if (!number) return nullptr;
    return *number;
}

json uuid_or_null(const std::optional<Uuid>& id) {
    if (!id) return nullptr;
    return id->to_string();
}

json text_array(const std::vector<std::string>& texts) {
    json out = json::array();
    for (const auto& text : texts) out.push_back(text);
    return out;
}

}  // namespace kelvra::mcp
