#pragma once
// How far ahead the board and the exception board look.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvra {

enum class Horizon : std::uint8_t { Next6h, Next12h, Today, All };
// "next6h", "next12h", "today", "all".
std::string_view horizon_name(Horizon h);
std::optional<Horizon> horizon_from_name(std::string_view name);
// "Next 6h", "Next 12h", "Today", "All".
std::string_view horizon_label(Horizon h);

}  // namespace kelvra
