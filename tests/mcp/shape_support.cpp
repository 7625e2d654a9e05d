#include "mcp/shape_support.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "values/uuid.hpp"

namespace kelvra::mcp::shape_check {

using nlohmann::json;

UtcTime utc(std::string_view rfc3339) {
    const auto parsed = parse_rfc3339(rfc3339);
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

bool has_type_word(const json& value, const std::string& word) {
    if (word == "null") return value.is_null();
    if (word == "string") return value.is_string();
    if (word == "integer") return value.is_number_integer();
    if (word == "number") return value.is_number();
    if (word == "boolean") return value.is_boolean();
    if (word == "object") return value.is_object();
    if (word == "array") return value.is_array();
    return false;
}

void check_against(const json& schema, const json& value, const std::string& path, bool names_declared,
                   std::vector<std::string>& out) {
    static const std::set<std::string> known = {"type", "format", "description", "properties", "required",
                                                "items", "enum", "additionalProperties"};
    for (const auto& item : schema.items()) {
        if (!known.contains(item.key())) out.push_back(path + ": unknown keyword " + item.key());
    }
    if (const auto type = schema.find("type"); type != schema.end()) {
        bool ok = false;
        if (type->is_string()) ok = has_type_word(value, *type);
        for (const auto& word : type->is_array() ? *type : json::array()) ok = ok || has_type_word(value, word);
        if (!ok) {
            out.push_back(path + ": " + value.dump() + " is not " + type->dump());
            return;
        }
    }
    if (const auto values = schema.find("enum"); values != schema.end()) {
        if (std::find(values->begin(), values->end(), value) == values->end()) out.push_back(path + ": not in enum");
    }
    if (const auto format = schema.find("format"); format != schema.end() && value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (*format == "uuid" && !Uuid::parse(text)) out.push_back(path + ": not a uuid");
        if (*format == "date-time" && !parse_rfc3339(text)) out.push_back(path + ": not a date-time");
    }
    if (value.is_object()) {
        const json properties = schema.value("properties", json::object());
        for (const auto& name : schema.value("required", json::array())) {
            if (!value.contains(name.get<std::string>())) out.push_back(path + ": lacks " + name.get<std::string>());
        }
        for (const auto& [name, member] : value.items()) {
            if (const auto p = properties.find(name); p != properties.end()) {
                check_against(*p, member, path + "." + name, names_declared, out);
            } else if (const auto extra = schema.find("additionalProperties"); extra != schema.end()) {
                if (extra->is_boolean() && !*extra) out.push_back(path + ": extra member " + name);
                if (extra->is_object()) check_against(*extra, member, path + "." + name, names_declared, out);
            } else if (names_declared && !properties.empty() && !(path == "$" && name == "note")) {
                out.push_back(path + ": undeclared member " + name);
            }
        }
    }
    if (value.is_array()) {
        if (const auto items = schema.find("items"); items != schema.end()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                check_against(*items, value[i], path + "[" + std::to_string(i) + "]", names_declared, out);
            }
        }
    }
}

}  // namespace

json schema_document(std::string_view tool) {
    return json::parse(source_file_text("src/mcp/schemas/" + std::string(tool) + ".json"));
}

std::string resource_text(std::string_view file) {
    return source_file_text("src/mcp/resources/" + std::string(file));
}

std::vector<std::string> schema_breaks(const json& schema, const json& value, bool names_declared) {
    std::vector<std::string> out;
    check_against(schema, value, "$", names_declared, out);
    return out;
}

}  // namespace kelvra::mcp::shape_check
