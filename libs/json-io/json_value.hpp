#pragma once
// Generic JSON values (nlohmann::json, objects sorted by name) through the same reader and
// writer as records: the same error texts, the same number and text layout. Only the type's
// name is seen here: a .cpp that builds or reads values includes <nlohmann/json.hpp> too.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

#include "json-io/record.hpp"

namespace kelvra::jio {

// Any value, null included; a name given twice in an object keeps its last value. Nesting
// counts towards the reader's depth limit.
template <>
struct Kind<nlohmann::json> {
    static void read(Reader& r, nlohmann::json& v);
    static void write(Writer& w, const nlohmann::json& v);
};

// A whole document as a generic value (only white space may follow it).
nlohmann::json read_json(std::string_view text);
// Written by the one writer (objects in name order).
std::string write_json(const nlohmann::json& v, Layout layout = Layout::pretty);
void write_json(std::string& out, const nlohmann::json& v, Layout layout = Layout::pretty);

// An opaque member's value, and back.
nlohmann::json read_json(const RawJson& raw);
RawJson to_raw_json(const nlohmann::json& v);

// A record as a generic value: its members then sort by name.
nlohmann::json to_json_value_from_text(std::string_view compact_json);
template <class T>
auto to_json_value(const T& v) {  // nlohmann::json, complete where it is called
    return to_json_value_from_text(write_record(v, Layout::compact));
}

}  // namespace kelvra::jio
