#pragma once
// The board's record of one flight, as the paged flight list or a hub search builds it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct CanonicalFlightListItem;
struct WindowFlights;
struct FlightSearchResult;

// Codes as the board stores them; Planned stands for every other plan status text too.
enum class BoardPlanStatus : std::uint8_t { Planned = 0, Released = 1, Modified = 2, Recalculated = 3 };

// A flight's EFF readiness as the board marks it; unset until the readiness list names it.
enum class EffMark : std::uint8_t { NotReady, NotReadyStale, Ready, ReadyStale, ReadyNoPackage };

struct BoardFlightRow {
    std::optional<Uuid> id;
    std::optional<std::int32_t> halvo_id;
    std::optional<std::string> flight_number, dep, dest;
    std::optional<std::string> aircraft_reg, aircraft_type, phase;
    BoardPlanStatus plan_status = BoardPlanStatus::Planned;
    std::int64_t exceptions_critical = 0;
    std::int64_t exceptions_warn = 0;
    std::optional<EffMark> eff_mark;
    // Declared last: a member named `std` hides the namespace for later declarations.
    std::optional<UtcTime> std;
};

// The plan status text compared byte for byte; without one, the released flag decides.
BoardPlanStatus board_plan_status(const std::optional<std::string>& plan_status, bool released);

// One board row from a flight list item (a halvo id beyond 32 bits is left out).
BoardFlightRow board_row_from_item(const CanonicalFlightListItem& item);

// The rows of a window's flights, the hub's total, and whether the list was cut short.
struct BoardFlightList {
    std::vector<BoardFlightRow> rows;
    std::int64_t total = 0;
    bool truncated = false;
};

BoardFlightList board_list_from(const WindowFlights& window);

// A search hit's source id as a signed 32-bit number ("+42" is 42); none for anything else.
std::optional<std::int32_t> halvo_number_of(std::string_view source_id);

// The hits of a hub search as rows, in the hub's order: no phase, no exceptions, released
// or planned; the total is the number of hits.
BoardFlightList board_list_from(const FlightSearchResult& search);

}  // namespace kelvra
