#pragma once
// An analytics answer for the window a request asks for: the fixture's figures describe its own
// `period`, so a window that misses that period gets no rows.
#include <string>
#include <utility>
#include <vector>

#include "hub/list_paging.hpp"

namespace kelvra::test_hub {

// `period` becomes the query's from/to (UTC, whole seconds); every list of rows is emptied
// when the window and the fixture's period do not overlap.
PagedAnswer analytics_for_window(const std::string& fixture,
                                 const std::vector<std::pair<std::string, std::string>>& query);

}  // namespace kelvra::test_hub
