#pragma once
// A NOTAM judged by its ICAO Q-code abbreviation alone ("Q", a two-letter subject, a
// two-letter condition, e.g. QMRLC): what kind of facility it concerns and how severe it is.
// Read by byte position, exact and case-sensitive; no state, no allocation, never fails.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvra::notam {

enum class Category : std::uint8_t {
    approach,
    movement_area,
    aerodrome,
    obstacle,
    procedure,
    airspace,
    route,
    warning,
    navigation,
    air_traffic_services,
    comms_surveillance,
    information,
    other,
};

// The category words in value order: the values of the category filter and the words of
// every output that names a category.
inline constexpr std::array<std::string_view, 13> kCategoryNames = {
    "approach",   "movement_area",        "aerodrome",          "obstacle",    "procedure",
    "airspace",   "route",                "warning",            "navigation",  "air_traffic_services",
    "comms_surveillance", "information",  "other",
};

std::string_view category_name(Category category);
// The category a word names exactly, or none.
std::optional<Category> category_from_name(std::string_view name);

enum class Severity : std::uint8_t { warn, critical };

// "warn" or "critical".
std::string_view severity_name(Severity severity);

// None without an abbreviation or when it is too short to read (fewer than 3 bytes).
std::optional<Category> notam_category(std::optional<std::string_view> abbreviation);
// Every rule; none when no rule matches or the abbreviation has fewer than 5 bytes.
std::optional<Severity> notam_severity(std::optional<std::string_view> abbreviation);
// The high-impact rule alone (what the board marks and sorts by).
std::optional<Severity> high_impact_severity(std::optional<std::string_view> abbreviation);

// AS, AU, CT or LS: the facility is out of service.
bool is_outage_condition(std::string_view condition);

// Whether the exact upper-case phrase "TEMPORARY FLIGHT RESTRICTION" occurs in the text.
bool mentions_tfr(std::string_view text);

}  // namespace kelvra::notam
