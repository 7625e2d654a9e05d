#pragma once
// Reading records and output-schema documents for the shaping tests, and the check that a
// result has exactly the members its schema announces.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "json-io/record.hpp"
#include "mcp/shape_support.hpp"

namespace kelvra::mcp::shape_test {

inline std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A record from one of the stand-in hub's fixture files ("flights/4711-ofp.json").
template <class T>
T fixture_record(const std::string& name) {
    return jio::read_record<T>(file_text(std::string(KELVRA_SOURCE_DIR) + "/tests/hub/fixtures/" + name));
}

// The output-schema document of a tool: the one reader the shaping tests share.
using shape_check::schema_document;

inline bool has_type(const nlohmann::json& value, const std::string& word) {
    if (word == "null") return value.is_null();
    if (word == "string") return value.is_string();
    if (word == "integer") return value.is_number_integer();
    if (word == "number") return value.is_number();
    if (word == "boolean") return value.is_boolean();
    if (word == "object") return value.is_object();
    if (word == "array") return value.is_array();
    return false;
}

// Every member the schema declares is there when required, none is there that it does not
// declare, and each value has one of the declared types; nested objects and array items
// are checked where the schema describes them. `note` may ride along on the top level.
inline void expect_fits_schema(const nlohmann::json& value, const nlohmann::json& schema, const std::string& at = "$",
                               bool note_allowed = true) {
    if (schema.contains("type")) {
        const auto& type = schema["type"];
        bool ok = false;
        if (type.is_string()) ok = has_type(value, type);
        for (const auto& word : type.is_array() ? type : nlohmann::json::array()) ok = ok || has_type(value, word);
        EXPECT_TRUE(ok) << at << ": " << value.dump() << " is not " << type.dump();
    }
    if (value.is_object() && schema.contains("properties")) {
        const auto& props = schema["properties"];
        for (const auto& [name, member] : value.items()) {
            if (name == "note" && note_allowed) continue;
            EXPECT_TRUE(props.contains(name)) << at << ": member " << name << " is not in the schema";
            if (props.contains(name)) expect_fits_schema(member, props[name], at + "." + name, false);
        }
        for (const auto& name : schema.value("required", nlohmann::json::array()))
            EXPECT_TRUE(value.contains(name.get<std::string>())) << at << ": required " << name << " is missing";
    }
    if (value.is_array() && schema.contains("items")) {
        for (std::size_t i = 0; i < value.size(); ++i)
            expect_fits_schema(value[i], schema["items"], at + "[" + std::to_string(i) + "]", false);
    }
}

}  // namespace kelvra::mcp::shape_test
