/*
 * Reads one nested Flight and writes it back in compact form, checking that defaults are filled
 * in, unknown names are dropped and absent optionals come out as null.
 */
#include <gtest/gtest.h>

#include "json-io/test_records.hpp"

namespace kelvra::test {
namespace {

TEST(RecordTable, ReadsAndWritesANestedRecord) {
    // The `sources` entry uses the array form of Source, yet it is written back below as an
    // object: the form read is not remembered.
    const char* text = R"({"id":"F1","seats":180,"legs_count":2,"total":7,"delay":null,
        "fuel":{"trip_kg":1200.5,"landing_kg":3000},"legs":[{"code":"A","tags":["x"]}],
        "sources":{"b":["crew"]},"unknown":[1,{"deep":[]}]})";
    auto f = jio::read_record<Flight>(text);
    EXPECT_EQ(f.id, "F1");
    EXPECT_EQ(f.seats, 180);
    EXPECT_FALSE(f.delay);
    EXPECT_EQ(f.fuel.trip_kg, 1200.5);
    EXPECT_EQ(f.fuel.landing_kg, 3000.0);
    ASSERT_EQ(f.legs.size(), 1u);
    EXPECT_EQ(f.legs[0].tags, std::vector<std::string>{"x"});
    EXPECT_EQ(f.sources.at("b").source, "crew");
    EXPECT_EQ(f.unit, "kg");

    EXPECT_EQ(jio::write_record(f, jio::Layout::compact),
              R"({"id":"F1","seats":180,"legs_count":2,"total":7,"delay":null,)"
              R"("fuel":{"trip_kg":1200.5,"ramp_kg":null,"taxi_kg":null,"landing_kg":3000.0},)"
              R"("spare":null,"legs":[{"code":"A","minutes":0,"released":false,"tags":["x"],)"
              R"("note":null}],"sources":{"b":{"source":"crew"}},"unit":"kg","remark":null})");
}

}  // namespace
}  // namespace kelvra::test
