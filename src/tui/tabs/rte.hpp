#pragma once
// The RTE tab: the OFP's waypoints, and the route map in the web application.
#include "tui-kit/widgets.hpp"
#include "tui/slot.hpp"
#include "tui/ui_queue.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

struct AppState;
struct TabSpec;
struct TabContent;
class Effects;

// The RTE tab: the waypoint table under its fixed column header.
TabContent rte_tab_content(const AppState& state);

// M on the RTE tab: the web application's route map of the selected flight.
void open_route_map(AppState& state);

extern const TabSpec rte_tab;

}  // namespace kelvra
