#pragma once
// The WB tab: the flight's weight and balance, asked in the plan's unit once it names one.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "tui/tabs/tab_table.hpp"

namespace kelvra {

class HubClient;

// The WB tab: its placeholder, or the loadsheet's sections.
std::vector<Line> wb_tab_lines(const AppState& state);

// "tui-wb": weight and balance, in `mass_unit` when given.
void spawn_wb_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                  std::optional<std::string> mass_unit);

extern const TabSpec wb_tab;

}  // namespace kelvra
