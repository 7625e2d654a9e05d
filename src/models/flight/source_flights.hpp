#pragma once
// halvo's own view of flight plans, beside the hub's canonical flights: the live search,
// the look-up of one halvo number, the refresh outcome and the cached flight history.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// Which source a hub flight follows, and the flight's number there (text, not a UUID).
struct SourceRef {
    std::string name;
    std::string id;
    static const jio::Table& json_table();
};

// A plan halvo knows under an airline flight number; the hub may not hold it.
struct FlightSearchHit {
    std::string source_id;           // the halvo number, which `flight` accepts
    std::optional<Uuid> flight_id;   // present when the hub holds the plan
    bool superseded = false;         // replaced by a recalculation
    std::optional<std::string> flight_number, departure, destination;
    std::optional<UtcTime> sta;
    std::optional<std::string> registration, aircraft_type;
    bool released = false;
    std::optional<UtcTime> last_edit;
    // Declared last: a member named `std` hides the namespace for later declarations.
    std::optional<UtcTime> std;
    static const jio::Table& json_table();
};

// "no", "yes" or "replaced": whether the hub holds a search hit's plan.
const char* in_hub_text(const FlightSearchHit& hit);

struct FlightSearchResult {
    std::string source;
    std::vector<FlightSearchHit> flights;
    static const jio::Table& json_table();
};

// The hub's flight for one halvo number; for a replaced plan, the current plan's flight.
struct SourceFlight {
    Uuid id;
    SourceRef source;
    bool superseded = false;
    static const jio::Table& json_table();
};

struct RefreshOutcome {
    Uuid flight_id;
    SourceRef source;  // `id` is the current halvo number
    bool recalculated = false;
    std::optional<std::string> previous_source_id;  // the number before a renumbering
    std::optional<std::string> message;
    static const jio::Table& json_table();
};

// A row of the cached flight history. Its times are texts, passed on unparsed.
struct FlightHistoryRow {
    std::int64_t halvo_id = 0;
    std::optional<std::string> dep, dest, sta;
    std::optional<bool> released;
    std::string status;
    std::optional<std::string> last_edit;
    std::string fetched_at;
    // Declared last: a member named `std` hides the namespace for later declarations.
    std::optional<std::string> std;
    static const jio::Table& json_table();
};

struct HistoryPagination {
    std::int64_t page = 0;
    std::int64_t total = 0;
    std::int64_t total_pages = 0;
    static const jio::Table& json_table();
};

struct HistoryResponse {
    std::vector<FlightHistoryRow> flights;
    HistoryPagination pagination;
    static const jio::Table& json_table();
};

}  // namespace kelvra
