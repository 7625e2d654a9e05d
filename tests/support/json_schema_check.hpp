#pragma once
// A small JSON Schema validator for the tools' output schemas: type (a word or a pair),
// properties, required, items, enum, additionalProperties and the formats uuid and
// date-time. Any other keyword is itself a violation, so a schema cannot say more than
// the check understands.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace kelvra::test {

// Each violation as "{pointer}: {what}"; empty when the value follows the schema.
std::vector<std::string> schema_violations(const nlohmann::json& schema, const nlohmann::json& value);

}  // namespace kelvra::test
