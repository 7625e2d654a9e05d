#pragma once
// An analytics answer for the window a request asks for: the fixture's figures describe its own
// `period`, so they are answered only for a window that holds all of that period.
#include <string>
#include <utility>
#include <vector>

#include "hub/list_paging.hpp"

namespace kelvra::test_hub {

// `period` becomes the query's from/to (UTC, whole seconds); every list of rows is emptied
// when the fixture's period does not lie within them. A missing or malformed bound gets 400.
PagedAnswer analytics_for_window(const std::string& fixture,
                                 const std::vector<std::pair<std::string, std::string>>& query);

}  // namespace kelvra::test_hub
