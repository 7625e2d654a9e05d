#pragma once
// Small records shaped like the hub's, covering every presence, family and kind.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json-io/json_value.hpp"
#include "json-io/record.hpp"

namespace kelvra::test {

// Strict, four optional members: the array form needs all four elements.
struct Fuel {
    std::optional<double> trip_kg, ramp_kg, taxi_kg, landing_kg;
    static const jio::Table& json_table();
};

// Strict, one member.
struct Source {
    std::string source;
    static const jio::Table& json_table();
};

// Lenient: every member may be missing.
struct Leg {
    std::string code;
    std::int32_t minutes = 0;
    bool released = false;
    std::vector<std::string> tags;
    std::optional<std::string> note;
    static const jio::Table& json_table();
};

// Strict, with every kind of member.
struct Flight {
    std::string id;
    std::int16_t seats = 0;
    std::uint32_t legs_count = 0;
    std::uint64_t total = 0;                 // usize
    std::optional<std::int64_t> delay;       // optional
    Fuel fuel;                               // nested, required
    std::optional<Fuel> spare;               // optional nested
    std::vector<Leg> legs;                   // defaulted list
    std::map<std::string, Source> sources;   // defaulted map
    std::string unit = "kg";                 // defaulted with a named default
    std::optional<std::string> remark;       // optional at the array's end
    static const jio::Table& json_table();
};

// Carries Fuel's members at its own level: object form only.
struct FuelDay {
    std::string day;
    Fuel fuel;
    static const jio::Table& json_table();
};

// A request body: absent members are left out except `label`.
struct KeyRequest {
    std::string name;
    std::optional<std::string> label;
    std::optional<std::string> scope;
    std::optional<std::string> reason;  // never written when absent
    static const jio::Table& json_table();
};

// Values from libs/values and a free JSON value.
struct Stamp {
    Uuid id;
    UtcTime at;
    std::optional<CalendarDate> day;
    jio::RawJson extra;    // missing: null
    std::uint64_t count = 0;
    static const jio::Table& json_table();
};

// A defaulted member between two required ones.
struct Gap {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    static const jio::Table& json_table();
};

}  // namespace kelvra::test
