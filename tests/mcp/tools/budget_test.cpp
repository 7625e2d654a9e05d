// The 64 KB result budget and the node search it runs on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "mcp/tools/budget.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

// Spells out the expected note so that the tests check both counts exactly: rows dropped first,
// shortened texts second.
std::string note(std::size_t rows, std::size_t texts) {
    return "The answer was over 64 KB: " + std::to_string(rows) + " rows and " + std::to_string(texts) +
           " texts were left out at the end. Ask for less: a smaller limit, a narrower window or fewer sections.";
}

// {"text":"xx...","total":1} of exactly `bytes` compact bytes.
json sized_result(std::size_t bytes) {
    // The length is measured with an empty text and the rest is filled with x, which takes one
    // byte and needs no escape. The empty form is 21 bytes, so 65536 gives 65515 x's. `bytes` must
    // not be below 21, or the unsigned subtraction wraps.
    json v = {{"text", ""}, {"total", 1}};
    v["text"] = std::string(bytes - compact_json_len(v), 'x');
    return v;
}

TEST(Budget, LimitIsInclusive) {
    json kept = sized_result(65536);
    ASSERT_EQ(compact_json_len(kept), 65536u);
    const json before = kept;
    apply_budget(kept);
    EXPECT_EQ(kept, before);

    // One byte over the limit is enough to cut the text and add the note.
    json cut = sized_result(65537);
    apply_budget(cut);
    ASSERT_TRUE(cut.contains("cut"));
    EXPECT_EQ(cut["cut"], note(0, 1));
    const std::string& s = cut["text"].get_ref<const std::string&>();
    EXPECT_THAT(s, ::testing::EndsWith(" [cut]"));
    // Measures the result without its note: the 7 is the six bytes of "cut": with its quotes and
    // colon, plus one comma.
    EXPECT_LE(compact_json_len(cut) - compact_json_len(json(note(0, 1))) - 7, 65024u);
}

TEST(Budget, FirstRowsAreKeptAndTheTotalUntouched) {
    json rows = json::array();
    // Each row takes over 100 bytes, so 2000 of them are far past the limit.
    for (int i = 0; i < 2000; ++i) rows.push_back({{"i", i}, {"pad", std::string(90, 'p')}});
    json result = {{"flights", rows}, {"total", 2000}, {"truncated", false}};
    apply_budget(result);
    const std::size_t kept = result["flights"].size();
    EXPECT_LT(kept, 2000u);
    // Each row carries its index, so this shows that rows went from the end and none from the
    // middle.
    EXPECT_EQ(result["flights"][kept - 1]["i"], kept - 1);
    EXPECT_EQ(result["total"], 2000);
    EXPECT_EQ(result["cut"], note(2000 - kept, 0));
    // The bound is on the result without the note, so the note goes before measuring.
    result.erase("cut");
    EXPECT_LE(compact_json_len(result), 65024u);
}

TEST(Budget, MultiByteTextsAreNeverSplit) {
    std::string text;
    while (text.size() < 70000) text += "é€";
    json result = {{"text", text}};
    apply_budget(result);
    const std::string& s = result["text"].get_ref<const std::string&>();
    ASSERT_THAT(s, ::testing::EndsWith(" [cut]"));
    // Removes the six bytes of " [cut]".
    const std::string body = s.substr(0, s.size() - 6);
    EXPECT_EQ(body, text.substr(0, body.size()));
    // The first byte dropped must not be a UTF-8 continuation byte (10xxxxxx), or the cut would
    // have split a character.
    EXPECT_NE(static_cast<unsigned char>(text[body.size()]) & 0xC0, 0x80);
    EXPECT_EQ(result["cut"], note(0, 1));
}

TEST(Budget, ANonObjectGetsNoNote) {
    json result = json::array();
    // About 103,000 bytes in compact form. An array has no place for a "cut" member, so it is only
    // shortened.
    for (int i = 0; i < 1000; ++i) result.push_back(std::string(100, 'a'));
    apply_budget(result);
    EXPECT_TRUE(result.is_array());
    EXPECT_LE(compact_json_len(result), 65024u);
}

TEST(LargestMemberPointer, PicksBySizeLaterWinsNestedFirst) {
    // The test returns a count for a node that qualifies and nullopt for one to pass over; here
    // non-empty arrays qualify.
    const NodeTest arrays = [](const json& v) -> std::optional<std::size_t> {
        if (v.is_array() && !v.empty()) return v.size();
        return std::nullopt;
    };
    // Equal sizes: the later member in name order.
    auto found = largest_member_pointer(json{{"a", {1, 2}}, {"b", {3, 4}}}, "", arrays);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pointer, "/b");
    EXPECT_EQ(found->count, 2u);
    // The size is in compact bytes: [3,4] is five characters.
    EXPECT_EQ(found->size, 5u);
    // A nested array that is the only element: itself, not the outer one.
    found = largest_member_pointer(json{{"x", json::array({json::array({1, 2, 3})})}}, "", arrays);
    // The outer array is larger, 9 bytes against 7, yet the inner one is chosen.
    EXPECT_EQ(found->pointer, "/x/0");
    // Names are escaped as JSON Pointer.
    found = largest_member_pointer(json{{"a/b~c", {1}}}, "", arrays);
    EXPECT_EQ(found->pointer, "/a~1b~0c");
    // The only array is empty, so no node qualifies and there is no result.
    EXPECT_FALSE(largest_member_pointer(json{{"a", json::array()}}, "", arrays));
}

}  // namespace
}  // namespace kelvra::mcp
