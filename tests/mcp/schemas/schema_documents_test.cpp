// The output-schema documents of the flight tools: each parses, lists its required names in
// name order, and keeps the edge cases of the tools' schemas (type pairs, "" descriptions
// against absent ones, properties left out of "required").
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "mcp/shape_test_support.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using test::schema_document;

// json objects iterate in name order, so the result is sorted whatever the order in the document.
// The tests below rely on this when they compare it with literal lists and with the required
// arrays.
std::vector<std::string> names_of(const json& object) {
    std::vector<std::string> names;
    for (const auto& item : object.items()) names.push_back(item.key());
    return names;
}

// Walks every object schema of a document; schemas that declare properties must declare
// only those keywords the shared builders write.
void check_object_schemas(const json& schema, const std::string& at) {
    // Narrower than the set of keywords JSON Schema offers: enum and additionalProperties, for
    // instance, fail at any depth. A new keyword in one of these documents has to be added here
    // first.
    static const std::vector<std::string> keywords = {"description", "format", "items", "properties", "required", "type"};
    for (const auto& item : schema.items())
        EXPECT_NE(std::find(keywords.begin(), keywords.end(), item.key()), keywords.end()) << at << " " << item.key();
    if (schema.contains("required")) {
        const auto required = schema["required"].get<std::vector<std::string>>();
        // Plain string order, the same order in which json keeps its members, so a sorted required
        // list lines up with names_of.
        EXPECT_TRUE(std::is_sorted(required.begin(), required.end())) << at;
        for (const auto& name : required) EXPECT_TRUE(schema["properties"].contains(name)) << at << " " << name;
    }
    // Passes on each property's schema, not the properties object itself, so property names are
    // never held against the keyword list. The location grows as it goes:
    // list_flights.flights[].released names a member of a flight row.
    if (schema.contains("properties"))
        for (const auto& [name, property] : schema["properties"].items()) check_object_schemas(property, at + "." + name);
    if (schema.contains("items")) check_object_schemas(schema["items"], at + "[]");
}

// Used only by the walk in the next test; the other tables list their tools on their own.
const char* const kTools[] = {"list_flights", "get_flight", "get_ofp", "weight_and_balance",
                              "atc_plan", "flight_weather", "airport"};

TEST(SchemaDocuments, EachParsesAsAnObjectSchemaOfTheSharedKeywords) {
    for (const char* tool : kTools) {
        const json schema = schema_document(tool);
        EXPECT_EQ(schema["type"], "object") << tool;
        // Stricter than the walk: the top level must hold exactly these three members. A
        // description or format there would pass check_object_schemas but fails here.
        EXPECT_EQ(names_of(schema), (std::vector<std::string>{"properties", "required", "type"})) << tool;
        check_object_schemas(schema, tool);
    }
}

TEST(SchemaDocuments, RequiredNamesPerTool) {
    // not_required names the declared properties that the document must leave out of its required
    // list; an empty list means every property is required. A new property needs a higher count
    // here, and an entry in not_required if it is optional.
    const struct {
        const char* tool;
        std::size_t properties;
        std::vector<std::string> not_required;
    } cases[] = {
        {"list_flights", 4, {"window"}},
        {"get_flight", 23, {}},
        {"get_ofp", 13, {"alternates", "fuel", "route", "times", "weights"}},
        {"weight_and_balance", 12, {}},
        {"atc_plan", 22, {}},
        {"flight_weather", 4, {}},
        {"airport", 2, {}},
    };
    for (const auto& c : cases) {
        const json schema = schema_document(c.tool);
        // The expected list below is derived from the document itself, so a property dropped from
        // both properties and required would go unnoticed there. The fixed count catches it.
        EXPECT_EQ(schema["properties"].size(), c.properties) << c.tool;
        std::vector<std::string> expected;
        // Filters the sorted names and so keeps their order, which makes the comparison check
        // order as well as content. For list_flights, four properties without window leave three
        // required names.
        for (const auto& name : names_of(schema["properties"]))
            if (std::find(c.not_required.begin(), c.not_required.end(), name) == c.not_required.end())
                expected.push_back(name);
        EXPECT_EQ(schema["required"].get<std::vector<std::string>>(), expected) << c.tool;
    }
    // Follows from the row above, 13 properties less 5 optional ones, and states the result as a
    // number that does not depend on the filter.
    EXPECT_EQ(schema_document("get_ofp")["required"].size(), 8u);
}

TEST(SchemaDocuments, SpotTable) {
    // The value is JSON text, parsed before comparing, so the line break inside the status_history
    // literal has no effect, and strings carry their own quotes, as in "Item 9". Rows giving a
    // whole object pin the absence of other members too. The two cg rows differ on purpose: text
    // or null under dry_operating, a number or null under takeoff.
    const struct {
        const char* tool;
        const char* pointer;
        const char* value;
    } cases[] = {
        // Flight list rows: an empty description is kept as a member, a missing one leaves no member.
        {"list_flights", "/properties/flights/items/properties/registration", R"({"description":"","type":["string","null"]})"},
        {"list_flights", "/properties/flights/items/properties/released", R"({"type":"boolean"})"},
        {"list_flights", "/properties/flights/items/properties/halvo_id",
         R"({"description":"The HALVO flight number; also accepted as `flight`","type":["integer","null"]})"},
        {"list_flights", "/properties/flights/items/properties/open_exceptions",
         R"({"description":"Unacknowledged exceptions: critical, warn","type":"object"})"},
        {"list_flights", "/properties/window", R"({"description":"The STD window searched","type":"object"})"},
        {"list_flights", "/properties/flights/type", R"("array")"},
        // One flight: its phase time, status history, block times and sources.
        {"get_flight", "/properties/phase_since", R"({"format":"date-time","type":"string"})"},
        {"get_flight", "/properties/status_history",
         R"({"description":"The newest plan status changes, newest first; null if the hub could not give them",
             "items":{"type":"object"},"type":["array","null"]})"},
        {"get_flight", "/properties/block_times",
         R"({"description":"After the flight: taxi and block minutes","type":["object","null"]})"},
        {"get_flight", "/properties/sources", R"({"items":{"type":"object"},"type":"array"})"},
        // The OFP: id, registration, route and where the plan came from.
        {"get_ofp", "/properties/flight_id", R"({"format":"uuid","type":["string","null"]})"},
        {"get_ofp", "/properties/registration", R"({"description":"","type":["string","null"]})"},
        {"get_ofp", "/properties/route", R"({"type":"object"})"},
        {"get_ofp", "/properties/source",
         R"({"description":"The planning system, its flight id and the plan's revision","type":"object"})"},
        // Weight and balance: the cg spelled as text or as a number, the parts every mass needs, the unit.
        {"weight_and_balance", "/properties/dry_operating/properties/cg", R"({"description":"","type":["string","null"]})"},
        {"weight_and_balance", "/properties/takeoff/properties/cg", R"({"description":"","type":["number","null"]})"},
        {"weight_and_balance", "/properties/zero_fuel/required", R"(["cg","mass"])"},
        {"weight_and_balance", "/properties/payload/required",
         R"(["cargo_mass","passenger_mass","passengers","traffic_load"])"},
        {"weight_and_balance", "/properties/flight_id", R"({"description":"The hub's flight id","format":"uuid","type":"string"})"},
        {"weight_and_balance", "/properties/revision",
         R"({"description":"The source's revision of the document","format":"date-time","type":["string","null"]})"},
        {"weight_and_balance", "/properties/mass_unit",
         R"({"description":"kg, t or lb: the unit of every mass","type":"string"})"},
        // The ATC plan: its items named by number, the slot time.
        {"atc_plan", "/properties/persons_on_board", R"({"description":"Item 19","type":["string","null"]})"},
        {"atc_plan", "/properties/alternates", R"({"description":"Item 16","items":{"type":"string"},"type":"array"})"},
        {"atc_plan", "/properties/ctot",
         R"({"description":"The calculated take-off time of a slot; null without one","format":"date-time","type":["string","null"]})"},
        {"atc_plan", "/properties/eobt", R"({"description":"Item 13: HHMM, UTC","type":["string","null"]})"},
        {"atc_plan", "/properties/wake_category/description", R"("Item 9")"},
        {"atc_plan", "/properties/destination/description", R"("Item 16")"},
        // Weather and airports: optional reports, the codes the hub does not know.
        {"flight_weather", "/properties/airports/items/properties/metar", R"({"type":["object","null"]})"},
        {"flight_weather", "/properties/airports/items/properties/taf", R"({"type":["object","null"]})"},
        {"flight_weather", "/properties/flight_id", R"({"format":"uuid","type":["string","null"]})"},
        {"airport", "/properties/airports/items/properties/icao", R"({"type":"string"})"},
        {"airport", "/properties/airports/items/properties/elevation_ft", R"({"description":"","type":["integer","null"]})"},
        {"airport", "/properties/not_found",
         R"({"description":"Codes the hub does not know","items":{"type":"string"},"type":"array"})"},
    };
    // at() throws when the pointer finds nothing, so a missing property fails the test instead of
    // comparing as null; the rows after it are then not reached.
    for (const auto& c : cases)
        EXPECT_EQ(schema_document(c.tool).at(json::json_pointer(c.pointer)), json::parse(c.value)) << c.tool << c.pointer;
}

// Tests the checker rather than a document: schema_breaks must return nothing for a fitting answer
// and something for each kind of misfit. Without this, a checker that found nothing would let the
// tests that rely on it pass.
TEST(SchemaDocuments, TheShapingCheckerFindsEachKindOfBreak) {
    const json schema = schema_document("airport");
    // Fits the schema while also exercising its loose ends: null for country and timezone, and an
    // empty not_found array.
    const json good = json::parse(R"({"airports":[{"country":null,"elevation_ft":364,"iata":"FRA","icao":"EDDF",)"
                                  R"("lat":50.0,"lon":8.5,"name":"Frankfurt/Main","timezone":null}],"not_found":[]})");
    EXPECT_TRUE(test::schema_breaks(schema, good).empty());
    json with_note = good;
    // An undeclared member at the top level is accepted. The same thing inside an airport row
    // counts as a break, as the "extra" case below shows.
    with_note["note"] = "a replaced plan";
    EXPECT_TRUE(test::schema_breaks(schema, with_note).empty());
    // Works on a fresh copy of good each time, so every case has exactly one change and a finding
    // can only come from that change.
    const auto broken = [&](const char* pointer, const json& v) {
        json b = good;
        // A discarded json value marks removal, since null is a value a case might want to set.
        // For /airports/0/icao the parent is /airports/0, and icao is erased from it. Any other
        // value is written through the pointer, which creates what is not there: "extra" becomes a
        // new member, and index 0 of the empty not_found array becomes its first element.
        if (v.is_discarded()) b.at(json::json_pointer(pointer).parent_pointer()).erase(json::json_pointer(pointer).back());
        else b[json::json_pointer(pointer)] = v;
        return test::schema_breaks(schema, b);
    };
    // The digits are right but the value is a string, where the schema asks for an integer or
    // null.
    EXPECT_FALSE(broken("/airports/0/elevation_ft", "364").empty());     // type
    EXPECT_FALSE(broken("/airports/0/icao", json(json::value_t::discarded)).empty());  // required
    EXPECT_FALSE(broken("/airports/0/extra", 1).empty());                 // undeclared member
    // Turns not_found into [7], a number where the items must be strings.
    EXPECT_FALSE(broken("/not_found/0", 7).empty());                      // items
}

}  // namespace
}  // namespace kelvra::mcp
