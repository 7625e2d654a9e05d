// Families, forms and presence rules of record tables.
#include <gtest/gtest.h>

#include "json-io/test_records.hpp"

namespace kelvra::test {
namespace {

using jio::read_record;

// A missing member and an explicit null both leave the optional empty, so after reading the two
// can't be told apart and both records write the same text.
TEST(RecordForms, OptionalMemberMissingOrNullReadsAbsent) {
    auto a = read_record<Fuel>(R"({"trip_kg":1})");
    auto b = read_record<Fuel>(R"({"trip_kg":1,"ramp_kg":null})");
    EXPECT_EQ(a.trip_kg, 1.0);
    EXPECT_FALSE(a.ramp_kg);
    EXPECT_FALSE(b.ramp_kg);
    EXPECT_EQ(jio::write_record(a), jio::write_record(b));
}

TEST(RecordForms, UnknownNamesAreSkippedEvenTwiceAndCaseMatters) {
    // `Source` differs from `source` in case, so it counts as an unknown name and not as a
    // duplicate of the member. `SOURCE` alone therefore leaves the required member missing, and
    // the read throws.
    auto s = read_record<Source>(R"({"Source":"x","extra":{"a":[1,"b"]},"extra":2,"source":"y"})");
    EXPECT_EQ(s.source, "y");
    EXPECT_THROW(read_record<Source>(R"({"SOURCE":"y"})"), jio::ReadError);
}

TEST(RecordForms, NestedRecordReadsFromEitherForm) {
    // Array elements go to Fuel's members by position: 1 to trip_kg, null to ramp_kg, 2.5 to
    // taxi_kg and 4 to landing_kg.
    auto f = read_record<Flight>(R"({"id":"a","seats":1,"legs_count":0,"total":0,"fuel":[1,null,2.5,4]})");
    EXPECT_EQ(f.fuel.trip_kg, 1.0);
    EXPECT_FALSE(f.fuel.ramp_kg);
    EXPECT_EQ(f.fuel.landing_kg, 4.0);
    EXPECT_FALSE(f.spare);
    auto g = read_record<Flight>(R"({"id":"a","seats":1,"legs_count":0,"total":0,"fuel":{},"spare":null})");
    EXPECT_FALSE(g.spare);
}

TEST(RecordForms, ArrayFormTakesDefaultsAndOptionalTailAtItsEnd) {
    // Seven elements reach as far as `spare`. The four members after it are left out, so unit
    // keeps its "kg" and remark stays empty.
    auto f = read_record<Flight>(R"(["F1",1,2,3,null,{},null])");
    EXPECT_EQ(f.id, "F1");
    EXPECT_EQ(f.total, 3u);
    EXPECT_EQ(f.unit, "kg");
    EXPECT_FALSE(f.remark);
    auto g = read_record<Flight>(R"(["F1",1,2,3,4,{},{},[],{},"lb","late"])");
    EXPECT_EQ(g.delay, 4);
    EXPECT_TRUE(g.spare);
    EXPECT_EQ(g.unit, "lb");
    EXPECT_EQ(g.remark, "late");
    // Flight has eleven members, so a twelfth element is refused, where an unknown name in the
    // object form would be skipped.
    EXPECT_THROW(read_record<Flight>(R"(["F1",1,2,3,4,{},{},[],{},"lb","late",0])"), jio::ReadError);
    EXPECT_EQ(read_record<Gap>("[1,2,3]").b, 2);
}

TEST(RecordForms, DefaultedMemberTakesItsNamedDefaultAndRefusesNull) {
    // The 9 comes from the member table, not from the struct's initializer, which is 0. Null does
    // not count as missing for a defaulted member.
    EXPECT_EQ(read_record<Gap>(R"({"a":1,"c":3})").b, 9);
    EXPECT_THROW(read_record<Gap>(R"({"a":1,"b":null,"c":3})"), jio::ReadError);
}

TEST(RecordForms, LenientRecordFromEmptyObjectOrArrayHasEmptyValues) {
    // A lenient table accepts an array that stops early: `["A"]` sets code alone and the other
    // members keep their empty values. More elements than members still throw.
    for (const char* text : {"{}", "[]", R"(["A"])"}) {
        auto l = read_record<Leg>(text);
        EXPECT_EQ(l.minutes, 0);
        EXPECT_FALSE(l.released);
        EXPECT_TRUE(l.tags.empty());
        EXPECT_FALSE(l.note);
    }
    EXPECT_EQ(read_record<Leg>(R"(["A",5,true,["t"],"n"])").note, "n");
    EXPECT_THROW(read_record<Leg>(R"(["A",5,true,["t"],"n",1])"), jio::ReadError);
}

TEST(RecordForms, ListOfRecordsAndMapKeepingLaterKey) {
    auto v = read_record<std::vector<Source>>(R"([{"source":"a"},["b"]])");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].source, "b");
    // A repeated key in a map member replaces the earlier entry, so `k` ends as "y"; a repeated
    // record member is an error instead.
    auto f = read_record<Flight>(
        R"({"id":"a","seats":1,"legs_count":0,"total":0,"fuel":{},"sources":{"k":["x"],"k":{"source":"y"}}})");
    EXPECT_EQ(f.sources.at("k").source, "y");
}

TEST(RecordForms, FlattenedMembersStandAtTheRecordsLevel) {
    auto d = read_record<FuelDay>(R"({"taxi_kg":5,"day":"2026-03-01"})");
    EXPECT_EQ(d.day, "2026-03-01");
    EXPECT_EQ(d.fuel.taxi_kg, 5.0);
    // The flattened members follow `day` in the order of Fuel's own table, whatever order the
    // input had.
    EXPECT_EQ(jio::write_record(d, jio::Layout::compact),
              R"({"day":"2026-03-01","trip_kg":null,"ramp_kg":null,"taxi_kg":5.0,"landing_kg":null})");
    EXPECT_THROW(read_record<FuelDay>(R"({"day":"d","taxi_kg":1,"taxi_kg":2})"), jio::ReadError);
}

TEST(RecordForms, BodyModeLeavesAbsentMembersOutUnlessMarked) {
    KeyRequest k{"n", std::nullopt, std::nullopt, std::nullopt};
    // In omit_absent mode the unmarked `scope` disappears, while `label` is marked
    // null_when_absent and stays as null. `reason` is marked omit_when_absent, so even all_members
    // leaves it out.
    EXPECT_EQ(jio::write_record(k, jio::Layout::compact, jio::Mode::omit_absent), R"({"name":"n","label":null})");
    EXPECT_EQ(jio::write_record(k, jio::Layout::compact, jio::Mode::all_members),
              R"({"name":"n","label":null,"scope":null})");
    k.scope = "read";
    k.reason = "r";
    EXPECT_EQ(jio::write_record(k, jio::Layout::compact, jio::Mode::omit_absent),
              R"({"name":"n","label":null,"scope":"read","reason":"r"})");
}

TEST(RecordForms, AnErrorKeepsNothingOfTheDocument) {
    // The first list element is good, the second fails: the caller gets only the error.
    EXPECT_THROW(read_record<std::vector<Source>>(R"([{"source":"a"},{"source":1}])"), jio::ReadError);
}

}  // namespace
}  // namespace kelvra::test
