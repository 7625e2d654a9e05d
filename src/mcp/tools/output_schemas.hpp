#pragma once
// The tools' output schemas: JSON documents embedded at build time, one per tool.
#include <nlohmann/json_fwd.hpp>

#include <span>
#include <string_view>

namespace kelvra::mcp {

struct EmbeddedDocument {
    std::string_view name;  // the file name without ".json"
    std::string_view text;
};

std::span<const EmbeddedDocument> output_schema_documents();

// The document named after the tool, read anew on every call; std::logic_error when the
// build embedded none of that name.
nlohmann::json output_schema(std::string_view tool_name);

}  // namespace kelvra::mcp
