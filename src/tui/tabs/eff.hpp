#pragma once
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

extern const TabSpec eff_tab;

}  // namespace kelvra
