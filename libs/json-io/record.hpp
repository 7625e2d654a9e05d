#pragma once
// Hub records as JSON: one constant member table per record both reads and writes it.
//
// Declaring a record (header, then the table in the record's .cpp):
//
//     struct PlannedFuel {
//         std::optional<double> trip_kg, ramp_kg;
//         std::string unit = "kg";            // a default lives in the initializer
//         std::vector<FlightSource> sources;  // nested record list
//         static const jio::Table& json_table();
//     };
//
//     const jio::Table& PlannedFuel::json_table() {
//         using P = PlannedFuel;
//         static constexpr jio::Member members[] = {
//             jio::optional<&P::trip_kg>("trip_kg"),
//             jio::optional_tail<&P::ramp_kg>("ramp_kg"),
//             jio::defaulted<&P::unit>("unit"),
//             jio::required<&P::sources>("sources"),
//         };
//         static constexpr auto table = jio::strict("PlannedFuel", members);
//         return table;
//     }
//
// A member is a constant descriptor: its JSON name, presence, flags, the operations of its
// value type (shared by every member of that type) and a projection to the member. The
// name is given without "struct "; members are listed in declared order (the array form
// and the written order). Families: jio::strict (missing required members and short arrays
// fail) and jio::lenient (any member may be missing). Presence of a member:
//   required<&T::m>(name)       strict: must be present (and its array element given);
//                               lenient: may be missing. null is refused (except for a
//                               RawJson or generic JSON member, where null is a value).
//   optional<&T::m>(name)       m is std::optional<V>; missing or null -> nullopt; in the
//                               array form of a strict record its element must be given.
//   optional_tail<&T::m>(name)  as optional, and it may also be left off the array's end.
//   defaulted<&T::m>(name)      missing (object or array form) -> the struct's initializer;
//   defaulted<&T::m, v>(name)   ... or the constant v (a number or bool); null is refused.
//   flatten<&T::inner>()        the members of inner's table at this level; the record is
//                               then read from the object form only.
// Flags as a last argument, combined with |: jio::usize (a u64 count, named "usize" in
// messages), jio::null_when_absent (written as null in body mode instead of being left
// out), jio::omit_when_absent (left out whenever absent, in every mode).
//
// Value kinds (by the member's C++ type): std::string, bool, int8..int64, uint8..uint64,
// double, UtcTime, CalendarDate, Uuid, RawJson, a record with json_table() (or json_read/
// json_write), std::vector<V>, std::map<std::string, V>, std::optional<V>, and
// nlohmann::json (json-io/json_value.hpp, in .cpp files only). Another kind: specialise
// jio::Kind<V> with static read(Reader&, V&) and write(Writer&, const V&), and
// jio::Schema<V> when it is not a string.
//
// Hand-written readers: a record may declare `static void json_read(jio::Reader&, T&)` (and
// `json_write(jio::Writer&, const T&)`); they replace the table for that direction. They can
// reuse read_with_table / read_value / write_value below, and fail through the Reader
// (fail, fail_at_key, fail_invalid_type) so that messages carry the position.
//
// Writing: Layout::pretty (two spaces) or compact; Mode::all_members writes every member (absent
// ones as null), Mode::omit_absent leaves absent optional members out.
//
// Entry points:
//   read_record<T>(text)                   whole document, only white space after; throws
//                                          jio::ReadError ("missing field `id` at line 1
//                                          column 7"). T may be a list: std::vector<R>.
//   write_record(value, layout, mode)      -> std::string; write_record(out, ...) appends.
//   to_json_value(value)                   -> nlohmann::json (json-io/json_value.hpp).
// A failed read returns nothing: no partly read record is ever handed out.
// Everything lives in namespace kelvra::jio.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "json-io/raw_json.hpp"
#include "json-io/value_kinds.hpp"

namespace kelvra::jio {

template <class T>
concept TableRecord = requires { T::json_table(); };
template <class T>
concept CustomRead = requires(Reader& r, T& t) { T::json_read(r, t); };
template <class T>
concept CustomWrite = requires(Writer& w, const T& t) { T::json_write(w, t); };

// ---- member tables -----------------------------------------------------------------------

enum class Family { strict, lenient };
enum class Presence { required, optional, optional_tail, defaulted, flatten };

// Member flags, combined with |.
struct Flags {
    unsigned bits = 0;
    constexpr bool has(Flags f) const { return (bits & f.bits) != 0; }
};
constexpr Flags operator|(Flags a, Flags b) { return {a.bits | b.bits}; }
inline constexpr Flags usize{1u << 0};
inline constexpr Flags null_when_absent{1u << 1};
inline constexpr Flags omit_when_absent{1u << 2};

struct Table;

// One member: a constant, erased per value type so that the engine (record.cpp) and each
// type's operations are compiled once.
struct Member {
    std::string_view name;  // empty for flatten
    Presence presence;
    Flags flags;
    const ValueOps* ops;                  // flatten: nullptr
    void* (*at)(void* record);            // the member inside its record
    void (*set_default)(void* value);     // nullptr: the struct's initializer stays
    const Table& (*inner)();              // flatten only
    // Whether `set_default` is set; kept apart because comparing a function's address is
    // not a constant expression in every build (sanitizers).
    bool has_default = false;
};

// Where a key's member is looked for: a hash of its length and three of its characters into
// a small open-addressed table made with the member table, at compile time. Wider tables
// than fit it are searched in order.
inline constexpr std::size_t member_slot_count = 64;
constexpr std::size_t member_slot(std::string_view key) {
    if (key.empty()) return 0;
    const auto first = static_cast<unsigned char>(key.front());
    const auto last = static_cast<unsigned char>(key.back());
    const auto middle = static_cast<unsigned char>(key[key.size() / 2]);
    return (key.size() * 37u + first * 5u + middle * 3u + last) % member_slot_count;
}

struct Table {
    std::string_view name;  // "PlannedFuel"; messages say "struct PlannedFuel"
    Family family;
    std::span<const Member> members;
    bool object_only;  // a flattened member: no array form
    bool hashed;  // slots hold every member
    bool plain_names;  // every name ASCII with nothing to escape: matched and written as raw text
    // Member index + 1 by member_slot of its name, probed forward; 0 ends the probe.
    std::array<std::uint8_t, member_slot_count> slots{};
    // Members with something to do when missing (a failure or a default), by index.
    std::array<std::uint64_t, 2> settle{};
};

// The engine (record.cpp).
void read_erased(Reader& r, void* record, const Table& table);
void write_erased(Writer& w, const void* record, const Table& table);

// How messages name a record: "struct PlannedFuel", "struct PlannedFuel with 4 elements".
std::string type_name(const Table& table);
std::string length_text(const Table& table);
// Members as read from the object form, flattened ones included.
std::size_t member_count(const Table& table);

namespace detail {

template <class P>
struct member_of;
template <class T, class V>
struct member_of<V T::*> {
    using record = T;
    using value = V;
};
template <auto M>
using member_value_t = typename member_of<decltype(M)>::value;

template <auto M>
void* project(void* record) {
    using T = typename member_of<decltype(M)>::record;
    return &(static_cast<T*>(record)->*M);
}

template <auto M, auto D>
void assign_default(void* value) {
    *static_cast<member_value_t<M>*>(value) = D;
}

template <class V>
constexpr const ValueOps* ops_for(Flags flags) {
    if constexpr (std::is_same_v<V, std::uint64_t> || std::is_same_v<V, std::optional<std::uint64_t>>)
        if (flags.has(usize)) return &usize_ops<V>;
    return &value_ops<V>;
}

template <auto M>
constexpr Member make_member(std::string_view name, Presence presence, Flags flags) {
    return Member{name, presence, flags, ops_for<member_value_t<M>>(flags), &project<M>, nullptr,
                  nullptr};
}

constexpr Table make_table(Family family, std::string_view name, std::span<const Member> members) {
    Table t{name, family, members, false, members.size() < member_slot_count, true, {}};
    for (std::size_t i = 0; i < members.size(); ++i) {
        for (char c : members[i].name)
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                t.plain_names = false;
        if (members[i].presence == Presence::flatten) {
            t.object_only = true;
            continue;
        }
        if (i < 128 && ((family == Family::strict && members[i].presence == Presence::required) ||
                        members[i].has_default))
            t.settle[i / 64] |= std::uint64_t{1} << (i % 64);
        if (!t.hashed) continue;
        std::size_t slot = member_slot(members[i].name);
        while (t.slots[slot] != 0) slot = (slot + 1) % member_slot_count;
        t.slots[slot] = static_cast<std::uint8_t>(i + 1);
    }
    return t;
}

}  // namespace detail

// The engine tracks members in a fixed set of this many.
inline constexpr std::size_t max_record_members = 128;

template <std::size_t N>
constexpr Table strict(std::string_view name, const Member (&members)[N]) {
    static_assert(N <= max_record_members, "record table too wide");
    return detail::make_table(Family::strict, name, members);
}
template <std::size_t N>
constexpr Table lenient(std::string_view name, const Member (&members)[N]) {
    static_assert(N <= max_record_members, "record table too wide");
    return detail::make_table(Family::lenient, name, members);
}

template <auto M>
constexpr Member required(std::string_view name, Flags flags = {}) {
    return detail::make_member<M>(name, Presence::required, flags);
}
template <auto M>
    requires is_optional_v<detail::member_value_t<M>>
constexpr Member optional(std::string_view name, Flags flags = {}) {
    return detail::make_member<M>(name, Presence::optional, flags);
}
template <auto M>
    requires is_optional_v<detail::member_value_t<M>>
constexpr Member optional_tail(std::string_view name, Flags flags = {}) {
    return detail::make_member<M>(name, Presence::optional_tail, flags);
}
template <auto M>
constexpr Member defaulted(std::string_view name, Flags flags = {}) {
    return detail::make_member<M>(name, Presence::defaulted, flags);
}
template <auto M, auto D>
constexpr Member defaulted(std::string_view name, Flags flags = {}) {
    Member m = detail::make_member<M>(name, Presence::defaulted, flags);
    m.set_default = &detail::assign_default<M, D>;
    m.has_default = true;
    return m;
}
template <auto M>
    requires TableRecord<detail::member_value_t<M>>
constexpr Member flatten() {
    return Member{{}, Presence::flatten, {}, nullptr, &detail::project<M>, nullptr,
                  &detail::member_value_t<M>::json_table};
}

// Reads a record's object or array form by its table (for hand-written readers too).
template <class T>
void read_with_table(Reader& r, const Table& table, T& out) {
    read_erased(r, &out, table);
}
template <class T>
void write_with_table(Writer& w, const Table& table, const T& v) {
    write_erased(w, &v, table);
}

template <class T>
    requires(TableRecord<T> || CustomRead<T>)
struct Kind<T> {
    static void read(Reader& r, T& v) {
        if constexpr (CustomRead<T>)
            T::json_read(r, v);
        else
            read_erased(r, &v, T::json_table());
    }
    static void write(Writer& w, const T& v) {
        if constexpr (CustomWrite<T>)
            T::json_write(w, v);
        else
            write_erased(w, &v, T::json_table());
    }
};

template <class T>
    requires TableRecord<T>
struct Schema<T> {
    static constexpr SchemaType type = SchemaType::object;
    static constexpr std::string_view format{};
    static constexpr const Table& (*table)() = &T::json_table;
};

// ---- entry points ------------------------------------------------------------------------

template <class T>
T read_record(std::string_view json) {
    Reader r(json);
    T out{};
    read_value(r, out);
    r.finish();
    return out;
}

template <class T>
void write_record(std::string& out, const T& v, Layout layout = Layout::pretty,
                  Mode mode = Mode::all_members) {
    Writer w(out, layout, mode);
    write_value(w, v);
}

template <class T>
std::string write_record(const T& v, Layout layout = Layout::pretty, Mode mode = Mode::all_members) {
    std::string out;
    write_record(out, v, layout, mode);
    return out;
}

}  // namespace kelvra::jio
