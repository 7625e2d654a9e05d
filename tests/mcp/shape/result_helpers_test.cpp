/*
 * Checks the helpers that build schema fragments, time text and the envelope around a list of
 * rows. Each test calls them directly and compares the returned JSON or text, with no fixtures and
 * no state carried between tests.
 */
#include "mcp/shape/result_helpers.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

TEST(ResultHelpers, PropertyBuilders) {
    EXPECT_EQ(nullable_property("integer", ""), json::parse(R"({"description":"","type":["integer","null"]})"));
    EXPECT_EQ(nullable_date_time_property("When"),
              json::parse(R"({"description":"When","format":"date-time","type":["string","null"]})"));
    EXPECT_EQ(uuid_property("Id"), json::parse(R"({"description":"Id","format":"uuid","type":"string"})"));
}

TEST(ResultHelpers, ObjectSchemaRequiresEveryMemberInNameOrder) {
    json props = {{"std", json::object()}, {"id", json::object()}, {"sta", json::object()}};
    EXPECT_EQ(output_object_schema(props)["required"], json::parse(R"(["id","sta","std"])"));
    EXPECT_EQ(output_object_schema(json::object()),
              json::parse(R"({"properties":{},"required":[],"type":"object"})"));
    // Properties that are not an object are passed through as they are, with an empty required
    // list, instead of throwing.
    const json odd = output_object_schema(json(3));
    EXPECT_EQ(odd["required"], json::array());
    EXPECT_EQ(odd["properties"], json(3));
}

TEST(ResultHelpers, RowsSchema) {
    const json s = rows_schema("flights", json{{"type", "object"}});
    EXPECT_EQ(s["required"], json::parse(R"(["flights","total","truncated"])"));
    EXPECT_EQ(s["properties"]["flights"], json::parse(R"({"items":{"type":"object"},"type":"array"})"));
    // The list's name is sorted in among total and truncated: flights comes first, zones last.
    EXPECT_EQ(rows_schema("zones", json::object())["required"].back(), "zones");
}

TEST(ResultHelpers, TimeTextDropsTheFraction) {
    // The fraction is 999 milliseconds, so rounding would show second 10; the expected 09 proves
    // it is cut.
    const UtcTime t = UtcTime::from_unix(1740809109, 999000000);  // 2025-03-01T06:05:09.999Z
    EXPECT_EQ(format_utc_instant(t), "2025-03-01T06:05:09Z");
    EXPECT_EQ(utc_time_or_null(t), json("2025-03-01T06:05:09Z"));
    EXPECT_TRUE(utc_time_or_null(std::nullopt).is_null());
}

TEST(ResultHelpers, ListEnvelope) {
    // Truncated means the total exceeds the rows given: 40 against 25. A total of 2 with 3 rows is
    // not truncated, although subtracting these unsigned numbers would wrap to a large one.
    struct Case { std::size_t rows; std::uint64_t total; bool truncated; };
    for (const Case c : {Case{0, 0, false}, Case{25, 40, true}, Case{3, 2, false}}) {
        const json e = list_envelope("flights", std::vector<json>(c.rows, json(1)), c.total);
        EXPECT_EQ(e["flights"].size(), c.rows);
        EXPECT_EQ(e["total"], c.total);
        EXPECT_EQ(e["truncated"], c.truncated) << c.rows << "/" << c.total;
    }
}

}  // namespace
}  // namespace kelvra::mcp
