#pragma once
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

extern const TabSpec wb_tab;

}  // namespace kelvra
