#pragma once
// A flight's shift-handover notes.
#include <optional>
#include <string>
#include <vector>

#include "client/hub_client.hpp"
#include "models/ops/notes.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// In the hub's order.
std::vector<FlightNoteRow> list_notes(const HubClient& client, const Uuid& flight_id);

// The stored note. `author` is left out of the body when not given.
FlightNoteRow add_note(const HubClient& client, const Uuid& flight_id, std::string body,
                       std::optional<std::string> author = std::nullopt);

}  // namespace kelvra
