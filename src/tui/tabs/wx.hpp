#pragma once
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

extern const TabSpec wx_tab;

}  // namespace kelvra
