#pragma once
// The hub's canonical flights: the paged list (and the board's walk over it), one flight in
// full, and its plan status changes.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/flight/flight_list_response.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// One page of the flight list; a filter is sent only when present (an empty text included).
struct FlightListQuery {
    std::optional<std::string> from, to, dep, dest, phase, flight_number;
    std::uint32_t page = 1;
    std::uint32_t per_page = 50;
};

// The query pairs in the hub's order: page, per_page, then the filters given.
QueryPairs flight_list_pairs(const FlightListQuery& query);

FlightListResponse list_flights(const HubClient& client, const FlightListQuery& query);

// The walk over a departure window's flights: 200 a page, at most ten pages. The first
// failing page's error is the result; no partial list is returned.
inline constexpr std::uint32_t kBoardPageSize = 200;
inline constexpr std::uint32_t kBoardPageLimit = 10;
struct WindowFlights {
    std::vector<CanonicalFlightListItem> flights;
    std::int64_t total = 0;  // the hub's count, which may exceed what the pages held
    bool truncated = false;  // fewer flights came than the hub counted
};
WindowFlights list_all_flights(const HubClient& client, std::string_view from, std::string_view to);

// The same walk, each page's rows handed to the sink in page order as soon as that page has
// come, with the number of pages the first one announced (at least 1, at most the limit).
// The sink may take the rows away. An error ends the walk after the pages before it were
// handed over, so a caller that keeps nothing until the end sees the whole result or none.
// A first page that came within `quick_first_page` (asking, answer and decoding) marks a hub
// that answers quicker than new connections pay back: the later pages come one after another
// on the first page's connection (fetched on a thread while the sink works). Otherwise every
// announced page is asked for at once, one connection each, as many as the read-ahead room
// the pages fetched ahead share may hold (PagesAhead); the others are asked once there is room.
inline constexpr std::chrono::milliseconds kQuickFirstPage{10};
using WindowPageSink = std::function<void(std::vector<CanonicalFlightListItem>& rows, std::uint32_t announced)>;
struct WindowWalk {
    std::int64_t total = 0;  // the hub's count, from the last page read
    std::size_t rows = 0;    // rows handed over
};
WindowWalk walk_window_flights(const HubClient& client, std::string_view from, std::string_view to,
                               const WindowPageSink& take_rows,
                               std::chrono::milliseconds quick_first_page = kQuickFirstPage);

// The flight id is a caller's text (the `canonical flight` command passes what was typed).
CanonicalFlightDetail get_flight(const HubClient& client, std::string_view id);

// Newest first, as the hub orders them; a change that cannot be read is set aside.
StatusChangeList list_status_changes(const HubClient& client, const Uuid& id, std::uint32_t per_page);

}  // namespace kelvra
