/*
 * Gives the shaping tests their times, their schema and resource files, and a checker for results.
 * The checker runs the general schema validation first, then walks schema and value side by side
 * to find members the schema does not name, and returns both sets of messages in one list. An
 * empty list means the result fits.
 */
#include "mcp/shape_support.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "support/json_schema_check.hpp"
#include "values/uuid.hpp"

namespace kelvra::test {

using nlohmann::json;

UtcTime utc(std::string_view rfc3339) {
    const auto parsed = parse_rfc3339(rfc3339);
    // Throwing makes a mistyped time stop the test instead of yielding a default time.
    if (!parsed) throw std::invalid_argument("bad time in test: " + std::string(rfc3339));
    return parsed->utc;
}

namespace {

std::string source_file_text(const std::string& relative) {
    std::ifstream in(std::string(KELVRA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Members an object's declared properties do not name, where the schema leaves
// additionalProperties open; a tool's `note` rides along at the top.
void find_undeclared(const json& schema, const json& value, const std::string& path, std::vector<std::string>& out) {
    if (!schema.is_object()) return;
    if (value.is_object()) {
        // An object schema without `properties` yields an empty set here, so free-form maps such
        // as counts by type are not reported.
        const json properties = schema.value("properties", json::object());
        for (const auto& [name, member] : value.items()) {
            if (const auto p = properties.find(name); p != properties.end()) {
                find_undeclared(*p, member, path + "." + name, out);
            } else if (!schema.contains("additionalProperties") && !properties.empty() &&
                       !(path == "$" && name == "note")) {
                // A stray member x in the first flight reads "$.flights[0]: undeclared member x".
                out.push_back(path + ": undeclared member " + name);
            }
        }
    }
    // Each element is checked against the one `items` schema, with its index added to the path.
    if (value.is_array())
        if (const auto items = schema.find("items"); items != schema.end())
            for (std::size_t i = 0; i < value.size(); ++i)
                find_undeclared(*items, value[i], path + "[" + std::to_string(i) + "]", out);
}

}  // namespace

json schema_document(std::string_view tool) {
    return json::parse(source_file_text("src/mcp/schemas/" + std::string(tool) + ".json"));
}

std::string resource_text(std::string_view file) {
    return source_file_text("src/mcp/resources/" + std::string(file));
}

std::vector<std::string> schema_breaks(const json& schema, const json& value, bool names_declared) {
    std::vector<std::string> out = test::schema_violations(schema, value);
    if (names_declared) find_undeclared(schema, value, "$", out);
    return out;
}

}  // namespace kelvra::test
