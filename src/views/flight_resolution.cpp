/*
 * Turns the flight a user named into a FlightResolution, asking the hub when the name is a HALVO
 * number. The two helpers build the same result from what the caller already knows.
 */
#include "views/flight_resolution.hpp"

#include "client/endpoints/source_flight_endpoints.hpp"

namespace kelvra {

const std::string* FlightResolution::number_asked() const {
    const HalvoNumber* number = asked.halvo_number();
    return number ? &number->digits : nullptr;
}

FlightResolution resolve_flight(const HubClient& client, const FlightRef& ref) {
    if (const Uuid* id = ref.uuid()) return hub_flight(*id);
    // Starts out as "not held" and is returned that way when the look-up finds nothing, so callers
    // test hub_id, not an exception.
    FlightResolution resolution{ref, std::nullopt, std::nullopt, false};
    // The number can be dereferenced because UUID references have already returned above.
    auto found = get_source_flight(client, ref.halvo_number()->digits);
    if (!found) return resolution;
    resolution.hub_id = found->id;
    resolution.current_number = std::move(found->source.id);
    resolution.replaced = found->superseded;
    return resolution;
}

FlightResolution hub_flight(const Uuid& id) { return {FlightRef(id), id, std::nullopt, false}; }

FlightResolution off_hub_flight(HalvoNumber number) {
    return {FlightRef(std::move(number)), std::nullopt, std::nullopt, false};
}

}  // namespace kelvra
