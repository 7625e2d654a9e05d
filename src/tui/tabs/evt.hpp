#pragma once
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

extern const TabSpec evt_tab;

}  // namespace kelvra
