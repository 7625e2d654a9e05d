/*
 * Reads and writes the kinds that are JSON strings with a syntax of their own, and guesses the
 * capacity for long lists. A read takes the string, runs the value type's parser and assigns the
 * target after success; a refusal reaches the Reader with the parser's reason.
 */
#include "json-io/value_kinds.hpp"

#include <algorithm>

namespace kelvra::jio {

std::size_t list_room_guess(const Reader& r, std::size_t first_start, std::size_t first_end,
                            std::size_t element_size) {
    if (r.depth() > 2) return 0;
    const std::size_t first = first_end - first_start + 1;  // and its comma
    const std::size_t left = r.text_size() - r.offset();
    // Some slack: later elements may be a little shorter than the first.
    const std::size_t guess = 2 + left / first + left / first / 16;
    // Caps the guess by memory, which matters when a short first element stands for a large C++
    // type. With 10000 bytes left and a first element of 99, the guess is 2 + 100 + 6 = 108; at
    // 1000 bytes per element the bound is 24096 / 1000 = 24, and 24 is returned.
    const std::size_t bound = (2 * left + 4096) / element_size;
    return std::min(guess, bound);
}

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
