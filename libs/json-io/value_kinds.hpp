#pragma once
// Value kinds: how each C++ type of a record member is read and written (see record.hpp).
#include <cstddef>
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

// A kind that is only ever read has no write: writing it, or a list, map or optional of it,
// does not compile.
template <class V>
concept Writable = requires(Writer& w, const V& v) { Kind<V>::write(w, v); };

template <class X>
inline constexpr bool is_optional_v = false;
template <class X>
inline constexpr bool is_optional_v<std::optional<X>> = true;

// The JSON Schema of a value type, kept beside its operations so that schemas can be derived
// from the same tables that read and write. `any` is a value of any type.
enum class SchemaType : std::uint8_t { any, boolean, integer, number, string, array, object };

struct Table;
struct ValueOps;

// Specialised per value type; the primary template is "any value".
template <class V>
struct Schema {
    static constexpr SchemaType type = SchemaType::any;
    static constexpr std::string_view format{};
};

// The commonest value types, read by the record engine without a call through `read`.
enum class Direct : std::uint8_t { none, string, optional_string, boolean, i64, optional_i64 };

// A value type's operations, erased once per type and shared by every member of that type.
struct ValueOps {
    void (*read)(Reader& r, void* value);
    void (*write)(Writer& w, const void* value);  // nullptr: a kind that is only read
    bool (*absent)(const void* value);  // optional values: nullopt; nullptr: never absent
    SchemaType type;
    std::string_view format;            // "date-time", "uuid", "int32" ...
    bool nullable;                      // optional values
    const ValueOps* item;               // arrays and maps: their elements
    const Table& (*table)();            // records: their member table
    Direct direct = Direct::none;       // `read` may be skipped for this kind
};

template <class V>
void read_value(Reader& r, V& v) { Kind<V>::read(r, v); }
template <class V>
void write_value(Writer& w, const V& v) { Kind<V>::write(w, v); }

template <>
struct Kind<std::string> {
    static void read(Reader& r, std::string& v) { v.assign(r.read_string_view("a string")); }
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
    static void write(Writer& w, const std::optional<V>& v)
        requires Writable<V>
    {
        if (v)
            write_value(w, *v);
        else
            w.null();
    }
};

// How many elements to make room for after the first one of a list, or 0 for the usual
// growth: guessed from the first element's length and the text left, only for the lists
// near the top of a document (a page's rows), and never more than the text could fill.
std::size_t list_room_guess(const Reader& r, std::size_t first_start, std::size_t first_end,
                            std::size_t element_size);

// "a sequence"; one bad element fails the list.
template <class V>
struct Kind<std::vector<V>> {
    static void read(Reader& r, std::vector<V>& v) {
        v.clear();
        r.begin_array("a sequence");
        if (!r.has_element()) return;
        const std::size_t first_start = r.offset();
        read_value(r, v.emplace_back());
        const std::size_t first_end = r.offset();
        if (!r.has_element()) return;
        // One block for a page of rows instead of a dozen moves to ever bigger ones.
        if (const std::size_t room = list_room_guess(r, first_start, first_end, sizeof(V)); room > 1)
            v.reserve(room);
        do read_value(r, v.emplace_back());
        while (r.has_element());
    }
    static void write(Writer& w, const std::vector<V>& v)
        requires Writable<V>
    {
        w.begin_array();
        for (const auto& e : v) write_value(w, e);
        w.end_array();
    }
};

// Where a value stands in the document, found by skipping it (structure checked, text not
// read): for a caller that reads each element of a list on its own. Only ever read: it has no
// write.
struct ValueSpan {
    std::size_t offset = 0;
    std::size_t size = 0;
};
template <>
struct Kind<ValueSpan> {
    static void read(Reader& r, ValueSpan& v) {
        (void)r.peek();
        v.offset = r.offset();
        r.skip_value();
        v.size = r.offset() - v.offset;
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
    static void write(Writer& w, const std::map<std::string, V>& v)
        requires Writable<V>
    {
        w.begin_object();
        for (const auto& [k, e] : v) {
            w.key(k);
            write_value(w, e);
        }
        w.end_object();
    }
};

// ---- schemas -----------------------------------------------------------------------------

template <>
struct Schema<std::string> {
    static constexpr SchemaType type = SchemaType::string;
    static constexpr std::string_view format{};
};
template <>
struct Schema<bool> {
    static constexpr SchemaType type = SchemaType::boolean;
    static constexpr std::string_view format{};
};
template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct Schema<I> {
    static constexpr SchemaType type = SchemaType::integer;
    static constexpr std::string_view format = std::is_signed_v<I>
        ? (sizeof(I) <= 4 ? std::string_view("int32") : std::string_view("int64"))
        : (sizeof(I) <= 4 ? std::string_view("uint32") : std::string_view("uint64"));
};
template <>
struct Schema<double> {
    static constexpr SchemaType type = SchemaType::number;
    static constexpr std::string_view format = "double";
};
template <>
struct Schema<UtcTime> {
    static constexpr SchemaType type = SchemaType::string;
    static constexpr std::string_view format = "date-time";
};
template <>
struct Schema<CalendarDate> {
    static constexpr SchemaType type = SchemaType::string;
    static constexpr std::string_view format = "date";
};
template <>
struct Schema<Uuid> {
    static constexpr SchemaType type = SchemaType::string;
    static constexpr std::string_view format = "uuid";
};
template <class V>
struct Schema<std::vector<V>> {
    static constexpr SchemaType type = SchemaType::array;
    static constexpr std::string_view format{};
};
template <class V>
struct Schema<std::map<std::string, V>> {
    static constexpr SchemaType type = SchemaType::object;
    static constexpr std::string_view format{};
};

// ---- erased operations -------------------------------------------------------------------

namespace detail {

template <class V>
void read_as(Reader& r, void* value) { Kind<V>::read(r, *static_cast<V*>(value)); }
template <class V>
void write_as(Writer& w, const void* value) { Kind<V>::write(w, *static_cast<const V*>(value)); }
template <class V>
constexpr void (*write_of())(Writer&, const void*) {
    if constexpr (Writable<V>)
        return &write_as<V>;
    else
        return nullptr;
}
template <class V>
bool absent_as(const void* value) { return !static_cast<const V*>(value)->has_value(); }

template <class V>
void read_usize(Reader& r, void* value) {
    auto& v = *static_cast<V*>(value);
    if constexpr (is_optional_v<V>) {
        if (r.take_null()) {
            v.reset();
            return;
        }
        Kind<std::uint64_t>::read(r, v.emplace(), "usize");
    } else {
        Kind<std::uint64_t>::read(r, v, "usize");
    }
}

template <class V>
struct element_of {
    using type = void;
};
template <class V>
struct element_of<std::vector<V>> {
    using type = V;
};
template <class V>
struct element_of<std::map<std::string, V>> {
    using type = V;
};

template <class V>
constexpr const Table& (*table_of())() {
    if constexpr (requires { Schema<V>::table; })
        return Schema<V>::table;
    else
        return nullptr;
}

template <class V>
constexpr ValueOps make_ops();

}  // namespace detail

template <class V>
inline constexpr ValueOps value_ops = detail::make_ops<V>();

// A u64 count read under the name "usize" in messages.
template <class V>
inline constexpr ValueOps usize_ops = [] {
    ValueOps o = value_ops<V>;
    o.read = &detail::read_usize<V>;
    o.direct = Direct::none;
    return o;
}();

template <class V>
constexpr ValueOps detail::make_ops() {
    if constexpr (is_optional_v<V>) {
        using X = typename V::value_type;
        ValueOps o = value_ops<X>;
        o.read = &read_as<V>;
        o.write = write_of<V>();
        o.absent = &absent_as<V>;
        o.nullable = true;
        o.direct = std::is_same_v<X, std::string>    ? Direct::optional_string
                   : std::is_same_v<X, std::int64_t> ? Direct::optional_i64
                                                     : Direct::none;
        return o;
    } else {
        using E = typename element_of<V>::type;
        const ValueOps* item = nullptr;
        if constexpr (!std::is_void_v<E>) item = &value_ops<E>;
        const Direct direct = std::is_same_v<V, std::string>    ? Direct::string
                              : std::is_same_v<V, bool>         ? Direct::boolean
                              : std::is_same_v<V, std::int64_t> ? Direct::i64
                                                                : Direct::none;
        return ValueOps{&read_as<V>, write_of<V>(), nullptr, Schema<V>::type, Schema<V>::format,
                        false,       item,          table_of<V>(), direct};
    }
}

}  // namespace kelvra::jio
