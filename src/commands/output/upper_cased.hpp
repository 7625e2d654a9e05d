#pragma once
// Upper-casing a hub word for a title ("halvo" in "HALVO flight 4711"), per code point.
#include <string>
#include <string_view>

namespace kelvra {

std::string upper_cased(std::string_view text);

}  // namespace kelvra
