#pragma once
// The WB tab: the flight's weight and balance, asked in the plan's unit once it names one.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "tui-kit/widgets.hpp"
#include "tui/slot.hpp"
#include "tui/ui_queue.hpp"

namespace kelvra {

struct AppState;
struct TabSpec;
struct TabContent;
class Effects;

class HubClient;

// The WB tab: its placeholder, or the loadsheet's sections.
std::vector<Line> wb_tab_lines(const AppState& state);

// "tui-wb": weight and balance, in `mass_unit` when given.
void spawn_wb_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                  RequestNo request, std::optional<std::string> mass_unit);

struct WeightAndBalance;

struct WbTab {
    Slot<WeightAndBalance> slot;
};

extern const TabSpec wb_tab;

}  // namespace kelvra
