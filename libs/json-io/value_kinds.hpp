#pragma once
// Value kinds: how each C++ type of a record member is read and written (see record.hpp).
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json-io/reader.hpp"
#include "json-io/writer.hpp"
#include "values/calendar_date.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra::jio {

// Specialised per member type: static read(Reader&, V&) and write(Writer&, const V&).
template <class V>
struct Kind;

template <class V>
void read_value(Reader& r, V& v) { Kind<V>::read(r, v); }
template <class V>
void write_value(Writer& w, const V& v) { Kind<V>::write(w, v); }

template <>
struct Kind<std::string> {
    static void read(Reader& r, std::string& v) { v = r.read_string("a string"); }
    static void write(Writer& w, const std::string& v) { w.string(v); }
};

template <>
struct Kind<bool> {
    static void read(Reader& r, bool& v) { v = r.read_bool("a boolean"); }
    static void write(Writer& w, bool v) { w.boolean(v); }
};

template <class I>
constexpr std::string_view integer_name() {
    constexpr bool s = std::is_signed_v<I>;
    switch (sizeof(I)) {
        case 1: return s ? "i8" : "u8";
        case 2: return s ? "i16" : "u16";
        case 4: return s ? "i32" : "u32";
        default: return s ? "i64" : "u64";
    }
}

template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct Kind<I> {
    static void read(Reader& r, I& v, std::string_view expected = integer_name<I>()) {
        if constexpr (std::is_signed_v<I>)
            v = static_cast<I>(r.read_signed(std::numeric_limits<I>::min(),
                                             std::numeric_limits<I>::max(), expected));
        else
            v = static_cast<I>(r.read_unsigned(std::numeric_limits<I>::max(), expected));
    }
    static void write(Writer& w, I v) {
        if constexpr (std::is_signed_v<I>)
            w.integer(v);
        else
            w.unsigned_integer(v);
    }
};

template <>
struct Kind<double> {
    static void read(Reader& r, double& v) { v = r.read_f64("f64"); }
    static void write(Writer& w, double v) { w.f64(v); }
};

// "an RFC 3339 formatted date and time string"; written in UTC with "Z".
template <>
struct Kind<UtcTime> {
    static void read(Reader& r, UtcTime& v);
    static void write(Writer& w, const UtcTime& v);
};
// "a formatted date string"; YYYY-MM-DD.
template <>
struct Kind<CalendarDate> {
    static void read(Reader& r, CalendarDate& v);
    static void write(Writer& w, const CalendarDate& v);
};
// "a formatted UUID string"; a bad text: "UUID parsing failed: {reason}".
template <>
struct Kind<Uuid> {
    static void read(Reader& r, Uuid& v);
    static void write(Writer& w, const Uuid& v);
};

// null reads as nullopt; nullopt is written as null.
template <class V>
struct Kind<std::optional<V>> {
    static void read(Reader& r, std::optional<V>& v) {
        if (r.take_null()) {
            v.reset();
            return;
        }
        read_value(r, v.emplace());
    }
    static void write(Writer& w, const std::optional<V>& v) {
        if (v)
            write_value(w, *v);
        else
            w.null();
    }
};

// "a sequence"; one bad element fails the list.
template <class V>
struct Kind<std::vector<V>> {
    static void read(Reader& r, std::vector<V>& v) {
        v.clear();
        r.begin_array("a sequence");
        while (r.has_element()) read_value(r, v.emplace_back());
    }
    static void write(Writer& w, const std::vector<V>& v) {
        w.begin_array();
        for (const auto& e : v) write_value(w, e);
        w.end_array();
    }
};

// "a map"; a key given twice keeps its later value; written in key order.
template <class V>
struct Kind<std::map<std::string, V>> {
    static void read(Reader& r, std::map<std::string, V>& v) {
        v.clear();
        r.begin_object("a map");
        std::string_view key;
        while (r.next_key(key)) {
            V value{};
            std::string k(key);
            read_value(r, value);
            v.insert_or_assign(std::move(k), std::move(value));
        }
    }
    static void write(Writer& w, const std::map<std::string, V>& v) {
        w.begin_object();
        for (const auto& [k, e] : v) {
            w.key(k);
            write_value(w, e);
        }
        w.end_object();
    }
};

}  // namespace kelvra::jio
