#pragma once
// The ATC tab: the flight's ATC plan as its item table.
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
struct AtcFlightPlan;

// The rows of an item table: "Item 7", "Identification", value; values over 60 bytes wrap
// under the row.
struct ItemRow {
    const char* code;
    const char* label;
    std::optional<std::string> value;
};
std::vector<Line> field_rows(const std::vector<ItemRow>& rows);
std::vector<Line> atc_tab_lines(const AtcFlightPlan& plan);

// "tui-atc": the flight's ATC plan.
void spawn_atc_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                   RequestNo request);

struct AtcTab {
    Slot<AtcFlightPlan> slot;
};

extern const TabSpec atc_tab;

}  // namespace kelvra
