#pragma once
// The event stream's side of the board: whether it is live, and the refresh its events asked for.
#include <memory>
#include <optional>
#include <vector>

#include "tui/slot.hpp"
#include "values/uuid.hpp"

namespace kelvra {

class WatcherLink;

struct PendingRefresh {
    bool flights = false, header = false, exceptions = false, eff = false;
    std::vector<Uuid> eff_flights;
};

struct StreamState {
    bool live = false;
    std::optional<MonoTime> refresh_deadline;
    PendingRefresh pending;
    std::shared_ptr<WatcherLink> watcher_link;
};

}  // namespace kelvra
