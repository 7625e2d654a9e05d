#pragma once
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

extern const TabSpec fir_tab;

}  // namespace kelvra
