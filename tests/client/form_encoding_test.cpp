/*
 * Pins the two URL escapings to exact strings, since they differ: encode_query writes a space as +
 * and escapes ~, while encode_path_segment writes %20 and keeps ~. A query is escaped byte by
 * byte, so é becomes %C3%A9.
 */
#include <gtest/gtest.h>

#include "client/form_encoding.hpp"

namespace kelvra {
namespace {

TEST(FormEncoding, QueryPairsKeepTheirOrderAndEscapeEverythingButTheUnreserved) {
    struct Case {
        QueryPairs pairs;
        const char* expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"q", "a b&c~"}}, "q=a+b%26c%7E"},
        {{{"from", "2026-03-01T06:45:00+02:00"}, {"to", "2026-03-02T00:00:00Z"}},
         "from=2026-03-01T06%3A45%3A00%2B02%3A00&to=2026-03-02T00%3A00%3A00Z"},
        {{{"type", "flight.released,flight.cancelled"}}, "type=flight.released%2Cflight.cancelled"},
        {{{"x y", "*-._"}, {"é", "/?#="}}, "x+y=*-._&%C3%A9=%2F%3F%23%3D"},
    };
    for (const auto& c : cases) EXPECT_EQ(encode_query(c.pairs), c.expected);
}

TEST(FormEncoding, PathSegmentsCannotLeaveTheirPlace) {
    EXPECT_EQ(encode_path_segment("3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d"), "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d");
    EXPECT_EQ(encode_path_segment("EGLL"), "EGLL");
    EXPECT_EQ(encode_path_segment("a/b?c#d e"), "a%2Fb%3Fc%23d%20e");
    EXPECT_EQ(encode_path_segment("~x_y.z"), "~x_y.z");
    // A segment of nothing but dots would be read as a step within the path, so its dots are
    // escaped; the dot inside x_y.z stays.
    EXPECT_EQ(encode_path_segment(".."), "%2E%2E");
    EXPECT_EQ(encode_path_segment("."), "%2E");
}

}  // namespace
}  // namespace kelvra
