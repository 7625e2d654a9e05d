// Opaque members kept as text, and the schema facts each value type's operations carry.
#include <gtest/gtest.h>

#include <string>

#include "json-io/test_records.hpp"

namespace kelvra::test {
namespace {

// An object left open after its comma: a test appends the remaining members and the closing brace.
constexpr const char* kStampHead = R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","at":"2026-03-01T06:45:00Z",)";

TEST(RawJson, KeepsTheReceivedTextOfAnyValue) {
    // Only the white space between tokens goes; order, duplicates, spelling and escapes stay.
    const std::pair<const char*, const char*> cases[] = {
        {"null", "null"},
        {" { \"b\" : 1 , \"a\" : [ 1.50, -0, 1e2, true ] } ", R"({"b":1,"a":[1.50,-0,1e2,true]})"},
        {R"({"k":1,"k":2})", R"({"k":1,"k":2})"},
        {"\"\\u00e9\\/\\t a \\\" b\"", "\"\\u00e9\\/\\t a \\\" b\""},
        {"{\"caf\\u00e9\" :\n\t\"x y\"}", "{\"caf\\u00e9\":\"x y\"}"},
        {"18446744073709551616", "18446744073709551616"},
        {"[[],{}]", "[[],{}]"},
    };
    for (const auto& [in, want] : cases) {
        const auto raw = jio::RawJson::from_text(in);
        // from_text already drops the white space, so the stored text and the compact output must
        // both equal the expected text.
        EXPECT_EQ(raw.text(), want) << in;
        EXPECT_EQ(raw.is_null(), std::string(in) == "null") << in;
        EXPECT_EQ(jio::write_record(raw, jio::Layout::compact), want) << in;
    }
    // Equality compares text, so member order matters here, unlike for the parsed values compared
    // in AMemberIsLaidOutWithTheDocumentAroundIt.
    EXPECT_NE(jio::RawJson::from_text(R"({"b":1,"a":2})"), jio::RawJson::from_text(R"({"a":2,"b":1})"));
    EXPECT_TRUE(jio::RawJson().is_null());
    EXPECT_EQ(jio::RawJson().text(), "null");
    // Raw DEL and C1 controls inside a text are escaped on the way out, like every text.
    EXPECT_EQ(jio::write_record(jio::RawJson::from_text("[\"a\x7F\xC2\x85\xC3\xA9\"]"), jio::Layout::compact),
              "[\"a\\u007f\\u0085\xC3\xA9\"]");
}

// Tries both sides of the limit: max_depth open lists pass and come back whole, one bracket each
// way per level, and a single further level fails.
TEST(RawJson, KeepsTheNestingLimit) {
    const std::string deep(jio::Reader::max_depth, '[');
    EXPECT_EQ(jio::RawJson::from_text(deep + std::string(jio::Reader::max_depth, ']')).text().size(),
              2u * jio::Reader::max_depth);
    try {
        (void)jio::RawJson::from_text(deep + "[" + std::string(jio::Reader::max_depth + 1, ']'));
        ADD_FAILURE() << "nesting past the limit accepted";
    } catch (const jio::ReadError& e) {
        // message() carries no position, so this check holds whatever the column is.
        EXPECT_EQ(e.message(), "recursion limit exceeded");
    }
}

// The opaque text is stored compact but must be indented as part of the record, starting from the
// member's own level. It also shows that members absent from the input, day and count, are still
// written.
TEST(RawJson, AMemberIsLaidOutWithTheDocumentAroundIt) {
    auto s = jio::read_record<Stamp>(std::string(kStampHead) + R"("extra":{"z":[1,{"y":null}],"a":{}}})");
    EXPECT_EQ(jio::write_record(s, jio::Layout::pretty), R"({
  "id": "67e55044-10b1-426f-9247-bb680e5fe0c8",
  "at": "2026-03-01T06:45:00Z",
  "day": null,
  "extra": {
    "z": [
      1,
      {
        "y": null
      }
    ],
    "a": {}
  },
  "count": 0
})");
    EXPECT_EQ(jio::to_json_value(s)["extra"]["z"][0], 1);
    // Once parsed, member order no longer counts: these two are equal although "z" came first in
    // the input. Turning the parsed value back into raw text gives "a" before "z", so a trip
    // through read_json does not preserve the received order.
    EXPECT_EQ(jio::read_json(s.extra), jio::read_json(R"({"a":{},"z":[1,{"y":null}]})"));
    EXPECT_EQ(jio::to_raw_json(jio::read_json(s.extra)).text(), R"({"a":{},"z":[1,{"y":null}]})");
}

// Columns count from 1, and 0 means that nothing was read. In {"a":1} x the object fills columns 1
// to 7, the blank is 8 and the stray x is 9.
TEST(RawJson, BadTextFailsWhereItIsBroken) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {"{\"a\":1} x", "trailing characters at line 1 column 9"},
        {"\"\xFF\"", "invalid unicode code point at line 1 column 2"},
    };
    for (const auto& [in, want] : cases) {
        try {
            (void)jio::RawJson::from_text(in);
            // ADD_FAILURE records the failure and lets the loop go on, where FAIL would leave the
            // test and hide the remaining cases.
            ADD_FAILURE() << "accepted: " << in;
        } catch (const jio::ReadError& e) {
            EXPECT_EQ(std::string(e.what()), want) << in;
        }
    }
}

TEST(ValueOps, CarryTheSchemaOfTheirType) {
    // Holds the operations by reference, so the checks read the shared value_ops object itself.
    struct Case {
        const jio::ValueOps& ops;
        jio::SchemaType type;
        std::string_view format;
        bool nullable;
    };
    using T = jio::SchemaType;
    // std::optional changes nothing but nullable: optional<double> keeps number and "double", and
    // optional<Fuel> is still an object. An empty format means the type names none, as for
    // strings, lists and records.
    const Case cases[] = {
        {jio::value_ops<std::string>, T::string, "", false},
        {jio::value_ops<bool>, T::boolean, "", false},
        {jio::value_ops<std::int32_t>, T::integer, "int32", false},
        {jio::value_ops<std::uint64_t>, T::integer, "uint64", false},
        {jio::value_ops<std::optional<double>>, T::number, "double", true},
        {jio::value_ops<UtcTime>, T::string, "date-time", false},
        {jio::value_ops<std::optional<CalendarDate>>, T::string, "date", true},
        {jio::value_ops<Uuid>, T::string, "uuid", false},
        {jio::value_ops<jio::RawJson>, T::any, "", false},
        {jio::value_ops<std::vector<Leg>>, T::array, "", false},
        {jio::value_ops<std::map<std::string, Source>>, T::object, "", false},
        {jio::value_ops<std::optional<Fuel>>, T::object, "", true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(c.ops.type, c.type) << i;
        EXPECT_EQ(c.ops.format, c.format) << i;
        EXPECT_EQ(c.ops.nullable, c.nullable) << i;
    }
    // Lists and maps name their elements' operations; records their tables.
    EXPECT_EQ(jio::value_ops<std::vector<Leg>>.item, &jio::value_ops<Leg>);
    // table is a function pointer, called here to reach the record's table. Addresses are
    // compared, so it must be the very same table, also through an optional. Types that are no
    // records leave the pointer null, so check it before calling.
    EXPECT_EQ(&jio::value_ops<Leg>.table(), &Leg::json_table());
    EXPECT_EQ(&jio::value_ops<std::optional<Fuel>>.table(), &Fuel::json_table());
    EXPECT_EQ(jio::value_ops<std::string>.table, nullptr);
}

}  // namespace
}  // namespace kelvra::test
