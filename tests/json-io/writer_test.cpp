// Number, text and layout rules of the one writer.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "json-io/json_value.hpp"
#include "json-io/test_records.hpp"

namespace kelvra::test {
namespace {

TEST(Writer, FloatLayout) {
    // Whole values keep a ".0" so that they still read as floating point. Plain digits are used up
    // to 1e15 and down to 0.00001; 1e16 and 1e-6 take an exponent. 9007199254740993 is 2^53 + 1,
    // which a double can't hold, so the literal itself is already ...992. JSON has no NaN or
    // infinity, hence null.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {-1234.5, "-1234.5"},
        {1e15, "1000000000000000.0"},
        {9007199254740993.0, "9007199254740992.0"},
        {1e16, "1e16"},
        {1.2345678901234568e17, "1.2345678901234568e17"},
        {0.00001, "0.00001"},
        {0.000123, "0.000123"},
        {1e-6, "1e-6"},
        {1.5e-7, "1.5e-7"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e308"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(jio::format_f64(v), want) << v;
}

TEST(Writer, FloatsReadBackToTheSameValue) {
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937_64 rng(42);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns, not random numbers from a range, spread the values over all
        // exponents and both signs.
        std::uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // NaN and infinities are written as null and could not be read back as a double.
        if (!std::isfinite(v)) continue;
        const std::string text = jio::format_f64(v);
        EXPECT_EQ(jio::read_record<double>(text), v) << text;
    }
}

TEST(Writer, TextEscapesAndInvalidUtf8Replaced) {
    // Bytes that are not valid UTF-8 become U+FFFD: one for a character cut short, three for the
    // encoded surrogate, two for the overlong form. The literal "\xff" "b" is split because a hex
    // escape would otherwise take the b as another digit.
    const std::pair<std::string, std::string> cases[] = {
        {"plain é ✈", "\"plain é ✈\""},
        {"q\"b\\s/", R"("q\"b\\s/")"},
        {"\n\r\t\b\f\x01\x1f\x7f", "\"\\n\\r\\t\\b\\f\\u0001\\u001f\\u007f\""},
        // C1 controls as escapes; the characters after them (U+00A0 on) stay raw.
        {"\u0080x\u0085\u009B[2J\u009F\u00A0\u00FF", "\"\\u0080x\\u0085\\u009b[2J\\u009f\u00A0\u00FF\""},
        {"a\xff" "b", "\"a\xEF\xBF\xBD" "b\""},
        {"cut \xe2\x9c", "\"cut \xEF\xBF\xBD\""},             // truncated character: one mark
        {"\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // encoded surrogate
        {"\xc0\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},       // overlong
    };
    for (const auto& [in, want] : cases) {
        std::string out;
        jio::append_json_string(out, in);
        EXPECT_EQ(out, want);
    }
}

// Texts are copied eight bytes at a time: a byte to escape or replace is found at every place.
TEST(Writer, EscapesAreFoundAtEveryPlaceOfABlock) {
    // The last pair is the counter-check: a valid two-byte character that must be copied
    // unchanged, though its bytes lie outside ASCII like those of its neighbours.
    const std::pair<std::string, std::string> specials[] = {
        {"\"", "\\\""}, {"\\", "\\\\"}, {"\x1f", "\\u001f"}, {"\x7f", "\\u007f"},
        {"\xc2\x85", "\\u0085"}, {"\xff", "\xEF\xBF\xBD"}, {"\xc3\xa9", "\xc3\xa9"}};
    for (std::size_t at = 0; at < 20; ++at) {
        // The filler is 19 bytes in total, so the special moves from the very start to the very
        // end of the text. At position 7 a two-byte special has one byte on each side of the first
        // eight-byte boundary.
        const std::string before(at, 'a'), after(19 - at, 'b');
        for (const auto& [in, escaped] : specials) {
            std::string out;
            jio::append_json_string(out, before + in + after);
            EXPECT_EQ(out, "\"" + before + escaped + after + "\"") << at << " " << escaped;
        }
    }
}

// Short texts are checked as whole words (the last one overlapping, one under eight bytes
// padded) and long ones piece by piece: a byte to escape is found at every place of a text of
// every length around those bounds.
TEST(Writer, EscapesAreFoundInTextsOfEveryLength) {
    // Only one-byte specials are used, so that the text below is exactly n bytes long; a two-byte
    // one would shift the length under test.
    const std::pair<std::string, std::string> specials[] = {
        {"\"", "\\\""}, {"\\", "\\\\"}, {"\x01", "\\u0001"}, {"\x7f", "\\u007f"}, {"\xff", "\xEF\xBF\xBD"}};
    std::vector<std::size_t> lengths;
    // Lengths 1 to 17 take in 8 and 16 with their neighbours, and 120 to 136 surround 128.
    for (std::size_t n = 1; n <= 17; ++n) lengths.push_back(n);
    for (std::size_t n = 120; n <= 136; ++n) lengths.push_back(n);
    for (const std::size_t n : lengths) {
        const std::string plain(n, 'p');
        std::string out;
        jio::append_json_string(out, plain);
        EXPECT_EQ(out, "\"" + plain + "\"") << n;
        for (std::size_t at = 0; at < n; ++at) {
            for (const auto& [in, escaped] : specials) {
                const std::string before(at, 'a'), after(n - 1 - at, 'b');
                // append_json_string adds to what is already there, so the reused string must be
                // emptied first.
                out.clear();
                jio::append_json_string(out, before + in + after);
                EXPECT_EQ(out, "\"" + before + escaped + after + "\"") << n << " " << at << " " << escaped;
            }
        }
    }
}

// Member names go out like texts, in one piece or, when they need escapes or do not fit
// beside their indent, piece by piece.
TEST(Writer, MemberNamesOfEveryFormAndDepth) {
    const std::string long_name(126, 'k');
    nlohmann::json inner = {{long_name, 1}, {"ok", 2}};
    // nlohmann::json keeps object keys sorted, so the expected text starts with the empty name,
    // not with the order given here. The long name appears at depth 1 and again at depth 4, behind
    // indents of two and eight spaces.
    const nlohmann::json v = {{"a\"q", 1}, {"t\tb", 2}, {long_name, {{"x", {{"y", inner}}}}}, {"", 3}};
    const std::string pretty = std::string("{\n") + R"(  "": 3,)" + "\n" + R"(  "a\"q": 1,)" + "\n" + "  \"" +
                               long_name + "\": {\n" + "    \"x\": {\n" + "      \"y\": {\n" + "        \"" + long_name +
                               "\": 1,\n" + "        \"ok\": 2\n" + "      }\n" + "    }\n" + "  },\n" +
                               R"(  "t\tb": 2)" + "\n}";
    EXPECT_EQ(jio::write_json(v), pretty);
    const std::string compact = R"({"":3,"a\"q":1,")" + long_name + R"(":{"x":{"y":{")" + long_name +
                                R"(":1,"ok":2}}},"t\tb":2})";
    EXPECT_EQ(jio::write_json(v, jio::Layout::compact), compact);
}

// A record whose member name does not fit beside its indent in one piece.
struct LongNamed {
    std::int32_t value = 0;
    // The table and the expected texts share this constant, so the length asserted in the test is
    // that of the name really written.
    static constexpr std::string_view kName =
        "a_member_name_long_enough_that_with_its_indent_it_does_not_fit_in_the_piece_the_writer_lays_out_on_its_stack_xxxxxxxxxxxxxxx";
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {jio::required<&LongNamed::value>(kName)};
        static constexpr auto table = jio::strict("LongNamed", members);
        return table;
    }
};

TEST(Writer, RecordMemberNamesOfEveryLength) {
    // Guards the length: a shorter or longer name could fit at both depths or at neither, and the
    // test would then cover one way of writing only.
    static_assert(LongNamed::kName.size() == 124);  // fits at depth 2, not at depth 4
    const std::vector<LongNamed> rows = {{1}};
    const std::string name(LongNamed::kName);
    EXPECT_EQ(jio::write_record(rows), "[\n  {\n    \"" + name + "\": 1\n  }\n]");
    // Two more lists around the rows move the member from depth 2 to depth 4, so its indent grows
    // from four to eight spaces.
    EXPECT_EQ(jio::write_record(std::vector<std::vector<std::vector<LongNamed>>>{{rows}}),
              "[\n  [\n    [\n      {\n        \"" + name + "\": 1\n      }\n    ]\n  ]\n]");
    EXPECT_EQ(jio::write_record(rows, jio::Layout::compact), "[{\"" + name + "\":1}]");
}

TEST(Writer, PrettyLayoutOfANestedRecord) {
    Flight f;
    f.id = "F1";
    f.fuel.trip_kg = 10;
    f.legs.push_back(Leg{"A", 5, true, {"x", "y"}, std::nullopt});
    f.sources["crew"] = Source{"crew"};
    // Members come out in table order with two spaces for each level. trip_kg was set from the
    // integer 10 but is a double, so it is written as 10.0.
    EXPECT_EQ(jio::write_record(f), R"({
  "id": "F1",
  "seats": 0,
  "legs_count": 0,
  "total": 0,
  "delay": null,
  "fuel": {
    "trip_kg": 10.0,
    "ramp_kg": null,
    "taxi_kg": null,
    "landing_kg": null
  },
  "spare": null,
  "legs": [
    {
      "code": "A",
      "minutes": 5,
      "released": true,
      "tags": [
        "x",
        "y"
      ],
      "note": null
    }
  ],
  "sources": {
    "crew": {
      "source": "crew"
    }
  },
  "unit": "kg",
  "remark": null
})");
    // Empty lists and maps stay on one line as [] and {}, in the pretty layout as well.
    f.legs.clear();
    f.sources.clear();
    const std::string compact = jio::write_record(f, jio::Layout::compact);
    EXPECT_NE(compact.find(R"("legs":[],"sources":{},)"), std::string::npos);
    EXPECT_NE(jio::write_record(f).find("\"legs\": [],\n  \"sources\": {},"), std::string::npos);
}

TEST(Writer, GenericValuesSortedAndNumbersAsForRecords) {
    // The lone \xff byte would make nlohmann's own dump() throw by default; here it is replaced as
    // in record texts, and NaN becomes null.
    nlohmann::json v = {{"b", 1.0}, {"a", {1, -2, 2.5}}, {"c", nullptr}, {"d", "\xff"},
                        {"e", std::numeric_limits<double>::quiet_NaN()}, {"f", nlohmann::json::object()}};
    EXPECT_EQ(jio::write_json(v, jio::Layout::compact),
              "{\"a\":[1,-2,2.5],\"b\":1.0,\"c\":null,\"d\":\"\xEF\xBF\xBD\",\"e\":null,\"f\":{}}");
    // The later of two equal keys wins, 1.0 stays floating point instead of turning into an
    // integer, and the largest unsigned 64-bit value keeps all its digits.
    auto back = jio::read_json(R"({"z":1,"a":{"k":1,"k":2},"n":-3,"f":1.0,"u":18446744073709551615})");
    EXPECT_EQ(back["a"]["k"], 2);
    EXPECT_TRUE(back["f"].is_number_float());
    EXPECT_EQ(back["u"].get<std::uint64_t>(), 18446744073709551615u);
    EXPECT_EQ(jio::write_json(back, jio::Layout::compact),
              R"({"a":{"k":2},"f":1.0,"n":-3,"u":18446744073709551615,"z":1})");
}

TEST(Writer, RecordAsGenericValueSortsItsMembers) {
    Fuel f;
    f.ramp_kg = 2;
    // The generic value loses the table's order: Fuel's trip_kg, first in a written record, comes
    // last here. In exchange, members the record doesn't have can be added before writing.
    nlohmann::json v = jio::to_json_value(f);
    v["added"] = true;
    EXPECT_EQ(jio::write_json(v, jio::Layout::compact),
              R"({"added":true,"landing_kg":null,"ramp_kg":2.0,"taxi_kg":null,"trip_kg":null})");
}

}  // namespace
}  // namespace kelvra::test
