// Finding members by name whatever their order, and lists read whole whatever their rows'
// lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "json-io/test_records.hpp"

namespace kelvra::test {
namespace {

// Names of one length with the same first, middle and last characters: one slot for all.
struct Clash {
    int a = 0, b = 0, c = 0;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {
            jio::required<&Clash::a>("k1x9"),
            jio::required<&Clash::b>("k2x9"),
            jio::required<&Clash::c>("k3x9"),
        };
        static constexpr auto table = jio::strict("Clash", members);
        return table;
    }
};
static_assert(jio::member_slot("k1x9") == jio::member_slot("k2x9"));
static_assert(jio::member_slot("k1x9") == jio::member_slot("k4x9"));

TEST(RecordLookup, MembersSharingASlotAreFoundInAnyOrder) {
    std::vector<std::string> members = {R"("k1x9":1)", R"("k2x9":2)", R"("k3x9":3)", R"("k4x9":4)"};
    std::sort(members.begin(), members.end());
    do {
        const std::string text = "{" + members[0] + "," + members[1] + "," + members[2] + "," + members[3] + "}";
        const auto c = jio::read_record<Clash>(text);
        EXPECT_EQ(c.a * 100 + c.b * 10 + c.c, 123) << text;
    } while (std::next_permutation(members.begin(), members.end()));
}

TEST(RecordLookup, SharedSlotStillFindsDuplicatesAndMissingMembers) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"k1x9":1,"k2x9":2,"k3x9":3,"k2x9":2})", "duplicate field `k2x9` at line 1 column 34"},
             Case{R"({"k3x9":3,"k1x9":1,"k4x9":4})", "missing field `k2x9` at line 1 column 28"},
             Case{R"({"k1x9":1,"K2x9":2,"k3x9":3})", "missing field `k2x9` at line 1 column 28"},
         }) {
        try {
            jio::read_record<Clash>(c.text);
            ADD_FAILURE() << c.text;
        } catch (const jio::ReadError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// A list's room is guessed from its first row: rows much longer or shorter than the first,
// and lists inside the rows, still come out whole and in order.
TEST(RecordLookup, ListsOfUnevenRowsReadWhole) {
    auto row = [](int i, std::size_t tag_count) {
        std::string r = R"({"code":"L)" + std::to_string(i) + R"(","tags":[)";
        for (std::size_t t = 0; t < tag_count; ++t) r += (t ? ",\"" : "\"") + std::string(t % 40, 'x') + "\"";
        return r + "]}";
    };
    for (const bool long_first : {false, true}) {
        std::string text = "[";
        for (int i = 0; i < 300; ++i) {
            const bool is_long = (i == 0) == long_first;
            text += (i ? "," : "") + row(i, is_long ? 60 : 1);
        }
        text += "]";
        const auto legs = jio::read_record<std::vector<Leg>>(text);
        ASSERT_EQ(legs.size(), 300u);
        for (int i = 0; i < 300; ++i) EXPECT_EQ(legs[static_cast<std::size_t>(i)].code, "L" + std::to_string(i));
        EXPECT_EQ(legs.front().tags.size(), long_first ? 60u : 1u);
        EXPECT_EQ(legs.back().tags.size(), long_first ? 1u : 60u);
        EXPECT_EQ(legs.back().tags.back(), long_first ? "" : std::string(59 % 40, 'x'));
    }
}

// A short first row before a long text must not make room for rows the text cannot hold.
TEST(RecordLookup, RoomForAListStaysWithinWhatItsTextCanFill) {
    const std::string text = R"([{"code":"a"},{"code":")" + std::string(200000, 'z') + R"("}])";
    const auto legs = jio::read_record<std::vector<Leg>>(text);
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[1].code.size(), 200000u);
    EXPECT_LE(legs.capacity() * sizeof(Leg), 3 * text.size());
}

}  // namespace
}  // namespace kelvra::test
