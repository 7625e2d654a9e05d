#pragma once
// The exception board's state: its flights, the selected flight's exceptions and evidence
// history, the panes' cursors, and the two-press acknowledgement.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tui/horizon.hpp"
#include "tui/slot.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct FlightExceptionSummary;
struct FlightExceptionRow;
struct EvidenceEvent;

struct ExceptionBoardState {
    bool open = false;
    Slot<std::vector<FlightExceptionSummary>> flights;
    std::int64_t flights_total = 0;
    Slot<std::vector<FlightExceptionRow>> detail;
    Slot<std::vector<EvidenceEvent>> history;
    std::size_t selected = 0, history_top = 0, history_cursor = 0, history_page = 0;
    bool detail_focused = false;
    bool history_view = false;
    bool show_all = false;
    Horizon horizon = Horizon::Next12h;
    bool ack_armed = false;
    std::optional<Uuid> ack_armed_flight;
    std::optional<std::string> status;
};

}  // namespace kelvra
