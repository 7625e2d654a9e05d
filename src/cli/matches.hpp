#pragma once
// What the parser found for one command: typed values by argument id, and the chosen
// subcommand's own matches. Readers take values out by id with the type the definition fixes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/command_spec.hpp"
#include "core/flight_ref.hpp"
#include "values/calendar_date.hpp"
#include "values/uuid.hpp"

namespace kelvra::cli {

using Value = std::variant<bool, std::string, std::filesystem::path, std::int16_t, std::int32_t,
                           std::int64_t, std::uint32_t, std::uint64_t, Uuid, FlightRef,
                           CalendarDate>;

// A reader met a missing argument or subcommand; reported like a parse error (exit code 2).
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Matches {
public:
    explicit Matches(const CommandSpec& spec) : spec_(&spec) {}

    const CommandSpec& spec() const { return *spec_; }

    // Filled by the parser.
    void add(std::string_view id, Value v) { values_[std::string(id)].push_back(std::move(v)); }
    void set_subcommand(std::string name, Matches sub);
    bool has(std::string_view id) const { return values_.count(std::string(id)) != 0; }

    // Read by the readers. Asking for an id the definition lacks, or with another type than
    // its kind, is a programming error (std::logic_error).
    template <class T> std::optional<T> get(std::string_view id) const;
    template <class T> T require(std::string_view id) const;  // ReadError when absent
    template <class T> std::optional<std::vector<T>> get_all(std::string_view id) const;
    bool flag(std::string_view id) const { return require<bool>(id); }

    // The subcommand's name and matches; ReadError when none was chosen.
    std::pair<std::string_view, const Matches*> subcommand() const;

    // Ids read so far (tests check that readers read every declared id).
    const std::vector<std::string>& read_ids() const { return read_ids_; }

private:
    const std::vector<Value>* lookup(std::string_view id, bool (*type_ok)(ValueKind)) const;

    const CommandSpec* spec_;
    std::map<std::string, std::vector<Value>, std::less<>> values_;
    std::string sub_name_;
    std::shared_ptr<Matches> sub_;
    mutable std::vector<std::string> read_ids_;
};

// The value kind whose values a reader takes as T.
template <class T> bool holds_kind(ValueKind k);
template <> inline bool holds_kind<bool>(ValueKind k) { return k == ValueKind::Flag; }
template <> inline bool holds_kind<std::string>(ValueKind k) {
    return k == ValueKind::Text || k == ValueKind::Choice;
}
template <> inline bool holds_kind<std::filesystem::path>(ValueKind k) { return k == ValueKind::Path; }
template <> inline bool holds_kind<std::int16_t>(ValueKind k) { return k == ValueKind::I16; }
template <> inline bool holds_kind<std::int32_t>(ValueKind k) { return k == ValueKind::I32; }
template <> inline bool holds_kind<std::int64_t>(ValueKind k) { return k == ValueKind::I64; }
template <> inline bool holds_kind<std::uint32_t>(ValueKind k) { return k == ValueKind::U32; }
template <> inline bool holds_kind<std::uint64_t>(ValueKind k) { return k == ValueKind::U64; }
template <> inline bool holds_kind<Uuid>(ValueKind k) { return k == ValueKind::Uuid; }
template <> inline bool holds_kind<FlightRef>(ValueKind k) { return k == ValueKind::FlightRef; }
template <> inline bool holds_kind<CalendarDate>(ValueKind k) { return k == ValueKind::Date; }

template <class T> std::optional<T> Matches::get(std::string_view id) const {
    const std::vector<Value>* values = lookup(id, &holds_kind<T>);
    if (values == nullptr || values->empty()) return std::nullopt;
    return std::get<T>(values->front());
}

template <class T> T Matches::require(std::string_view id) const {
    std::optional<T> v = get<T>(id);
    if (!v) throw ReadError("the following required argument was not provided: " + std::string(id));
    return std::move(*v);
}

template <class T> std::optional<std::vector<T>> Matches::get_all(std::string_view id) const {
    const std::vector<Value>* values = lookup(id, &holds_kind<T>);
    if (values == nullptr) return std::nullopt;
    std::vector<T> out;
    for (const Value& v : *values) out.push_back(std::get<T>(v));
    return out;
}

}  // namespace kelvra::cli
