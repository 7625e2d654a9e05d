/*
 * Decides the order of NOTAM rows for a flight and holds two small text helpers. Both sort
 * functions order rows by live_notam_rank, which in turn asks notam_time_status whether a NOTAM
 * misses the flight's time. The functions keep no state between calls.
 */
#include "tui/tabs/ntm_rows.hpp"

#include <algorithm>

#include "notam-triage/classification.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "tui/insertion_sort.hpp"

namespace kelvra {

NotamTimeStatus notam_time_status(const Notam& notam, const LiveNotamContext& context) {
    if (!context.std_time || !context.arrival) return NotamTimeStatus::Unknown;
    UtcTime start = *context.std_time;
    UtcTime end = *context.arrival;
    // The window shrinks to one instant at either end of the flight. When departure and
    // destination are the same airport, this branch wins and the STD counts.
    if (notam.location && notam.location == context.departure) end = start;
    else if (notam.location && notam.location == context.destination) start = end;
    // A missing bound is open. The comparisons are strict, so a NOTAM ending exactly at start
    // still counts.
    if ((notam.valid_from && *notam.valid_from > end) || (notam.valid_to && *notam.valid_to < start))
        return NotamTimeStatus::Outside;
    return notam.schedule && !notam.schedule->empty() ? NotamTimeStatus::Scheduled : NotamTimeStatus::Active;
}

LiveNotamRank live_notam_rank(const LiveNotamContext& context, const Notam& notam) {
    LiveNotamRank rank;
    if (context.airport_source) {
        if (notam.location && notam.location == context.destination) rank.location = 0;
        else if (notam.location && notam.location == context.departure) rank.location = 1;
        else rank.location = 2;
    }
    rank.outside = notam_time_status(notam, context) == NotamTimeStatus::Outside ? 1 : 0;
    std::optional<std::string_view> q_code;
    // The view points into the NOTAM's own string, so nothing is copied.
    if (notam.q_code) q_code = *notam.q_code;
    rank.low_impact = notam::high_impact_severity(q_code) ? 0 : 1;
    return rank;
}

void insert_sort_notam_rows(std::vector<const Notam*>& rows, const LiveNotamContext& context) {
    insertion_sort(rows, [&](const Notam* a, const Notam* b) {
        return live_notam_rank(context, *a) < live_notam_rank(context, *b);
    });
}

void sort_notam_rows(std::vector<const Notam*>& rows, const LiveNotamContext& context) {
    // Keys once per row, not once per comparison.
    std::vector<std::pair<LiveNotamRank, const Notam*>> keyed;
    keyed.reserve(rows.size());
    for (const Notam* row : rows) keyed.emplace_back(live_notam_rank(context, *row), row);
    // Only the rank is compared, so rows of equal rank keep their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].second;
}

std::string day_time_text(const std::optional<UtcTime>& time, std::string_view fallback) {
    return time ? format_utc_day_clock(*time) : std::string(fallback);
}

std::vector<std::string> parse_code_list(std::string_view text) {
    std::vector<std::string> codes;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator, end becomes text.size() and start then passes it, which
        // ends the loop. "ab, CD" yields "ab", an empty piece and "CD", giving AB and CD.
        const std::size_t end = std::min(text.find_first_of(", ", start), text.size());
        const std::string_view piece = utf8::trim(text.substr(start, end - start));
        if (!piece.empty()) {
            std::string code(piece);
            for (char& c : code)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(std::move(code));
        }
        start = end + 1;
    }
    return codes;
}

}  // namespace kelvra
