#pragma once
// Hub records as JSON: one declarative member table per record both reads and writes it.
//
// Declaring a record (header, then the table in the record's .cpp):
//
//     struct PlannedFuel {
//         std::optional<double> trip_kg, ramp_kg;
//         std::string unit = "kg";            // a default may also live here
//         std::vector<FlightSource> sources;  // nested record list
//         static const jio::Table<PlannedFuel>& json_table();
//     };
//
//     const jio::Table<PlannedFuel>& PlannedFuel::json_table() {
//         static const auto table = jio::strict<PlannedFuel>("PlannedFuel", {
//             jio::optional("trip_kg", &PlannedFuel::trip_kg),
//             jio::optional_tail("ramp_kg", &PlannedFuel::ramp_kg),
//             jio::defaulted("unit", &PlannedFuel::unit, std::string("kg")),
//             jio::required("sources", &PlannedFuel::sources),
//         });
//         return table;
//     }
//
// The name is given without "struct "; members are listed in declared order (the array form
// and the written order). Families: jio::strict (missing required members and short arrays
// fail) and jio::lenient (any member may be missing). Presence of a member:
//   required(name, &T::m)       strict: must be present (and its array element given);
//                               lenient: may be missing. null is refused (except for a
//                               nlohmann::json member, where null is a value).
//   optional(name, &T::m)       m is std::optional<V>; missing or null -> nullopt; in the
//                               array form of a strict record its element must be given.
//   optional_tail(name, &T::m)  as optional, and it may also be left off the array's end.
//   defaulted(name, &T::m[, v]) missing (object or array form) -> v, or without v the value
//                               of T{} (the empty value or the struct's own initializer);
//                               null is refused.
//   flatten(&T::inner)          the members of inner's table at this level; the record is
//                               then read from the object form only.
// Flags as a last argument, combined with |: jio::usize (a u64 count, named "usize" in
// messages), jio::null_when_absent (written as null in body mode instead of being left
// out), jio::omit_when_absent (left out whenever absent, in every mode).
//
// Value kinds (by the member's C++ type): std::string, bool, int8..int64, uint8..uint64,
// double, UtcTime, CalendarDate, Uuid, a record with json_table() (or json_read/json_write),
// std::vector<V>, std::map<std::string, V>, std::optional<V>, and nlohmann::json (include
// "json-io/json_value.hpp"). Another kind: specialise jio::Kind<V> with static
// read(Reader&, V&) and write(Writer&, const V&).
//
// Hand-written readers: a record may declare `static void json_read(jio::Reader&, T&)` (and
// `json_write(jio::Writer&, const T&)`); they replace the table for that direction. They can
// reuse read_with_table / read_value / write_value below, and fail through the Reader
// (fail, fail_at_key, fail_invalid_type) so that messages carry the position.
//
// Writing: Layout::pretty (two spaces) or compact; Mode::answer writes every member (absent
// ones as null), Mode::body (request bodies) leaves absent optional members out.
//
// Entry points:
//   read_record<T>(text)                   whole document, only white space after; throws
//                                          jio::ReadError ("missing field `id` at line 1
//                                          column 7"). T may be a list: std::vector<R>.
//   write_record(value, layout, mode)      -> std::string; write_record(out, ...) appends.
//   to_json_value(value)                   -> nlohmann::json (json-io/json_value.hpp).
// A failed read returns nothing: no partly read record is ever handed out.
// Everything lives in namespace kelvra::jio.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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
enum class Presence { required, optional, optional_tail, defaulted };

// Member flags, combined with |.
struct Flags {
    unsigned bits = 0;
    constexpr bool has(Flags f) const { return (bits & f.bits) != 0; }
};
constexpr Flags operator|(Flags a, Flags b) { return {a.bits | b.bits}; }
inline constexpr Flags usize{1u << 0};
inline constexpr Flags null_when_absent{1u << 1};
inline constexpr Flags omit_when_absent{1u << 2};

// One member's reading and writing, with the record behind a void pointer so that the
// engine is compiled once for all records.
class MemberOps {
public:
    virtual ~MemberOps() = default;
    virtual void read(Reader& r, void* record) const = 0;
    virtual void set_default(void* record) const = 0;  // only for members with a default
    virtual bool absent(const void* record) const = 0;
    virtual void write(Writer& w, const void* record) const = 0;
};

struct ErasedMember {
    std::string name;
    Presence presence;
    Flags flags;
    bool has_default = false;
    bool must_be_present = false;  // object form: "missing field"
    bool needs_element = false;    // array form: "invalid length"
    bool decided = false;          // the two above are set (by this table or a flattened one)
    std::shared_ptr<const MemberOps> ops;
};

struct ErasedTable {
    std::string type_name;    // "struct PlannedFuel"
    std::string length_text;  // "struct PlannedFuel with 4 elements"
    Family family = Family::strict;
    bool object_only = false;
    std::vector<ErasedMember> members;
};

// The engine (record.cpp).
void read_erased(Reader& r, void* record, const ErasedTable& table);
void write_erased(Writer& w, const void* record, const ErasedTable& table);
void finish_table(ErasedTable& table, Family family, std::string_view name);

namespace detail {

template <class X>
inline constexpr bool is_optional_v = false;
template <class X>
inline constexpr bool is_optional_v<std::optional<X>> = true;

template <class T, class V>
class FieldOps final : public MemberOps {
public:
    FieldOps(V T::*field, Flags flags, std::optional<V> def)
        : field_(field), flags_(flags), default_(std::move(def)) {}

    void read(Reader& r, void* record) const override {
        V& v = static_cast<T*>(record)->*field_;
        if constexpr (std::is_same_v<V, std::uint64_t>) {
            if (flags_.has(usize)) return Kind<V>::read(r, v, "usize");
        } else if constexpr (std::is_same_v<V, std::optional<std::uint64_t>>) {
            if (flags_.has(usize)) {
                if (r.take_null())
                    v.reset();
                else
                    Kind<std::uint64_t>::read(r, v.emplace(), "usize");
                return;
            }
        }
        read_value(r, v);
    }
    void set_default(void* record) const override {
        if (default_) static_cast<T*>(record)->*field_ = *default_;
    }
    bool absent(const void* record) const override {
        if constexpr (is_optional_v<V>)
            return !(static_cast<const T*>(record)->*field_).has_value();
        else
            return false;
    }
    void write(Writer& w, const void* record) const override {
        write_value(w, static_cast<const T*>(record)->*field_);
    }

private:
    V T::*field_;
    Flags flags_;
    std::optional<V> default_;
};

// A member of an inner record, reached through the outer record's member.
template <class T, class R>
class ProjectedOps final : public MemberOps {
public:
    ProjectedOps(R T::*field, std::shared_ptr<const MemberOps> inner)
        : field_(field), inner_(std::move(inner)) {}
    void read(Reader& r, void* record) const override {
        inner_->read(r, &(static_cast<T*>(record)->*field_));
    }
    void set_default(void* record) const override {
        inner_->set_default(&(static_cast<T*>(record)->*field_));
    }
    bool absent(const void* record) const override {
        return inner_->absent(&(static_cast<const T*>(record)->*field_));
    }
    void write(Writer& w, const void* record) const override {
        inner_->write(w, &(static_cast<const T*>(record)->*field_));
    }

private:
    R T::*field_;
    std::shared_ptr<const MemberOps> inner_;
};

}  // namespace detail

// One entry of a table: a member, or (flatten) the members of another record.
template <class T>
struct Member {
    std::vector<ErasedMember> members;
    bool flattened = false;
};

template <class T>
class Table {
public:
    Table(Family family, std::string_view name, std::initializer_list<Member<T>> entries) {
        for (const auto& e : entries) {
            erased_.members.insert(erased_.members.end(), e.members.begin(), e.members.end());
            if (e.flattened) erased_.object_only = true;
        }
        finish_table(erased_, family, name);
    }
    const ErasedTable& erased() const { return erased_; }
    const std::string& type_name() const { return erased_.type_name; }

private:
    ErasedTable erased_;
};

template <class T>
Table<T> strict(std::string_view name, std::initializer_list<Member<T>> members) {
    return Table<T>(Family::strict, name, members);
}
template <class T>
Table<T> lenient(std::string_view name, std::initializer_list<Member<T>> members) {
    return Table<T>(Family::lenient, name, members);
}

namespace detail {
template <class T, class V>
Member<T> make_member(std::string_view name, V T::*field, Presence presence, Flags flags,
                      std::optional<V> def = std::nullopt) {
    ErasedMember m;
    m.name = std::string(name);
    m.presence = presence;
    m.flags = flags;
    m.has_default = def.has_value();
    m.ops = std::make_shared<FieldOps<T, V>>(field, flags, std::move(def));
    return Member<T>{{std::move(m)}, false};
}
}  // namespace detail

template <class T, class V>
Member<T> required(std::string_view name, V T::*field, Flags flags = {}) {
    return detail::make_member(name, field, Presence::required, flags);
}
template <class T, class V>
Member<T> optional(std::string_view name, std::optional<V> T::*field, Flags flags = {}) {
    return detail::make_member(name, field, Presence::optional, flags);
}
template <class T, class V>
Member<T> optional_tail(std::string_view name, std::optional<V> T::*field, Flags flags = {}) {
    return detail::make_member(name, field, Presence::optional_tail, flags);
}
template <class T, class V>
Member<T> defaulted(std::string_view name, V T::*field, Flags flags = {}) {
    return detail::make_member(name, field, Presence::defaulted, flags);
}
template <class T, class V, class D>
    requires(std::is_constructible_v<V, D &&> && !std::is_same_v<std::remove_cvref_t<D>, Flags>)
Member<T> defaulted(std::string_view name, V T::*field, D&& value, Flags flags = {}) {
    return detail::make_member(name, field, Presence::defaulted, flags,
                               std::optional<V>(V(std::forward<D>(value))));
}
template <class T, class R>
    requires TableRecord<R>
Member<T> flatten(R T::*field) {
    Member<T> out{{}, true};
    for (const auto& inner : R::json_table().erased().members) {
        ErasedMember m = inner;
        m.ops = std::make_shared<detail::ProjectedOps<T, R>>(field, inner.ops);
        out.members.push_back(std::move(m));
    }
    return out;
}

// Reads a record's object or array form by its table (for hand-written readers too).
template <class T>
void read_with_table(Reader& r, const Table<T>& table, T& out) {
    read_erased(r, &out, table.erased());
}
template <class T>
void write_with_table(Writer& w, const Table<T>& table, const T& v) {
    write_erased(w, &v, table.erased());
}

template <class T>
    requires(TableRecord<T> || CustomRead<T>)
struct Kind<T> {
    static void read(Reader& r, T& v) {
        if constexpr (CustomRead<T>)
            T::json_read(r, v);
        else
            read_with_table(r, T::json_table(), v);
    }
    static void write(Writer& w, const T& v) {
        if constexpr (CustomWrite<T>)
            T::json_write(w, v);
        else
            write_with_table(w, T::json_table(), v);
    }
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
                  Mode mode = Mode::answer) {
    Writer w(out, layout, mode);
    write_value(w, v);
}

template <class T>
std::string write_record(const T& v, Layout layout = Layout::pretty, Mode mode = Mode::answer) {
    std::string out;
    write_record(out, v, layout, mode);
    return out;
}

}  // namespace kelvra::jio
