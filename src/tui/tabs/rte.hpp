#pragma once
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

extern const TabSpec rte_tab;

}  // namespace kelvra
