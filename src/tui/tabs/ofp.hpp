#pragma once
// The OFP tab: the plan of the detail flight (from the hub, or from HALVO for a number the
// hub does not hold), its refresh and the popup of what a refresh changed.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "models/flight/ofp.hpp"
#include "tui/outcome.hpp"
#include "tui-kit/widgets.hpp"
#include "tui/slot.hpp"
#include "tui/ui_queue.hpp"

namespace kelvra {

struct AppState;
struct TabSpec;
struct TabContent;
class Effects;

class HubClient;

struct OfpSnapshotEntry {
    std::string_view label;
    std::optional<std::string> value;
};

// STD, STA, ETA, six fuel figures, ZFW, TOW, PAX, FL, route distance, SID and STAR, in this
// order; masses as "{whole} {unit}" in the plan's own unit.
using OfpSnapshot = std::array<OfpSnapshotEntry, 16>;

// The OFP tab's state: the plan of the detail flight and a refresh under way.
struct OfpTab {
    Slot<OperationalFlightPlan> slot;
    bool refreshing = false;
    std::optional<FlightTarget> refresh_for;             // whose refresh `refreshing` stands for
    std::shared_ptr<const OfpSnapshot> before_refresh;  // the figures shown before a refresh
};

OfpSnapshot ofp_snapshot(const OperationalFlightPlan& plan);

// "{label}: {old} → {new}" for every figure whose text changed, kAbsent for a side without one,
// in field order; empty when nothing changed.
std::vector<std::string> ofp_change_lines(const OfpSnapshot& before, const OperationalFlightPlan& after);


// The OFP tab's lines for the plan in the OFP slot.
std::vector<Line> ofp_tab_lines(const OperationalFlightPlan& plan);

// "tui-ofp": the plan from the hub, or from the source for a halvo number.
void spawn_ofp_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                   RequestNo request);
// "tui-refresh": asks the hub to read the plan again from its source.
void spawn_refresh_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target);

// Before an OFP for the detail flight is stored: when a refresh awaits it, the popup of what
// changed (or why the reload failed) and the refresh's end.
void finish_ofp_refresh(AppState& state, const Outcome<OperationalFlightPlan>& result);

// O: asks the hub to read the selected flight's plan again from its source.
void refresh_ofp(AppState& state);

// The plan loading; FIR and RTE read the same plan, so they are busy with it.
bool ofp_loading(const AppState& state);

extern const TabSpec ofp_tab;

}  // namespace kelvra
