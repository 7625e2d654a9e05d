#pragma once
// Opening the hub's event stream.
#include <cstdint>
#include <optional>
#include <string>

#include "client/event_stream.hpp"
#include "client/hub_client.hpp"

namespace kelvra {

// GET /v1/events/stream with "Accept: text/event-stream", "Last-Event-ID" when a resume
// point is given and the query pair "type" when a filter is. The client's event-stream
// limit bounds the whole exchange, body included. A 2xx answer gives the open stream;
// any other fails as the request recipe fails (hub too old, redirect refusal, ApiError).
EventStream open_event_stream(const HubClient& client, std::optional<std::int64_t> last_event_id,
                              const std::optional<std::string>& types);

}  // namespace kelvra
