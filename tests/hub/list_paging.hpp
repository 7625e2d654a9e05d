#pragma once
// A list answer the stand-in hub filters and pages as the hub does, instead of sending the
// fixture whole: rows by a time window and by equal members, then one page of them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvra::test_hub {

struct ListPaging {
    std::string member;                // the array of rows in the fixture body
    std::string window;                // row member the `from`/`to` bounds apply to; empty: none
    std::vector<std::string> filters;  // query keys matched (ignoring ASCII case) to row members
    // Query key -> row member: the query's value is a comma-separated list, and a row whose
    // member equals any one of its items (ignoring ASCII case) is kept.
    std::vector<std::pair<std::string, std::string>> any_of;
    // Row member holding the event cursor: the page is the first `limit` rows whose cursor is
    // above `since`, answered with `next_cursor` and `has_more` instead of `pagination`.
    std::string cursor;
    bool pages = true;  // false: every kept row, no `pagination`
};

struct PagedAnswer {
    int status = 200;
    std::string body;
};

// RFC 3339 to seconds since 1970; seconds and fraction may be left out, and a date alone
// ("2026-06-15", "2026-06-15Z") is its midnight UTC.
std::optional<std::int64_t> parse_instant(std::string_view text);

// `fixture` is the whole list; the answer holds the rows of the asked page and a `pagination`
// member. A malformed page, size or bound gets 400 with an error body.
PagedAnswer page_list(const std::string& fixture, const ListPaging& paging,
                      const std::vector<std::pair<std::string, std::string>>& query);

}  // namespace kelvra::test_hub
