#include "commands/flight/required_flight.hpp"

#include <sstream>

#include "client/endpoints/flight_ref_resolution.hpp"

namespace kelvra {

Uuid required_flight_id(const HubClient& client, const FlightRef& ref, Io& io) {
    std::ostringstream notes;
    const Uuid id = require_flight_id(client, ref, notes);
    if (!notes.str().empty()) io.err(notes.str());
    return id;
}

}  // namespace kelvra
