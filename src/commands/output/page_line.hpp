#pragma once
// The line under a paged table that says where in the pages it stands.
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvra {

// "  Page {page}/{total_pages} — {total} {what}\n" when there are two pages or more, else "".
std::string page_line(std::int64_t page, std::int64_t total_pages, std::int64_t total, std::string_view what);

}  // namespace kelvra
