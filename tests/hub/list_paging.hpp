#pragma once
// A list answer the stand-in hub filters and pages as the hub does, instead of sending the
// fixture whole: rows by a time window and by equal members, then one page of them.
#include <string>
#include <utility>
#include <vector>

namespace kelvra::test_hub {

struct ListPaging {
    std::string member;                // the array of rows in the fixture body
    std::string window;                // row member the `from`/`to` bounds apply to; empty: none
    std::vector<std::string> filters;  // query keys matched (ignoring ASCII case) to row members
};

struct PagedAnswer {
    int status = 200;
    std::string body;
};

// `fixture` is the whole list; the answer holds the rows of the asked page and a `pagination`
// member. A malformed page, size or bound gets 400 with an error body.
PagedAnswer page_list(const std::string& fixture, const ListPaging& paging,
                      const std::vector<std::pair<std::string, std::string>>& query);

}  // namespace kelvra::test_hub
