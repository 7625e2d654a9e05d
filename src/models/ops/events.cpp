#include "models/ops/events.hpp"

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

}  // namespace kelvra
