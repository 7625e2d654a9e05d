/*
 * Answers an analytics request by rewriting a fixture for the window in the query. Each bound is
 * read by parse_instant() as seconds, compared with the fixture's own period and written back
 * through utc_text(). Rows are not filtered one by one: the top-level arrays are kept or emptied
 * as a whole, and other members stay as they are.
 */
#include "hub/analytics_window.hpp"

#include <algorithm>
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
    // floor rounds down even before 1970, so the time of day left over is never negative: -1
    // second gives 1969-12-31T23:59:59Z.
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

}  // namespace

PagedAnswer analytics_for_window(const std::string& fixture,
                                 const std::vector<std::pair<std::string, std::string>>& query) {
    ordered_json document = ordered_json::parse(fixture);
    const ordered_json& period = document.at("period");
    const auto data_from = parse_instant(period.at("from").get<std::string>());
    const auto data_to = parse_instant(period.at("to").get<std::string>());
    // Starts as a copy, so a bound the query leaves out keeps the fixture's value.
    ordered_json asked = period;
    bool overlaps = true;
    for (const char* name : {"from", "to"}) {
        const auto it = std::find_if(query.begin(), query.end(), [&](const auto& pair) { return pair.first == name; });
        if (it == query.end()) continue;
        const auto bound = parse_instant(it->second);
        // A bound the stand-in cannot read is echoed and bounds nothing.
        asked[name] = bound ? utc_text(*bound) : it->second;
        if (!bound || !data_from || !data_to) continue;
        // Both ends are inclusive: a window starting exactly at the period's end still overlaps
        // it.
        overlaps = overlaps && (std::string_view(name) == "from" ? *bound <= *data_to : *data_from <= *bound);
    }
    for (auto& [name, value] : document.items())
        if (value.is_array() && !overlaps) value = ordered_json::array();
    document["period"] = std::move(asked);
    return {200, document.dump(2) + "\n"};
}

}  // namespace kelvra::test_hub
