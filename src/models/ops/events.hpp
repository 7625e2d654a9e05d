#pragma once
// Hub events: one entry of the tenant's event log, from a page or from the event stream.
#include <cstdint>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct EventRecord {
    std::int64_t id = 0;     // the log cursor
    Uuid event_id;
    std::string type;        // "flight.released", ... kept as sent
    UtcTime occurred_at;
    jio::RawJson payload;  // null is a value
    static const jio::Table& json_table();
};

// The answer of GET /v1/events.
struct EventsPage {
    std::vector<EventRecord> events;
    std::int64_t next_cursor = 0;
    bool has_more = false;
    static const jio::Table& json_table();
};

// One event as a compact JSON object followed by a line feed (`events --json`).
std::string event_json_line(const EventRecord& event);

}  // namespace kelvra
