#pragma once
// The EVT tab: the plan's status changes, newest first.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "models/flight/canonical_flight.hpp"
#include "models/ops/notes.hpp"
#include "tui-kit/widgets.hpp"
#include "tui/slot.hpp"
#include "tui/ui_queue.hpp"

namespace kelvra {

struct AppState;
struct TabSpec;
struct TabContent;
class Effects;

class HubClient;

// The colour of a status change by its kind, compared exactly.
Style event_kind_style(std::string_view event);

// The EVT tab's fixed column header, only while entries are listed.
std::optional<Line> events_tab_header(const AppState& state);
std::vector<Line> events_tab_lines(const AppState& state);

// "tui-events": up to 100 plan status changes; one that cannot be read is a line in its place.
void spawn_events_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                      RequestNo request);

// A row of the tab: a status change, or the line that stands where one could not be read.
struct UnreadChangeLine {
    std::string text;
};
using EvtRow = std::variant<StatusChangeEntry, UnreadChangeLine>;

// The hub's list as rows, in its order.
std::vector<EvtRow> evt_rows(const StatusChangeList& list);

struct EvtTab {
    Slot<std::vector<EvtRow>> slot;
};

extern const TabSpec evt_tab;

}  // namespace kelvra
