#pragma once
// Small helpers of the result-shaping tests: times, records from JSON text, the output-schema
// documents from the source tree, and a check of a result against one.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"

namespace kelvra::test {

UtcTime utc(std::string_view rfc3339);

template <class T>
T record_from(std::string_view json_text) {
    return jio::read_record<T>(json_text);
}

// src/mcp/schemas/<tool>.json, parsed.
nlohmann::json schema_document(std::string_view tool);
// src/mcp/resources/<file>, as text.
std::string resource_text(std::string_view file);

// What in `value` breaks `schema` (types with null pairs, properties, required, items, enum,
// additionalProperties; formats uuid and date-time); an unknown keyword is itself a break.
// With `names_declared`, a member that an object's declared properties do not name is one
// too (a tool's `note` at the top excepted): the result's names match the document's.
std::vector<std::string> schema_breaks(const nlohmann::json& schema, const nlohmann::json& value,
                                       bool names_declared = true);

}  // namespace kelvra::test
