#pragma once
// The FIR tab: the FIRs the OFP's route crosses and what overflying them costs.
#include <vector>
#include "tui-kit/widgets.hpp"
#include "tui/slot.hpp"
#include "tui/ui_queue.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

struct AppState;
struct TabSpec;
struct TabContent;
class Effects;

// The FIR tab: the FIRs crossed and what overflying them costs.
std::vector<Line> fir_tab_lines(const AppState& state);

extern const TabSpec fir_tab;

}  // namespace kelvra
