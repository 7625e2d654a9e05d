// Arbitrary bytes into the record reader of a nested record and into the generic reader.
// Whatever reads must write back and read again to the same text, and any bytes written as
// a JSON string must read back as well-formed text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "json-io/record.hpp"

namespace {

using namespace kelvra;

// Outer uses this type as a required member, as an optional one and, through Day, flattened, so
// one table is exercised in three positions.
struct Inner {
    std::optional<double> a;
    std::optional<std::int32_t> b;
    std::vector<std::string> c;
    static const jio::Table& json_table() {
        // The function hands out a reference to the table, so the table and the array it is built
        // from are static and outlive the call.
        static constexpr jio::Member members[] = {
            jio::optional<&Inner::a>("a"),
            jio::optional<&Inner::b>("b"),
            jio::required<&Inner::c>("c"),
        };
        static constexpr auto table = jio::lenient("Inner", members);
        return table;
    }
};

struct Mark {
    std::string s;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {jio::required<&Mark::s>("s")};
        static constexpr auto table = jio::strict("Mark", members);
        return table;
    }
};

struct Day {
    std::string day;
    Inner inner;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {
            jio::required<&Day::day>("day"),
            jio::flatten<&Day::inner>(),
        };
        static constexpr auto table = jio::strict("Day", members);
        return table;
    }
};

// A record that contains itself through children, so the input decides how deep the nesting goes.
// The vector may be declared while Outer is still incomplete, and json_table can name &Outer::id
// and the rest because a member function's body sees the complete class.
struct Outer {
    std::optional<Uuid> id;
    std::optional<UtcTime> at;
    std::optional<CalendarDate> date;
    std::uint16_t small = 0;
    std::uint64_t big = 0;
    bool flag = false;
    Inner inner;
    std::optional<Inner> maybe;
    std::vector<Outer> children;
    std::map<std::string, Mark> marks;
    std::vector<Day> days;
    // extra and raw both take arbitrary JSON, by different routes: extra becomes a tree with its
    // objects sorted by name, raw keeps the text in its own member order.
    nlohmann::json extra;
    jio::RawJson raw;
    std::optional<std::string> tail;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {
            jio::optional<&Outer::id>("id"),
            jio::optional<&Outer::at>("at"),
            jio::optional<&Outer::date>("date"),
            jio::defaulted<&Outer::small>("small"),
            jio::defaulted<&Outer::big>("big", jio::usize),
            jio::required<&Outer::flag>("flag"),
            jio::required<&Outer::inner>("inner"),
            jio::optional<&Outer::maybe>("maybe"),
            jio::defaulted<&Outer::children>("children"),
            jio::defaulted<&Outer::marks>("marks"),
            jio::defaulted<&Outer::days>("days"),
            jio::defaulted<&Outer::extra>("extra"),
            jio::defaulted<&Outer::raw>("raw"),
            jio::optional_tail<&Outer::tail>("tail"),
        };
        static constexpr auto table = jio::strict("Outer", members);
        return table;
    }
};

// Compares written texts, so T needs no equality operator. The first text may differ from the
// input but must then stay put: as nlohmann::json, {"b":1, "a":2} is written as {"a":2,"b":1},
// which must come out unchanged. Only the first read may refuse its text; a ReadError from the
// second is not caught here and ends the run.
template <class T>
void round_trip(std::string_view text) {
    std::string first;
    try {
        first = jio::write_record(jio::read_record<T>(text), jio::Layout::compact);
    } catch (const jio::ReadError&) {
        return;
    }
    // What was read is written so that it reads back the same.
    if (jio::write_record(jio::read_record<T>(first), jio::Layout::compact) != first) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    round_trip<Outer>(text);
    round_trip<nlohmann::json>(text);
    round_trip<jio::RawJson>(text);
    // An opaque value, written in either layout, holds the value the generic reader sees.
    try {
        // The comparison is made on values because RawJson keeps repeated names: {"a":1,"a":2}
        // keeps both members there, while read_json ends with a = 2 on both sides.
        const auto raw = jio::read_record<jio::RawJson>(text);
        const auto value = jio::read_json(text);
        for (auto layout : {jio::Layout::compact, jio::Layout::pretty})
            if (jio::read_json(jio::write_record(raw, layout)) != value) __builtin_trap();
    } catch (const jio::ReadError&) {
    }
    std::string quoted;
    jio::append_json_string(quoted, text);
    try {
        const std::string back = jio::read_record<std::string>(quoted);
        bool ascii = true;
        // Without the cast, byte 0xC3 would be -61 where char is signed and would pass as ASCII.
        // Equality is asked of pure ASCII only, control characters included; other input just has
        // to read back without a ReadError.
        for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii && back != text) __builtin_trap();
    } catch (const jio::ReadError&) {
        __builtin_trap();
    }
    return 0;
}
