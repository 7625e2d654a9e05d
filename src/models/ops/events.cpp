#include "models/ops/events.hpp"

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"

namespace kelvra {

const jio::Table& EventRecord::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&EventRecord::id>("id"),
        jio::required<&EventRecord::event_id>("event_id"),
        jio::required<&EventRecord::type>("type"),
        jio::required<&EventRecord::occurred_at>("occurred_at"),
        jio::required<&EventRecord::payload>("payload"),
    };
    static constexpr auto table = jio::strict("EventRecord", members);
    return table;
}

const jio::Table& EventsPage::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&EventsPage::events>("events"),
        jio::required<&EventsPage::next_cursor>("next_cursor"),
        jio::required<&EventsPage::has_more>("has_more"),
    };
    static constexpr auto table = jio::strict("EventsPage", members);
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
