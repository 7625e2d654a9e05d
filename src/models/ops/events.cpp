#include "models/ops/events.hpp"

namespace kelvra {

const jio::Table<EventRecord>& EventRecord::json_table() {
    static const auto table = jio::strict<EventRecord>("EventRecord", {
        jio::required("id", &EventRecord::id),
        jio::required("event_id", &EventRecord::event_id),
        jio::required("type", &EventRecord::type),
        jio::required("occurred_at", &EventRecord::occurred_at),
        jio::required("payload", &EventRecord::payload),
    });
    return table;
}

const jio::Table<EventsPage>& EventsPage::json_table() {
    static const auto table = jio::strict<EventsPage>("EventsPage", {
        jio::required("events", &EventsPage::events),
        jio::required("next_cursor", &EventsPage::next_cursor),
        jio::required("has_more", &EventsPage::has_more),
    });
    return table;
}

std::string event_json_line(const EventRecord& event) {
    std::string line = jio::write_record(event, jio::Layout::compact);
    line += '\n';
    return line;
}

std::vector<std::string> event_flights_without_number(const nlohmann::json& result) {
    std::vector<std::string> ids;
    if (!result.is_object()) return ids;
    const auto events = result.find("events");
    if (events == result.end() || !events->is_array()) return ids;
    for (const auto& event : *events) {
        if (!event.is_object()) continue;
        const auto flight = event.find("flight");
        if (flight == event.end() || !flight->is_object()) continue;
        const auto number = flight->find("flight_number");
        if (number != flight->end() && !number->is_null()) continue;
        const auto id = flight->find("id");
        if (id != flight->end() && id->is_string()) ids.push_back(id->get<std::string>());
    }
    return ids;
}

}  // namespace kelvra
