#include "json-io/value_kinds.hpp"

namespace kelvra::jio {

void Kind<UtcTime>::read(Reader& r, UtcTime& v) {
    std::string_view text = r.read_string_view("an RFC 3339 formatted date and time string");
    std::string reason;
    auto parsed = parse_rfc3339(text, &reason);
    if (!parsed) r.fail(reason);
    v = parsed->utc;
}

void Kind<UtcTime>::write(Writer& w, const UtcTime& v) {
    char text[UtcTime::rfc3339_capacity];
    w.string(std::string_view(text, v.write_rfc3339(text)));
}

void Kind<CalendarDate>::read(Reader& r, CalendarDate& v) {
    std::string_view text = r.read_string_view("a formatted date string");
    std::string reason;
    auto parsed = CalendarDate::parse(text, &reason);
    if (!parsed) r.fail(reason);
    v = *parsed;
}

void Kind<CalendarDate>::write(Writer& w, const CalendarDate& v) { w.string(v.to_string()); }

void Kind<Uuid>::read(Reader& r, Uuid& v) {
    std::string_view text = r.read_string_view("a formatted UUID string");
    std::string reason;
    auto parsed = Uuid::parse(text, &reason);
    if (!parsed) r.fail("UUID parsing failed: " + reason);
    v = *parsed;
}

void Kind<Uuid>::write(Writer& w, const Uuid& v) {
    char text[Uuid::text_size];
    v.write(text);
    w.string(std::string_view(text, sizeof text));
}

}  // namespace kelvra::jio
