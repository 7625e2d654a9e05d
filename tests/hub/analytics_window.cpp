#include "hub/analytics_window.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

namespace kelvra::test_hub {

namespace {

using ordered_json = nlohmann::ordered_json;

std::string utc_text(std::int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds at{std::chrono::seconds(seconds)};
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{at - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

PagedAnswer refuse(const std::string& message) { return {400, ordered_json{{"error", message}}.dump()}; }

}  // namespace

PagedAnswer analytics_for_window(const std::string& fixture,
                                 const std::vector<std::pair<std::string, std::string>>& query) {
    std::optional<std::int64_t> bounds[2];
    const char* names[2] = {"from", "to"};
    for (int i = 0; i < 2; ++i) {
        for (const auto& [name, value] : query)
            if (name == names[i]) bounds[i] = parse_instant(value);
        if (!bounds[i]) return refuse(std::string(names[i]) + " must be an RFC 3339 time");
    }
    ordered_json document = ordered_json::parse(fixture);
    const ordered_json& period = document.at("period");
    const auto data_from = parse_instant(period.at("from").get<std::string>());
    const auto data_to = parse_instant(period.at("to").get<std::string>());
    const bool inside = data_from && data_to && *bounds[0] <= *data_from && *data_to <= *bounds[1];
    for (auto& [name, value] : document.items())
        if (value.is_array() && !inside) value = ordered_json::array();
    document["period"] = ordered_json{{"from", utc_text(*bounds[0])}, {"to", utc_text(*bounds[1])}};
    return {200, document.dump(2) + "\n"};
}

}  // namespace kelvra::test_hub
