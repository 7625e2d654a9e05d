#pragma once
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

extern const TabSpec atc_tab;

}  // namespace kelvra
