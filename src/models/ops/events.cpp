#include "models/ops/events.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "json-io/reader.hpp"
#include "values/utf8.hpp"

namespace kelvra {
namespace {

// An events page with its elements left unread: the same members, name and strictness.
struct EventSpansPage {
    std::vector<jio::ValueSpan> events;
    std::int64_t next_cursor = 0;
    bool has_more = false;
    static const jio::Table& json_table();
};

const jio::Table& EventSpansPage::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&EventSpansPage::events>("events"),
        jio::required<&EventSpansPage::next_cursor>("next_cursor"),
        jio::required<&EventSpansPage::has_more>("has_more"),
    };
    static constexpr auto table = jio::strict("EventsPage", members);
    return table;
}

// Each byte of an ill-formed UTF-8 sequence made '?': the JSON structure stays, as such
// bytes are never quotes, backslashes or white space.
std::string mask_not_utf8(std::string_view bytes) {
    std::string text(bytes);
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        bool valid = false;
        const std::size_t n = utf8::scan(std::string_view(text).substr(i), valid);
        if (!valid) std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(i), n, '?');
        i += n;
    }
    return text;
}

}  // namespace

std::optional<std::int64_t> event_id_in(std::string_view element) {
    const std::string text = mask_not_utf8(element);
    try {
        jio::Reader r(text);
        if (r.peek() != jio::Next::object) return std::nullopt;
        r.begin_object("an event");
        std::string_view key;
        while (r.next_key(key)) {
            if (key == "id")
                return r.read_signed(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                                     "i64");
            r.skip_value();
        }
    } catch (const jio::ReadError&) {
        // no readable id before the element went wrong
    }
    return std::nullopt;
}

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

EventRecord read_event(std::string_view data) {
    if (!utf8::is_valid(data)) throw std::runtime_error("event data is not valid UTF-8");
    return jio::read_record<EventRecord>(data);
}

EventsPageRead read_events_page_skipping(std::string_view body) {
    // The spans are found by skipping each element, which checks its structure but not its
    // text; the page's own names and values are read as strictly as ever.
    const auto spans = jio::read_record<EventSpansPage>(body);
    EventsPageRead out;
    out.page.next_cursor = spans.next_cursor;
    out.page.has_more = spans.has_more;
    out.page.events.reserve(spans.events.size());
    out.skipped = read_each_element(
        body, spans.events, [&](std::string_view element) { out.page.events.push_back(read_event(element)); },
        event_id_in);
    return out;
}

std::string event_json_line(const EventRecord& event) {
    std::string line = jio::write_record(event, jio::Layout::compact);
    line += '\n';
    return line;
}

}  // namespace kelvra
