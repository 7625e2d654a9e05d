/*
 * Checks the output-schema documents of the operations tools in two ways. A recursive walk applies
 * general rules to every nested schema of each tool, and tables of JSON pointers then compare
 * chosen places with exact values. The last table covers descriptions that must be missing rather
 * than empty. Documents are loaded through schema_document for each check, so the tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "mcp/shape_support.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using test::schema_document;

// Drives only the full walk. The spot tables name their tools themselves, so a tool added here
// gets the general checks but no exact ones.
constexpr const char* kShapedTools[] = {
    "flight_notams", "area_notams",   "recent_events", "flight_changes", "evidence_trail", "actual_vs_planned",
    "exception_board", "eff_readiness", "eff_packages", "eff_ready_list", "analytics",
};

// Every object level: known keywords only, every required name declared, types well formed.
void expect_well_formed(const json& schema, const std::string& path) {
    // These are schema keywords, not property names. A keyword outside the set, such as oneOf,
    // fails until it is added here, and a new keyword that holds a schema also needs its own
    // recursive step below.
    static const std::set<std::string> keywords = {"type", "format", "description", "properties", "required",
                                                   "items", "enum", "additionalProperties"};
    // ASSERT leaves only this call, so a broken branch is reported once and the walk goes on with
    // its siblings.
    ASSERT_TRUE(schema.is_object()) << path;
    for (const auto& item : schema.items()) EXPECT_TRUE(keywords.contains(item.key())) << path << " " << item.key();
    ASSERT_TRUE(schema.contains("type")) << path;
    if (schema.contains("required")) {
        for (const auto& name : schema["required"]) {
            // Each required name must be declared at the same level. The order of the names is not
            // checked here; SpotTable does that for some tools.
            EXPECT_TRUE(schema["properties"].contains(name.get<std::string>())) << path << " requires " << name;
        }
    }
    if (schema.contains("properties")) {
        // Recurses into the property values, so a property may itself be named "type" or "items"
        // without being taken for a keyword. The path grows on the way down: a flight inside an
        // event is reported as recent_events.events[].flight.
        for (const auto& [name, property] : schema["properties"].items()) expect_well_formed(property, path + "." + name);
    }
    // Expects one schema for all elements; an array of schemas would fail the object check at the
    // top of the call.
    if (schema.contains("items")) expect_well_formed(schema["items"], path + "[]");
    // The value has to be a schema too. A plain true or false fails the object check, although
    // JSON Schema itself permits it.
    if (schema.contains("additionalProperties")) expect_well_formed(schema["additionalProperties"], path + "{}");
}

TEST(OpsSchemaDocuments, EachParsesAsAnObjectSchema) {
    for (const char* tool : kShapedTools) {
        const json schema = schema_document(tool);
        // The top level must be exactly "object"; a pair with null, as used for optional sections,
        // is not accepted here.
        EXPECT_EQ(schema["type"], "object") << tool;
        // Applies to the top level only. Nested levels may have it, as the flights member of
        // recent_events does.
        EXPECT_FALSE(schema.contains("additionalProperties")) << tool;
        expect_well_formed(schema, tool);
    }
}

TEST(OpsSchemaDocuments, SpotTable) {
    // The pointer is a JSON Pointer into the tool's document, and expected is JSON text. A string
    // therefore needs its own quotes inside the raw literal: R"("R1 to R15")" is a string, and
    // R"("")" an empty description that is present.
    struct Spot { const char* tool; const char* pointer; const char* expected; };
    // Comparison is on parsed values: member order in an object does not matter, but array order
    // does, so ["string","null"] and the required lists are pinned as written. A row that gives a
    // whole object also proves that nothing else is in it: {"type":"boolean"} rules out a
    // description. A row that points at /type or /description says nothing about the members
    // beside it.
    const Spot spots[] = {
        // Required arrays in the order the tools announce them, not in name order.
        {"recent_events", "/required",
         R"(["events","total","truncated","window","by_type","next_cursor","note","flights"])"},
        {"flight_changes", "/required",
         R"(["flight","released_at","status_changes","notam_changes","notam_changes_reason","exceptions","notes"])"},
        {"eff_packages", "/properties/documents/required", R"(["rows","total","truncated","package_id"])"},
        {"analytics", "/required", R"(["kind","period"])"},
        {"actual_vs_planned", "/properties/fuel_kg/properties/trip/required",
         R"(["actual","delta","delta_pct","planned"])"},
        {"actual_vs_planned", "/properties/mass_kg/properties/zfw/required", R"(["actual","delta","planned"])"},
        // recent_events
        {"recent_events", "/properties/flights/additionalProperties", R"({"type":"object"})"},
        {"recent_events", "/properties/events/items/properties/flight/type", R"(["string","null"])"},
        {"recent_events", "/properties/note", R"({"description":"What was cut, or which plan a HALVO number names","type":["string","null"]})"},
        {"recent_events", "/properties/events/items/properties/at", R"({"format":"date-time","type":"string"})"},
        // flight_changes: the list sections
        {"flight_changes", "/properties/status_changes/description",
         R"("Plan status changes, newest first; null when the section was not asked for")"},
        {"flight_changes", "/properties/exceptions/type", R"(["object","null"])"},
        {"flight_changes", "/properties/notes/properties/rows/items", R"({"type":"object"})"},
        {"flight_changes", "/properties/flight", R"({"description":"id, flight_number, route, std, plan_status","type":"object"})"},
        // area_notams: category and severity of a row are not required; only the envelope is
        {"area_notams", "/required", R"(["notams","total","truncated"])"},
        {"area_notams", "/properties/notams/items/required",
         R"(["location","lower_level","number","q_code","schedule","text","upper_level","valid_from","valid_to"])"},
        {"area_notams", "/properties/sigmets/type", R"(["array","null"])"},
        {"area_notams", "/properties/min_severity", R"({"type":"string"})"},
        // flight_notams
        {"flight_notams", "/properties/sections/items/properties/phase/enum",
         R"(["departure","en_route","destination","alternate"])"},
        {"flight_notams", "/properties/sections/items/properties/notams/items/properties/new_today", R"({"type":"boolean"})"},
        {"flight_notams", "/properties/sections/items/properties/notams/items/properties/q_code/description", R"("")"},
        {"flight_notams", "/properties/sections/items/properties/notams/items/properties/category/description", R"("")"},
        {"flight_notams", "/properties/flight_id", R"({"format":"uuid","type":["string","null"]})"},
        {"flight_notams", "/properties/plan_revision/type", R"(["object","null"])"},
        // evidence_trail
        {"evidence_trail", "/properties/links/items/properties/flight_id",
         R"({"description":"The hub's flight id","type":["string","null"]})"},
        {"evidence_trail", "/properties/links/items/properties/seq", R"({"type":"integer"})"},
        // actual_vs_planned
        {"actual_vs_planned", "/properties/load/properties/pax", R"({"description":"","type":["integer","null"]})"},
        {"actual_vs_planned", "/properties/delays/properties/codes",
         R"({"description":"code and minutes","items":{"type":"object"},"type":"array"})"},
        {"actual_vs_planned", "/properties/times/properties/block_min",
         R"({"description":"planned, actual and delta block time in minutes","type":"object"})"},
        // exception_board
        {"exception_board", "/properties/flights/items/properties/std",
         R"({"description":"","format":"date-time","type":["string","null"]})"},
        {"exception_board", "/properties/flights/items/properties/flight_id",
         R"({"description":"The hub's flight id","format":"uuid","type":"string"})"},
        // eff_readiness and eff_ready_list
        {"eff_readiness", "/properties/rules/items/properties/id/description", R"("R1 to R15")"},
        {"eff_readiness", "/properties/package_stale/type", R"(["boolean","null"])"},
        {"eff_readiness", "/properties/latest_package",
         R"({"description":"null: no package was built yet","type":["object","null"]})"},
        {"eff_readiness", "/properties/flight_id/description", R"("")"},
        {"eff_ready_list", "/properties/flights/items/properties/package_stale", R"({"type":"boolean"})"},
        {"eff_ready_list", "/properties/flights/items/properties/failing",
         R"({"description":"Blocking rules that fail","items":{"type":"string"},"type":"array"})"},
        {"eff_ready_list", "/properties/flights/items/properties/flight_number/description", R"("")"},
        // eff_packages and analytics
        {"eff_packages", "/properties/documents/type", R"(["object","null"])"},
        {"eff_packages", "/properties/documents/properties/package_id",
         R"({"description":"The package these documents are in","format":"uuid","type":"string"})"},
        {"analytics", "/properties/kind/enum", R"(["fuel","delays","routes"])"},
        {"analytics", "/properties/period", R"({"type":"object"})"},
        {"analytics", "/properties/routes/properties/rows/items", R"({"type":"object"})"},
    };
    for (const Spot& spot : spots) {
        const json schema = schema_document(spot.tool);
        const json::json_pointer pointer(spot.pointer);
        // Gives a missing place a readable failure with tool and pointer, where at() below would
        // throw. Being an ASSERT, it also ends the test at the first one, so later rows are not
        // compared in that run.
        ASSERT_TRUE(schema.contains(pointer)) << spot.tool << spot.pointer;
        EXPECT_EQ(schema.at(pointer), json::parse(spot.expected)) << spot.tool << spot.pointer;
    }
}

// Keeps the difference between no description and an empty one. In the NOTAM rows of
// flight_notams, for example, q_code has "" by SpotTable while new_today must have no such member.
TEST(OpsSchemaDocuments, DescriptionsLeftOutAreAbsentNotEmpty) {
    struct Spot { const char* tool; const char* pointer; };
    const Spot spots[] = {
        {"flight_notams", "/properties/sections/items/properties/notams/items/properties/new_today"},
        {"flight_notams", "/properties/sections"},
        {"recent_events", "/properties/events"},
        {"evidence_trail", "/properties/links/items/properties/type"},
        {"exception_board", "/properties/flights/items/properties/critical"},
        {"eff_packages", "/properties/packages"},
        {"analytics", "/properties/kind"},
    };
    for (const Spot& spot : spots) {
        // at() throws if the pointer leads nowhere, so a renamed property fails instead of passing
        // as one without a description. contains() is true for an empty string as well, which is
        // what makes "" count as a failure here.
        EXPECT_FALSE(schema_document(spot.tool).at(json::json_pointer(spot.pointer)).contains("description"))
            << spot.tool << spot.pointer;
    }
}

}  // namespace
}  // namespace kelvra::mcp
