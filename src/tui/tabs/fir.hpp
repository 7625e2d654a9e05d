#pragma once
// The FIR tab: the FIRs the OFP's route crosses and what overflying them costs.
#include <vector>
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

// The FIR tab: the FIRs crossed and what overflying them costs.
std::vector<Line> fir_tab_lines(const AppState& state);

extern const TabSpec fir_tab;

}  // namespace kelvra
