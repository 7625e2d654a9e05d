#pragma once
// A flight's retention hold: shown, set or lifted.
#include <optional>
#include <string>

#include "client/hub_client.hpp"
#include "models/ops/notes.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// GET /v1/flights/{id}/retention-hold.
RetentionHold get_retention_hold(const HubClient& client, const Uuid& flight_id);

// PUT with {"held_by": by or null, "reason": reason}; sets or replaces the hold.
RetentionHold set_retention_hold(const HubClient& client, const Uuid& flight_id, const std::string& reason,
                                 const std::optional<std::string>& by);

// DELETE with {"released_by": by or null}.
RetentionHold release_retention_hold(const HubClient& client, const Uuid& flight_id,
                                     const std::optional<std::string>& by);

}  // namespace kelvra
