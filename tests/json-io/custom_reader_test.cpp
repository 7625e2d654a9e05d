// Kinds and records that read themselves, next to table-driven ones.
#include <gtest/gtest.h>

#include "json-io/record.hpp"

namespace kelvra::test {

// A state read into a fixed set, any other text kept in a catch-all.
enum class Link { up, down, other };

}  // namespace kelvra::test

template <>
struct kelvra::jio::Kind<kelvra::test::Link> {
    static void read(Reader& r, test::Link& v) {
        const std::string_view s = r.read_string_view("a string");
        v = s == "up" ? test::Link::up : s == "down" ? test::Link::down : test::Link::other;
    }
    static void write(Writer& w, test::Link v) {
        w.string(v == test::Link::up ? "up" : v == test::Link::down ? "down" : "other");
    }
};

namespace kelvra::test {
namespace {

struct Conn {
    std::string name;
    Link link = Link::other;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {
            jio::required<&Conn::name>("name"),
            jio::required<&Conn::link>("link"),
        };
        static constexpr auto table = jio::strict("Conn", members);
        return table;
    }
};

// A hand-written reader: a bare string stands for a record with that name; otherwise the
// table reads it. Writing stays with the table.
struct Tag {
    std::string name;
    std::int32_t weight = 1;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {
            jio::required<&Tag::name>("name"),
            jio::required<&Tag::weight>("weight"),
        };
        static constexpr auto table = jio::lenient("Tag", members);
        return table;
    }
    static void json_read(jio::Reader& r, Tag& t) {
        if (r.peek() == jio::Next::string) {
            t.name = r.read_string();
            return;
        }
        jio::read_with_table(r, json_table(), t);
    }
};

TEST(CustomReaders, KindWithCatchAllAndHandWrittenRecord) {
    auto c = jio::read_record<std::vector<Conn>>(R"([{"name":"a","link":"up"},["b","sideways"]])");
    EXPECT_EQ(c[0].link, Link::up);
    EXPECT_EQ(c[1].link, Link::other);
    EXPECT_EQ(jio::write_record(c[1], jio::Layout::compact), R"({"name":"b","link":"other"})");

    auto tags = jio::read_record<std::vector<Tag>>(R"(["x",{"name":"y","weight":3}])");
    EXPECT_EQ(tags[0].name, "x");
    EXPECT_EQ(tags[1].weight, 3);
    EXPECT_EQ(jio::write_record(tags, jio::Layout::compact),
              R"([{"name":"x","weight":1},{"name":"y","weight":3}])");
    try {
        jio::read_record<Tag>("5");
        FAIL();
    } catch (const jio::ReadError& e) {
        EXPECT_STREQ(e.what(), "invalid type: integer `5`, expected struct Tag at line 1 column 1");
    }
}

}  // namespace
}  // namespace kelvra::test
