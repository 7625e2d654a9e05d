/*
 * Walks a schema and a value together and collects mismatches as lines of text. schema_violations
 * starts check at the root with an empty pointer; check tests the value itself, then calls itself
 * for object members and array items, lengthening the pointer as it goes. The calls append to one
 * shared list, so a single run can report several violations, in the order they are met.
 */
#include "support/json_schema_check.hpp"

#include <nlohmann/json.hpp>

#include <regex>
#include <set>

#include "values/utc_time.hpp"

namespace kelvra::test {
namespace {

using nlohmann::json;

bool has_type(const json& v, const std::string& word) {
    if (word == "null") return v.is_null();
    if (word == "boolean") return v.is_boolean();
    // Goes by how the number is stored: 1.0 is parsed as a float, so it is a number but not an
    // integer.
    if (word == "integer") return v.is_number_integer();
    if (word == "number") return v.is_number();
    if (word == "string") return v.is_string();
    if (word == "array") return v.is_array();
    if (word == "object") return v.is_object();
    // An unknown type word fits no value, so a misspelt one shows up as a type violation.
    return false;
}

// Lower-case hex only, and regex_match needs the whole string to fit.
bool is_uuid(const std::string& s) {
    static const std::regex pattern("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_match(s, pattern);
}

void check(const json& schema, const json& v, const std::string& at, std::vector<std::string>& out) {
    static const std::set<std::string> known = {"type", "properties", "required", "items", "enum",
                                                "additionalProperties", "format", "description"};
    if (!schema.is_object()) {
        out.push_back(at + ": the schema is not an object");
        return;
    }
    for (const auto& [key, value] : schema.items())
        if (!known.count(key)) out.push_back(at + ": unknown keyword " + key);
    if (auto t = schema.find("type"); t != schema.end()) {
        bool ok = false;
        if (t->is_string()) ok = has_type(v, t->get<std::string>());
        else if (t->is_array())
            for (const json& w : *t) ok = ok || (w.is_string() && has_type(v, w.get<std::string>()));
        if (!ok) {
            out.push_back(at + ": " + v.dump() + " is not of type " + t->dump());
            // Stopping here gives one message for a wrongly typed value instead of follow-on ones
            // from the checks below.
            return;
        }
    }
    if (auto e = schema.find("enum"); e != schema.end()) {
        bool ok = false;
        for (const json& option : *e) ok = ok || option == v;
        if (!ok) out.push_back(at + ": " + v.dump() + " is not one of " + e->dump());
    }
    // Values that are not strings are skipped, so null under the type pair string and null passes
    // even with a format.
    if (auto f = schema.find("format"); f != schema.end() && v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (*f == "uuid" && !is_uuid(s)) out.push_back(at + ": " + s + " is not a uuid");
        else if (*f == "date-time" && !parse_rfc3339(s)) out.push_back(at + ": " + s + " is not a date-time");
        else if (*f != "uuid" && *f != "date-time") out.push_back(at + ": unknown format " + f->dump());
    }
    if (v.is_object()) {
        const json* properties = nullptr;
        if (auto p = schema.find("properties"); p != schema.end()) properties = &*p;
        if (auto r = schema.find("required"); r != schema.end())
            for (const json& name : *r)
                if (!v.contains(name.get<std::string>())) out.push_back(at + ": missing " + name.get<std::string>());
        const auto extra = schema.find("additionalProperties");
        // A member goes to its own schema in properties first, then to additionalProperties if
        // that is an object; with false it is refused, and with true or nothing it passes
        // unchecked. Item 0 of a root member legs ends up with the pointer /legs/0.
        for (const auto& [key, member] : v.items()) {
            const std::string here = at + "/" + key;
            if (properties && properties->contains(key)) check((*properties)[key], member, here, out);
            else if (extra != schema.end() && extra->is_object()) check(*extra, member, here, out);
            else if (extra != schema.end() && *extra == false) out.push_back(here + ": not allowed");
        }
    }
    if (v.is_array())
        if (auto items = schema.find("items"); items != schema.end())
            for (std::size_t i = 0; i < v.size(); ++i) check(*items, v[i], at + "/" + std::to_string(i), out);
}

}  // namespace

std::vector<std::string> schema_violations(const json& schema, const json& value) {
    std::vector<std::string> out;
    check(schema, value, "", out);
    return out;
}

}  // namespace kelvra::test
