#pragma once
// White space in texts from the hub and the user.
#include <string>
#include <string_view>

namespace kelvra {

// The words of `text` joined by single spaces; every white-space and control
// character separates words.
std::string collapse_ws(std::string_view text);

}  // namespace kelvra
