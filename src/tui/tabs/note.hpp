#pragma once
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

extern const TabSpec note_tab;

}  // namespace kelvra
