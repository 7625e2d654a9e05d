#pragma once
// The board's EFF state: the readiness marks of the window's flights, and the package build
// waiting for its second press or running.
#include <cstdint>
#include <map>
#include <optional>

#include "tui/slot.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct EffReadyFlight;

struct EffBoardState {
    std::optional<FlightTarget> pending_build;
    std::uint8_t briefing_choice = 2;
    bool package_building = false;
    Slot<std::map<Uuid, EffReadyFlight>> ready;
    bool ready_loading = false;
};

}  // namespace kelvra
