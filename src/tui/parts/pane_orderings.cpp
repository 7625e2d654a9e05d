/*
 * Orders the exception types and NOTAM rows of the panes, and words a time as day and minute. Both
 * orders come from a rank and are offered as an insertion sort and as std::stable_sort; the two
 * agree because both are stable and use the same ranks. The NOTAM rank in turn relies on the time
 * status of the NOTAM against the flight.
 */
#include "tui/parts/pane_orderings.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "notam-triage/classification.hpp"

namespace kelvra {

// The rank is the position in the table: "fuel_delta" gets 3, and an unknown name gets 5, the end
// position, so it sorts after the known ones.
std::pair<int, std::string> exception_type_rank(std::string_view name) {
    static constexpr std::array<std::string_view, 5> kKnown = {"unreleased", "recalculated", "atc_rejected",
                                                               "fuel_delta", "notam_new"};
    const auto found = std::find(kKnown.begin(), kKnown.end(), name);
    return {static_cast<int>(found - kKnown.begin()), std::string(name)};
}

bool exception_type_less(std::string_view a, std::string_view b) {
    const int ra = exception_type_rank(a).first;
    const int rb = exception_type_rank(b).first;
    if (ra != rb) return ra < rb;
    return a < b;  // std::string_view compares bytes as unsigned char: byte order
}

namespace {

// Insertion sort: stable, for the short lists the panes mostly have.
template <class T, class Less>
void parts_insertion_sort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        std::size_t j = i;
        // The strict `less` stops at an equal item, which keeps equal items in their order. The
        // item was copied out first because the shifting overwrites its place.
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

}  // namespace

void insert_sort_exceptions(std::vector<std::string_view>& names) { parts_insertion_sort(names, exception_type_less); }

void sort_exceptions(std::vector<std::string_view>& names) {
    std::stable_sort(names.begin(), names.end(), exception_type_less);
}

// A NOTAM at the departure is tested at the STD alone, one at the destination at the arrival
// alone, others against the whole flight. With STD 10:00 and arrival 12:00, a NOTAM valid until
// 11:00 is Outside at the destination but not at a place in between.
NotamTimeStatus notam_time_status(const Notam& notam, const LiveNotamContext& context) {
    if (!context.std_time || !context.arrival) return NotamTimeStatus::Unknown;
    UtcTime start = *context.std_time;
    UtcTime end = *context.arrival;
    if (notam.location && notam.location == context.departure) end = start;
    else if (notam.location && notam.location == context.destination) start = end;
    // A missing bound is open, and a bound that exactly meets the flight's time still counts as
    // inside.
    if ((notam.valid_from && *notam.valid_from > end) || (notam.valid_to && *notam.valid_to < start))
        return NotamTimeStatus::Outside;
    // The schedule is not evaluated here, only its presence is reported.
    return notam.schedule && !notam.schedule->empty() ? NotamTimeStatus::Scheduled : NotamTimeStatus::Active;
}

LiveNotamRank live_notam_rank(const LiveNotamContext& context, const Notam& notam) {
    LiveNotamRank rank;
    if (context.airport_source) {
        if (notam.location && notam.location == context.destination) rank.location = 0;
        else if (notam.location && notam.location == context.departure) rank.location = 1;
        else rank.location = 2;
    }
    // Unknown counts as not outside, so missing flight times push no row down.
    rank.outside = notam_time_status(notam, context) == NotamTimeStatus::Outside ? 1 : 0;
    std::optional<std::string_view> q_code;
    if (notam.q_code) q_code = *notam.q_code;
    rank.low_impact = notam::high_impact_severity(q_code) ? 0 : 1;
    return rank;
}

void insert_sort_notam_rows(std::vector<const Notam*>& rows, const LiveNotamContext& context) {
    parts_insertion_sort(rows, [&](const Notam* a, const Notam* b) {
        return live_notam_rank(context, *a) < live_notam_rank(context, *b);
    });
}

void sort_notam_rows(std::vector<const Notam*>& rows, const LiveNotamContext& context) {
    // Keys once per row, not once per comparison.
    std::vector<std::pair<LiveNotamRank, const Notam*>> keyed;
    keyed.reserve(rows.size());
    for (const Notam* row : rows) keyed.emplace_back(live_notam_rank(context, *row), row);
    // Only the ranks are compared: comparing whole pairs would order equal ranks by pointer
    // address and lose the incoming order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].second;
}

std::string day_time_text(const std::optional<UtcTime>& time, std::string_view fallback) {
    if (!time) return std::string(fallback);
    const std::int64_t seconds = time->unix_seconds();
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 need a step back: -60 seconds gives day
    // 0 and rest -60, corrected to day -1 and rest 86340, shown as "31 23:59Z".
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    std::int64_t y = 0;
    int m = 0, d = 0;
    civil_from_days(days, y, m, d);
    return fmt::format("{:02} {:02}:{:02}Z", d, rest / 3600, rest % 3600 / 60);
}

}  // namespace kelvra
