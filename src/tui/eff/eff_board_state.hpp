#pragma once
// The board's EFF state: the readiness marks of the window's flights, and the package build
// waiting for its second press or running.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "tui/slot.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct EffReadyFlight;

// The one-flight readiness requests, each flight's own: the newest asked, and the one whose
// answer the flight's entry holds. That entry is fresher than any window answer asked before
// it; a window answer asked after every one of them supersedes them all.
class FlightReadyRequests {
public:
    RequestNo ask(const Uuid& flight) { return flights_[flight].newest = new_request_number(); }
    bool answers_newest(const Uuid& flight, RequestNo request) const {
        const auto found = flights_.find(flight);
        return request != 0 && found != flights_.end() && found->second.newest == request;
    }
    void landed(const Uuid& flight, RequestNo request) { flights_[flight].landed = request; }
    // The flights whose entry holds an answer asked after the window request `window`.
    std::vector<Uuid> fresher_than(RequestNo window) const;
    // The window answer to `window` landed: the flights asked of before it are done with.
    void window_landed(RequestNo window);
    void forget() { flights_.clear(); }

private:
    struct Asked {
        RequestNo newest = 0, landed = 0;
    };
    std::map<Uuid, Asked> flights_;
};

struct EffBoardState {
    std::optional<FlightTarget> pending_build;
    std::uint8_t briefing_choice = 2;
    bool package_building = false;
    Slot<std::map<Uuid, EffReadyFlight>> ready;
    bool ready_loading = false;
    FlightReadyRequests flight_requests;
    // The map and every request for it forgotten, no load running.
    void forget_readiness() {
        ready.clear();
        ready_loading = false;
        flight_requests.forget();
    }
};

}  // namespace kelvra
