/*
 * Finds a tool's output schema by exact name in the array generated at build time and parses it.
 */
#include "mcp/tools/output_schemas.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "json-io/json_value.hpp"

namespace kelvra::mcp {

// Generated from the schema files listed in CMake.
extern const EmbeddedDocument kEmbeddedOutputSchemas[];
extern const std::size_t kEmbeddedOutputSchemaCount;

std::span<const EmbeddedDocument> output_schema_documents() {
    return {kEmbeddedOutputSchemas, kEmbeddedOutputSchemaCount};
}

nlohmann::json output_schema(std::string_view tool_name) {
    for (const EmbeddedDocument& doc : output_schema_documents())
        if (doc.name == tool_name) return jio::read_json(doc.text);
    // The names come from the tool table, so a miss is a mistake in the build, not bad input.
    throw std::logic_error("no output schema embedded for " + std::string(tool_name));
}

}  // namespace kelvra::mcp
