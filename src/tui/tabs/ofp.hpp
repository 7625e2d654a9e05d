#pragma once
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

extern const TabSpec ofp_tab;

}  // namespace kelvra
