#pragma once
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

extern const TabSpec ntm_tab;

}  // namespace kelvra
