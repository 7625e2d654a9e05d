/*
 * Builds the JSON schema fragments and result pieces that the tools share. The schema side and the
 * value side mirror each other: rows_schema describes what list_envelope produces, and
 * nullable_date_time_property suits the output of utc_time_or_null. Because output_object_schema
 * makes every property required, a result must carry an absent value as null instead of leaving
 * the member out.
 */
#include "mcp/shape/result_helpers.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {

using nlohmann::json;

json nullable_property(std::string_view type_word, std::string_view description) {
    json p = json::object();
    p["description"] = std::string(description);
    p["type"] = json::array({std::string(type_word), "null"});
    return p;
}

json nullable_date_time_property(std::string_view description) {
    json p = nullable_property("string", description);
    // The format constrains strings only, so null still satisfies the schema.
    p["format"] = "date-time";
    return p;
}

json uuid_property(std::string_view description) {
    json p = json::object();
    p["description"] = std::string(description);
    p["format"] = "uuid";
    p["type"] = "string";
    return p;
}

json output_object_schema(json properties) {
    // The names are collected before `properties` is moved into the schema below. Anything but an
    // object gives an empty required list.
    json required = json::array();
    if (properties.is_object()) {
        for (const auto& item : properties.items()) required.push_back(item.key());
    }
    json schema = json::object();
    schema["properties"] = std::move(properties);
    schema["required"] = std::move(required);
    schema["type"] = "object";
    return schema;
}

json rows_schema(std::string_view rows_name, json item_schema) {
    json props = json::object();
    json rows = json::object();
    rows["items"] = std::move(item_schema);
    rows["type"] = "array";
    props[std::string(rows_name)] = std::move(rows);
    props["total"] = json{{"description", "How many there are in all"}, {"type", "integer"}};
    props["truncated"] = json{{"description", "Some were left out: raise the limit or narrow the search"},
                              {"type", "boolean"}};
    // Going through output_object_schema makes the rows, total and truncated all required.
    return output_object_schema(std::move(props));
}

json enum_values4(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
    return json::array({std::string(a), std::string(b), std::string(c), std::string(d)});
}

json enum_values3(std::string_view a, std::string_view b, std::string_view c) {
    return json::array({std::string(a), std::string(b), std::string(c)});
}

json utc_time_or_null(const std::optional<UtcTime>& t) {
    if (!t) return nullptr;
    return format_utc_instant(*t);
}

json list_envelope(std::string_view rows_name, std::vector<json> rows, std::uint64_t total) {
    // A total of 7 with 5 rows is truncated; a total equal to or below the row count is not.
    const bool truncated = total > rows.size();
    json out = json::object();
    // Starting from an explicit array makes an empty list come out as [] and not null.
    json array = json::array();
    for (auto& row : rows) array.push_back(std::move(row));
    out[std::string(rows_name)] = std::move(array);
    out["total"] = total;
    out["truncated"] = truncated;
    return out;
}

}  // namespace kelvra::mcp
