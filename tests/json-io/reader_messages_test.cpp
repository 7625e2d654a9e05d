// Every reader message with the place it names.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json-io/test_records.hpp"

namespace kelvra::test {
namespace {

// Reads `text` as a T and gives back the error's full text, position included. Accepted input
// yields a fixed phrase that matches no expected message, so it shows up as an ordinary mismatch.
// Exceptions other than ReadError pass through and fail the test.
template <class T>
std::string error_of(std::string_view text) {
    try {
        jio::read_record<T>(text);
    } catch (const jio::ReadError& e) {
        return e.what();
    }
    return "(read without error)";
}

// `read` is a plain function pointer: each error_of<T> has the same signature whatever T is, so
// one table can mix record types.
struct Case {
    std::string (*read)(std::string_view);
    std::string text;
    std::string want;
};

// Short names for the instantiations, to keep the rows below readable. A new record type needs its
// own line here before a row can use it.
const auto fuel = error_of<Fuel>;
const auto source = error_of<Source>;
const auto flight = error_of<Flight>;
const auto leg = error_of<Leg>;
const auto gap = error_of<Gap>;
const auto fuel_day = error_of<FuelDay>;
const auto stamp = error_of<Stamp>;
const auto value = error_of<nlohmann::json>;

// A column tells how far the reader had got. A wrong scalar is named at its last character: in
// {"fuel":null} the null fills columns 9 to 12. A wrong list is refused before its bracket, so
// {"sources":[]} gives 11, the colon. A missing field shows at the closing brace, a duplicate at
// the end of the second name, a badly formed date or UUID at its closing quote. Integer members
// refuse 1.0, 1e3 and -0 as floating point; twenty nines outgrow 64 bits and become 1e20. 40000 is
// an integer, but above i16's 32767.
const Case cases[] = {
    // What was found, where a record was expected.
    {fuel, "5", "invalid type: integer `5`, expected struct Fuel at line 1 column 1"},
    {fuel, "null", "invalid type: null, expected struct Fuel at line 1 column 4"},
    {fuel, R"("x\"y")", R"(invalid type: string "x\"y", expected struct Fuel at line 1 column 6)"},
    {fuel, "true", "invalid type: boolean `true`, expected struct Fuel at line 1 column 4"},
    {fuel, "-2.50", "invalid type: floating point `-2.5`, expected struct Fuel at line 1 column 5"},
    {flight, R"({"fuel":null})", "invalid type: null, expected struct Fuel at line 1 column 12"},
    {fuel_day, "[]", "invalid type: sequence, expected struct FuelDay at line 1 column 0"},
    // Record-level rules.
    {source, R"({"source":"a","source":"a"})", "duplicate field `source` at line 1 column 22"},
    {flight, R"({"id":"F1"})", "missing field `seats` at line 1 column 11"},
    {flight, R"({"fuel":{}})", "missing field `id` at line 1 column 11"},
    {fuel_day, R"({"trip_kg":1})", "missing field `day` at line 1 column 13"},
    {fuel, "[1,2,3]", "invalid length 3, expected struct Fuel with 4 elements at line 1 column 7"},
    {source, "[]", "invalid length 0, expected struct Source with 1 element at line 1 column 2"},
    {gap, "[1]", "invalid length 2, expected struct Gap with 3 elements at line 1 column 3"},
    {fuel, "[1,2,3,4,5]", "trailing characters at line 1 column 10"},
    {fuel, "[1,2,3,4,]", "trailing comma at line 1 column 10"},
    // Member values.
    {leg, R"({"minutes":1.0})", "invalid type: floating point `1.0`, expected i32 at line 1 column 14"},
    {leg, R"({"minutes":1e3})", "invalid type: floating point `1000.0`, expected i32 at line 1 column 14"},
    {leg, R"({"minutes":-0})", "invalid type: floating point `-0.0`, expected i32 at line 1 column 13"},
    {leg, R"({"minutes":99999999999999999999})",
     "invalid type: floating point `1e20`, expected i32 at line 1 column 31"},
    {flight, R"({"seats":40000})", "invalid value: integer `40000`, expected i16 at line 1 column 14"},
    {flight, R"({"legs_count":-1})", "invalid value: integer `-1`, expected u32 at line 1 column 16"},
    {flight, R"({"total":"7"})", R"(invalid type: string "7", expected usize at line 1 column 12)"},
    {leg, R"({"code":null})", "invalid type: null, expected a string at line 1 column 12"},
    {leg, R"({"tags":null})", "invalid type: null, expected a sequence at line 1 column 12"},
    {leg, R"({"tags":[1]})", "invalid type: integer `1`, expected a string at line 1 column 10"},
    {flight, R"({"sources":[]})", "invalid type: sequence, expected a map at line 1 column 11"},
    {leg, R"({"released":1})", "invalid type: integer `1`, expected a boolean at line 1 column 13"},
    {stamp, R"({"id":5})", "invalid type: integer `5`, expected a formatted UUID string at line 1 column 7"},
    {stamp, R"({"id":"67e5504410b1426f9247bb680e5fe0c"})",
     "UUID parsing failed: invalid length: expected length 32 for simple format or 36 for "
     "hyphenated format, found 31 at line 1 column 39"},
    {stamp, R"({"at":5})",
     "invalid type: integer `5`, expected an RFC 3339 formatted date and time string at line 1 column 7"},
    {stamp, R"({"at":"2026-03-01T06:45:00"})", "premature end of input at line 1 column 27"},
    {stamp, R"({"at":"2026-03-01T06:45:00Zx"})", "trailing input at line 1 column 29"},
    {stamp, R"({"at":"2026-13-01T06:45:00Z"})", "input is out of range at line 1 column 28"},
    {stamp, R"({"at":"2026-03-01X06:45:00Z"})", "input contains invalid characters at line 1 column 28"},
    {stamp, R"({"count":-1})", "invalid value: integer `-1`, expected usize at line 1 column 11"},
    {stamp, R"({"day":5})", "invalid type: integer `5`, expected a formatted date string at line 1 column 8"},
    {stamp, R"({"day":"2026-02-30"})", "input is out of range at line 1 column 19"},
    // JSON text itself.
    {source, "", "EOF while parsing a value at line 1 column 0"},
    {source, " \n  ", "EOF while parsing a value at line 2 column 2"},
    {source, R"({"source":"a"} x)", "trailing characters at line 1 column 16"},
    {source, R"({"source":"a"}{})", "trailing characters at line 1 column 15"},
    {source, R"({"source": x})", "expected value at line 1 column 12"},
    {source, "{\n  \"source\": 5\n}", "invalid type: integer `5`, expected a string at line 2 column 13"},
    {source, R"({"source":"a")", "EOF while parsing an object at line 1 column 13"},
    {source, R"({"source":"a)", "EOF while parsing a string at line 1 column 12"},
    {source, R"({"source" "a"})", "expected `:` at line 1 column 11"},
    {source, R"({"source":"a" "x":1})", "expected `,` or `}` at line 1 column 15"},
    {source, R"({"source":"a",})", "trailing comma at line 1 column 15"},
    {source, R"({1:2})", "key must be a string at line 1 column 2"},
    {fuel, "[1 2]", "expected `,` or `]` at line 1 column 4"},
    {fuel, "[1,", "EOF while parsing a value at line 1 column 3"},
    {source, R"({"source":"\q"})", "invalid escape at line 1 column 13"},
    {source, "{\"source\":\"a\x01\"}",
     "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 13"},
    {source, "{\"source\":\"\xff\"}", "invalid unicode code point at line 1 column 12"},
    {source, R"({"source":"\udc00"})", "lone leading surrogate in hex escape at line 1 column 17"},
    {source, R"({"source":tru})", "expected ident at line 1 column 14"},
    {leg, R"({"minutes":-})", "invalid number at line 1 column 13"},
    {leg, R"({"minutes":01})", "invalid number at line 1 column 13"},
    {fuel, R"({"trip_kg":1e400})", "number out of range at line 1 column 16"},
    // Generic values share the reader and its texts.
    {value, "[1,]", "trailing comma at line 1 column 4"},
    {value, R"({"a":1} 2)", "trailing characters at line 1 column 9"},
    {value, "[nul", "EOF while parsing a value at line 1 column 4"},
    {value, "\n\n", "EOF while parsing a value at line 3 column 0"},
    {value, "[1e999]", "number out of range at line 1 column 6"},
    // Unknown members are still checked for well-formed JSON.
    {source, R"({"x":[1,{"y":]},"source":"a"})", "expected value at line 1 column 14"},
    {source, R"({"x":[1,2,],"source":"a"})", "trailing comma at line 1 column 11"},
};

TEST(ReaderMessages, EachMessageNamesItsPlace) {
    // The rows carry no names, so the input is printed to identify a failing one. EXPECT_EQ lets
    // the remaining rows run.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.want) << "input: " << c.text;
}

// what() joins message and position into one text, while the accessors give them separately. The
// missing field is noticed at the closing brace of "{}", hence column 2.
TEST(ReaderMessages, ErrorKeepsMessageAndPositionApart) {
    try {
        jio::read_record<Source>("{}");
        FAIL();
    } catch (const jio::ReadError& e) {
        EXPECT_EQ(e.message(), "missing field `source`");
        EXPECT_EQ(e.line(), 1u);
        EXPECT_EQ(e.column(), 2u);
    }
}

// nested(2) is "[[]]". The opening brackets come first, so the bracket of level n stands in column
// n.
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// 127 levels pass and the bracket opening level 128 fails, in column 128. In the Stamp case the
// record itself is level 1, so 127 lists are one too many: {"extra": takes 9 columns, and the last
// opening bracket stands at 9 + 127 = 136.
TEST(ReaderMessages, NestingStopsAtTheHundredTwentyEighthLevel) {
    EXPECT_NO_THROW(jio::read_json(nested(127)));
    EXPECT_EQ(error_of<nlohmann::json>(nested(128)), "recursion limit exceeded at line 1 column 128");
    // A record and the lists inside it count alike.
    EXPECT_EQ(error_of<Stamp>(R"({"extra":)" + nested(127) + "}"),
              "recursion limit exceeded at line 1 column 136");
}

TEST(ReaderMessages, SkippedValuesAreNotLimitedInDepth) {
    // Far beyond the 128th level, where values that are kept fail. Source has no member "x", so
    // its value is only skipped, and skipping must cope with whatever depth a sender chooses.
    const int deep = 200000;
    std::string text = R"({"x":)" + std::string(deep, '[') + "{\"k\":1}" + std::string(deep, ']') +
                       R"(,"source":"a"})";
    EXPECT_EQ(jio::read_record<Source>(text).source, "a");
    text = R"({"x":)" + std::string(deep, '[') + "}";
    // Depth is not limited, but structure is still checked: {"x": takes 5 columns, the brackets
    // the next 200000, and the "}" found where a value should start is in column 200006.
    EXPECT_EQ(error_of<Source>(text), "expected value at line 1 column " + std::to_string(deep + 6));
}

// Strings are scanned eight bytes at a time: a byte that needs a look of its own is found at
// every place of a block, read or skipped.
TEST(ReaderMessages, StringBytesAreFoundAtEveryPlaceOfABlock) {
    // The filler is 19 bytes in total, split around the tested byte, so only its place changes.
    // Places 0 to 19 cover two whole blocks and part of a third, which catches a scan that goes
    // wrong just at a block's edge or in the remainder.
    for (std::size_t at = 0; at < 20; ++at) {
        const std::string before(at, 'a'), after(19 - at, 'b');
        const auto text_of = [&](std::string_view middle) {
            return R"({"source":")" + before + std::string(middle) + after + "\"}";
        };
        EXPECT_EQ(jio::read_record<Source>(text_of("\\n")).source, before + "\n" + after) << at;
        EXPECT_EQ(jio::read_record<Source>(text_of("\\\"")).source, before + "\"" + after) << at;
        EXPECT_EQ(jio::read_record<Source>(text_of("\u00e9")).source, before + "\u00e9" + after) << at;
        // {"source":" takes 11 columns, so the first byte of the string is in column 12. With at =
        // 8 the bad byte is in column 20.
        const std::string column = std::to_string(12 + at);
        EXPECT_EQ(error_of<Source>(text_of("\x01")),
                  "control character (\\u0000-\\u001F) found while parsing a string at line 1 column " + column)
            << at;
        EXPECT_EQ(error_of<Source>(text_of("\xff")), "invalid unicode code point at line 1 column " + column) << at;
        // Skipped strings end at the same quote.
        EXPECT_EQ(jio::read_record<Source>(R"({"x":")" + before + "\\\"" + after + R"(","source":"s"})").source,
                  "s")
            << at;
        // ... and are checked for structure, not for UTF-8 (the events page relies on it).
        EXPECT_EQ(jio::read_record<Source>(R"({"x":[")" + before + "\xff" + after + R"("],"source":"s"})").source,
                  "s")
            << at;
    }
}

}  // namespace
}  // namespace kelvra::test
