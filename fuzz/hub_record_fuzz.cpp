// Arbitrary bytes as the hub answers the program reads most: the flight list page, the
// operational flight plan, the event page, one streamed event and the evidence page. What
// reads writes back (compact or pretty) to a text that reads to the same record; an event
// and an evidence link written as a line are one JSON object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "json-io/record.hpp"
#include "models/flight/flight_list_response.hpp"
#include "models/flight/ofp.hpp"
#include "models/ops/events.hpp"
#include "models/ops/evidence.hpp"

namespace {

using namespace kelvra;

template <class T>
bool round_trip(std::string_view text, T& record) {
    try {
        record = jio::read_record<T>(text);
    } catch (const jio::ReadError&) {
        return false;
    }
    const std::string compact = jio::write_record(record, jio::Layout::compact);
    for (const auto& written : {compact, jio::write_record(record, jio::Layout::pretty)})
        if (jio::write_record(jio::read_record<T>(written), jio::Layout::compact) != compact) std::abort();
    return true;
}

void check_line(const std::string& line) {
    if (line.find('\n') != std::string::npos || !jio::read_json(line).is_object()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FlightListResponse flights;
    round_trip(text, flights);
    OperationalFlightPlan ofp;
    round_trip(text, ofp);
    EvidencePage evidence;
    if (round_trip(text, evidence))
        for (const auto& link : evidence.events) check_line(serialize_evidence_event(link));
    EventsPage events;
    if (round_trip(text, events))
        for (const auto& event : events.events) {
            const std::string line = event_json_line(event);
            if (line.empty() || line.back() != '\n') std::abort();
            check_line(line.substr(0, line.size() - 1));
        }
    EventRecord event;
    round_trip(text, event);
    return 0;
}
