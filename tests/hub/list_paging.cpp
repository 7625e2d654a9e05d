/*
 * Answers a list request from a fixture held as JSON text, in one pass: check the query, keep the
 * rows that match, then cut out the part asked for. page_list does the first two steps and builds
 * the numbered page itself, or hands the kept rows to cursor_page for event lists. Malformed
 * numbers and times become a 400 answer, not an exception. The other members of the fixture are
 * carried through, and ordered JSON keeps them in their original order.
 */
#include "hub/list_paging.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "hub/url_text.hpp"

namespace kelvra::test_hub {

namespace {

using ordered_json = nlohmann::ordered_json;

// A larger per_page is cut down to this, not refused: 500 is served, and reported back, as 200.
constexpr long long kMaxPerPage = 200;

// The first of several equal keys wins. Null means the key is absent, which callers tell apart
// from an empty value; the pointer is good only as long as the query it points into.
const std::string* query_value(const std::vector<std::pair<std::string, std::string>>& query,
                               std::string_view key) {
    for (const auto& [name, value] : query)
        if (name == key) return &value;
    return nullptr;
}

// Reads exactly count digits and checks the length itself, so callers may pass a position near or
// past the end. After a false return, out may hold a partial number.
bool read_digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

// A date alone is how dispatchers type a window.
std::optional<std::int64_t> parse_instant(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test has to come before text[4] and text[7] are read, and the short-circuit order
    // sees to that.
    if (!read_digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !read_digits(text, 5, 2, month) ||
        text[7] != '-' || !read_digits(text, 8, 2, day))
        return std::nullopt;
    const bool date_only = text.size() == 10 || (text.size() == 11 && (text[10] == 'Z' || text[10] == 'z'));
    if (!date_only && (text.size() < 16 || (text[10] != 'T' && text[10] != 't') || !read_digits(text, 11, 2, hour) ||
                       text[13] != ':' || !read_digits(text, 14, 2, minute)))
        return std::nullopt;
    // From here at marks the first unread character. For "2026-06-15T07:30+02:00" it goes from 16
    // to 22, the full length, and the result is 05:30 UTC.
    std::size_t at = date_only ? 10 : 16;
    if (at < text.size() && text[at] == ':') {
        if (!read_digits(text, at + 1, 2, second)) return std::nullopt;
        at += 3;
        // Digits of a fraction are checked but dropped, so 05:20:03.250Z equals 05:20:03Z. A point
        // with no digit after it is refused.
        if (at < text.size() && text[at] == '.') {
            ++at;
            std::size_t digits = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
            if (at == digits) return std::nullopt;
        }
    }
    int offset = 0;
    if (date_only && at == text.size()) {
        // no zone: midnight UTC
    } else if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int oh = 0, om = 0;
        if (!read_digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !read_digits(text, at + 4, 2, om))
            return std::nullopt;
        // A zone ahead of UTC gives a positive offset, which the return below subtracts: +02:00 is
        // 7200 seconds.
        offset = (oh * 60 + om) * 60 * (text[at] == '-' ? -1 : 1);
        at += 6;
    } else {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // Text left over after the zone is refused, and date.ok() catches days such as 30 February.
    // Second 60 is let through for leap seconds and counts as the first second of the next minute.
    if (at != text.size() || !date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    return sys_days(date).time_since_epoch().count() * 86400LL + hour * 3600LL + minute * 60LL + second - offset;
}

namespace {

// Only a missing parameter gets the fallback. An empty text, trailing characters, a number too
// large for the type and anything below 1 give nullopt, which callers turn into a 400.
std::optional<long long> parse_count(const std::string* text, long long fallback) {
    if (text == nullptr) return fallback;
    long long value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size() || value < 1) return std::nullopt;
    return value;
}

PagedAnswer refuse(const std::string& message) { return {400, ordered_json{{"error", message}}.dump()}; }

// Both bounds are inclusive. Once either is set, a row whose time is missing or unreadable is left
// out, while with no bound it stays.
bool row_in_window(const ordered_json& row, const std::string& member, std::optional<std::int64_t> from,
                   std::optional<std::int64_t> to) {
    if (!from && !to) return true;
    auto it = row.find(member);
    if (it == row.end() || !it->is_string()) return false;
    auto at = parse_instant(it->get<std::string>());
    return at && (!from || *at >= *from) && (!to || *at <= *to);
}

// Members that are not strings are compared by their JSON text, so a true in the row matches
// "TRUE" in the query.
bool row_matches(const ordered_json& row, const std::string& member, const std::string& wanted) {
    auto it = row.find(member);
    if (it == row.end()) return false;
    std::string value = it->is_string() ? it->get<std::string>() : it->dump();
    return equals_ignoring_case(value, wanted);
}

// Empty items are skipped: "a,,b" tries a and b, and a lone comma matches no row.
bool row_matches_any(const ordered_json& row, const std::string& member, const std::string& wanted) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = wanted.find(',', start);
        const std::string item = wanted.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty() && row_matches(row, member, item)) return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

// The rows after the cursor `since`, at most `limit` of them, as the events page does.
PagedAnswer cursor_page(ordered_json document, const ListPaging& paging, const ordered_json& kept,
                        const std::vector<std::pair<std::string, std::string>>& query) {
    long long since = 0;
    if (const std::string* text = query_value(query, "since")) {
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), since);
        if (ec != std::errc() || end != text->data() + text->size()) return refuse("since must be a whole number");
    }
    const auto limit = parse_count(query_value(query, "limit"), 100);
    if (!limit) return refuse("limit must be a whole number from 1");
    ordered_json rows = ordered_json::array();
    // Starts at since, so a poll that finds nothing new hands back the cursor it came with.
    long long next = since;
    bool more = false;
    // Relies on the rows standing in ascending cursor order, because next is taken from the last
    // row added. With rows 101, 102 and 103, since 0 and limit 2, the third row only sets more and
    // next stays 102.
    for (const auto& row : kept) {
        auto it = row.find(paging.cursor);
        if (it == row.end() || !it->is_number_integer() || it->get<long long>() <= since) continue;
        if (static_cast<long long>(rows.size()) == *limit) {
            more = true;
            break;
        }
        next = it->get<long long>();
        rows.push_back(row);
    }
    document[paging.member] = std::move(rows);
    document["next_cursor"] = next;
    document["has_more"] = more;
    return {200, document.dump(2) + "\n"};
}

}  // namespace

PagedAnswer page_list(const std::string& fixture, const ListPaging& paging,
                      const std::vector<std::pair<std::string, std::string>>& query) {
    // Checked before the kind of list is known, so a malformed page gets a 400 even where the
    // answer is not split into numbered pages.
    const auto page = parse_count(query_value(query, "page"), 1);
    if (!page) return refuse("page must be a whole number from 1");
    auto per_page = parse_count(query_value(query, "per_page"), 50);
    if (!per_page) return refuse("per_page must be a whole number from 1");
    per_page = std::min(*per_page, kMaxPerPage);

    std::optional<std::int64_t> bounds[2];
    const char* names[2] = {"from", "to"};
    // A list without a window member ignores from and to altogether, malformed ones included.
    for (int i = 0; i < 2 && !paging.window.empty(); ++i) {
        const std::string* text = query_value(query, names[i]);
        if (text == nullptr || text->empty()) continue;
        // The hub reads a bound with blanks around it.
        const auto first = text->find_first_not_of(' ');
        const auto last = text->find_last_not_of(' ');
        // A value of blanks alone ends up as nullopt and is refused, whereas an empty value was
        // skipped above as if not given.
        bounds[i] = first == std::string::npos ? std::nullopt : parse_instant(text->substr(first, last - first + 1));
        if (!bounds[i]) return refuse(std::string(names[i]) + " is not an RFC 3339 time");
    }

    ordered_json document = ordered_json::parse(fixture);
    ordered_json kept = ordered_json::array();
    for (const auto& row : document.at(paging.member)) {
        if (!paging.window.empty() && !row_in_window(row, paging.window, bounds[0], bounds[1])) continue;
        // A key that is absent or empty does not narrow the list; those given must all match.
        bool match = std::all_of(paging.filters.begin(), paging.filters.end(), [&](const std::string& key) {
            const std::string* wanted = query_value(query, key);
            return wanted == nullptr || wanted->empty() || row_matches(row, key, *wanted);
        });
        match = match && std::all_of(paging.any_of.begin(), paging.any_of.end(), [&](const auto& pair) {
            const std::string* wanted = query_value(query, pair.first);
            return wanted == nullptr || wanted->empty() || row_matches_any(row, pair.second, *wanted);
        });
        if (match) kept.push_back(row);
    }
    // The rows in kept are copies, so the document can be moved away and its own array replaced.
    if (!paging.cursor.empty()) return cursor_page(std::move(document), paging, kept, query);
    if (!paging.pages) {
        document[paging.member] = std::move(kept);
        return {200, document.dump(2) + "\n"};
    }

    const long long total = static_cast<long long>(kept.size());
    ordered_json rows = ordered_json::array();
    if (*page - 1 <= total) {  // a page far past the end must not overflow the offset
        // With 103 rows and 50 per page, page 3 starts at index 100 and holds three rows. A page
        // past the end gets an empty array with status 200.
        const long long first = (*page - 1) * *per_page;
        for (long long i = first; i < total && i < first + *per_page; ++i)
            rows.push_back(kept[static_cast<std::size_t>(i)]);
    }
    document[paging.member] = std::move(rows);
    // total counts the rows left after filtering. The division rounds up: 103 rows give (103 + 49)
    // / 50 = 3 pages, and no rows give 0.
    document["pagination"] = ordered_json{{"page", *page},
                                          {"per_page", *per_page},
                                          {"total", total},
                                          {"total_pages", (total + *per_page - 1) / *per_page}};
    return {200, document.dump(2) + "\n"};
}

}  // namespace kelvra::test_hub
