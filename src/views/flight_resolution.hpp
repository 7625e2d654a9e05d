#pragma once
// From a flight as the user names it to the hub's flight: the one look-up every face runs
// before a per-flight request. What it found is data; each face words its own notes.
#include <optional>
#include <string>

#include "client/hub_client.hpp"
#include "core/flight_ref.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct FlightResolution {
    FlightRef asked;
    // The hub's flight, for a replaced plan the current plan's; none when the hub does not
    // hold the HALVO number asked.
    std::optional<Uuid> hub_id;
    // The HALVO number of the plan `hub_id` names, as the hub wrote it (not terminal-safe);
    // none unless the hub was asked.
    std::optional<std::string> current_number;
    // The plan asked for was replaced by a recalculation.
    bool replaced = false;

    // The digits of the HALVO number asked; none for a UUID.
    const std::string* number_asked() const;
};

// A UUID as it is (no request); a HALVO number through the hub's look-up, once.
FlightResolution resolve_flight(const HubClient& client, const FlightRef& ref);

// A flight whose standing the caller already knows, without a request: held by the hub
// under `id`, or a HALVO number the hub does not hold.
FlightResolution hub_flight(const Uuid& id);
FlightResolution off_hub_flight(HalvoNumber number);

}  // namespace kelvra
