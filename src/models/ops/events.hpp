#pragma once
// Hub events: one entry of the tenant's event log, from a page or from the event stream.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json-io/record.hpp"
#include "models/skipped_element.hpp"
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

// One event from its own JSON text (a stream event's data, or one element of a page). Text
// that is not UTF-8 fails with "event data is not valid UTF-8", anything else as the JSON
// reader says.
EventRecord read_event(std::string_view data);

// The `id` member of an event's JSON text when it is a readable integer, read from the
// start up to it: what names an event that cannot be read. Bytes that are not UTF-8, a
// member's name included, and text that breaks off after it do not hide it.
std::optional<std::int64_t> event_id_in(std::string_view element);

// An events page read element by element: one that cannot be read as an event is set
// aside instead of failing the page.
struct EventsPageRead {
    EventsPage page;  // the events that read, in the order sent
    std::vector<SkippedElement> skipped;
};

// The page's own members and shape (an object, `events` a list, strict members) are read
// as strictly as EventsPage and fail the same way, names that are not UTF-8 included.
EventsPageRead read_events_page_skipping(std::string_view body);

// One event as a compact JSON object followed by a line feed (`events --json`).
std::string event_json_line(const EventRecord& event);

}  // namespace kelvra
