// Whole numbers around the lengths the reader takes in one go: the same values and the same
// messages, whichever way a number is read.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "json-io/test_records.hpp"

namespace kelvra::test {
namespace {

// The fixed part is 45 characters long, so the given members start at column 46. The columns in
// the expected messages count on this: `"total":-1` ends at column 55. Changing the prefix shifts
// them all.
std::string flight_with(const std::string& members) {
    return R"({"id":"a","seats":1,"legs_count":0,"fuel":{},)" + members + "}";
}

// When error is set, delay and total are not compared.
struct Case {
    std::string members;
    std::optional<std::int64_t> delay;
    std::uint64_t total;
    std::string error;  // empty: reads
};

// The two overflows fail differently. 9223372036854775808 is one too large for i64 but is still
// reported as an integer, an invalid value; 18446744073709551616 is past the unsigned 64-bit range
// too, so it is reported as a floating point number, an invalid type.
const Case cases[] = {
    {R"("total":0,"delay":123456789012345678)", 123456789012345678, 0, ""},
    {R"("total":0,"delay":1234567890123456789)", 1234567890123456789, 0, ""},
    {R"("total":0,"delay":9223372036854775807)", INT64_MAX, 0, ""},
    {R"("total":0,"delay":-9223372036854775808)", INT64_MIN, 0, ""},
    {R"("total":0,"delay": 7 )", 7, 0, ""},
    {R"("total":0,"delay":0)", 0, 0, ""},
    {R"("total":18446744073709551615,"delay":null)", std::nullopt, UINT64_MAX, ""},
    {R"("total":999999999999999999,"delay":null)", std::nullopt, 999999999999999999u, ""},
    {R"("total":0,"delay":9223372036854775808)", {}, 0,
     "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 82"},
    {R"("total":18446744073709551616)", {}, 0,
     "invalid type: floating point `1.8446744073709552e19`, expected usize at line 1 column 73"},
    {R"("total":0,"delay":00)", {}, 0, "invalid number at line 1 column 65"},
    {R"("total":0,"delay":123456789012345678.5)", {}, 0,
     "invalid type: floating point `1.2345678901234568e17`, expected i64 at line 1 column 83"},
    {R"("total":0,"delay":5e0)", {}, 0, "invalid type: floating point `5.0`, expected i64 at line 1 column 66"},
    {R"("total":-1)", {}, 0, "invalid value: integer `-1`, expected usize at line 1 column 55"},
};

TEST(WholeNumbers, ReadTheSameAtEveryLength) {
    for (const auto& c : cases) {
        const std::string text = flight_with(c.members);
        SCOPED_TRACE(text);
        try {
            const auto f = jio::read_record<Flight>(text);
            // Catches a text that was expected to fail but was read; an unexpected ReadError shows
            // up in the handler, where its message is compared with the empty string.
            EXPECT_EQ(c.error, "");
            EXPECT_EQ(f.delay, c.delay);
            EXPECT_EQ(f.total, c.total);
        } catch (const jio::ReadError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

}  // namespace
}  // namespace kelvra::test
