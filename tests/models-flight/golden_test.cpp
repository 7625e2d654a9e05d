// One invented flight (KV 1402, EDDF to LEPA) through its documents: each golden answer reads
// and is written back byte for byte. The same files serve as the stand-in hub's sample data.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "models/flight/atc_plan.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/flight/notam_briefing.hpp"
#include "models/flight/ofp.hpp"
#include "models/flight/weight_and_balance.hpp"

namespace kelvra {
namespace {

// A file that cannot be opened gives an empty string and no exception, so callers have to check
// for that themselves.
std::string golden(const std::string& name) {
    std::ifstream in(std::string(KELVRA_SOURCE_DIR) + "/tests/models-flight/golden/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class T>
void expect_round_trip(const std::string& name) {
    const std::string text = golden(name);
    // ASSERT needs a void function and leaves only this helper; the calling test carries on after
    // a failure.
    ASSERT_FALSE(text.empty()) << name;
    // write_record ends without a newline but the file has one, so it is added here. Comparing the
    // text also pins member order, spacing and number format, which comparing parsed values would
    // miss.
    EXPECT_EQ(jio::write_record(jio::read_record<T>(text)) + "\n", text) << name;
}

// The flight plan and the canonical flight must both carry this id, which ties the sample
// documents to one flight.
constexpr const char* kFlightId = "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d";

TEST(Golden, OperationalFlightPlan) {
    expect_round_trip<OperationalFlightPlan>("ofp.json");
    const auto ofp = jio::read_record<OperationalFlightPlan>(golden("ofp.json"));
    EXPECT_EQ(ofp.flight_id->to_string(), kFlightId);
    EXPECT_EQ(ofp.source.id, "4711");
    EXPECT_EQ(ofp.route.points.size(), 5u);
    // Stops the test before the next line dereferences an absent value.
    ASSERT_TRUE(ofp.route.overflight_costs);
    EXPECT_EQ(ofp.route.overflight_costs->by_fir[2].fir, "LFMM");
    EXPECT_EQ(ofp.crew[1].name, "Carla Nuñez");
}

TEST(Golden, AtcFlightPlan) { expect_round_trip<AtcFlightPlan>("atc_plan.json"); }

TEST(Golden, WeightAndBalance) {
    expect_round_trip<WeightAndBalance>("weight_and_balance.json");
    const auto wb = jio::read_record<WeightAndBalance>(golden("weight_and_balance.json"));
    // This cg is held as text and the zero fuel one as a number, so the two expectations differ in
    // type.
    EXPECT_EQ(wb.dry_operating.cg, "24.1");
    EXPECT_EQ(wb.zero_fuel.cg, 27.3);
}

TEST(Golden, CanonicalFlightDetail) {
    expect_round_trip<CanonicalFlightDetail>("canonical_flight.json");
    const auto d = jio::read_record<CanonicalFlightDetail>(golden("canonical_flight.json"));
    EXPECT_EQ(d.id.to_string(), kFlightId);
    EXPECT_EQ(d.crew.size(), 3u);
    // The milliseconds must survive, including the trailing zero in .250.
    EXPECT_EQ(d.sources[1].last_synced_at.to_rfc3339(), "2026-03-01T09:05:12.250Z");
}

TEST(Golden, FlightNotamBriefing) {
    const std::string text = golden("flight_notams.json");
    const auto notams = jio::read_record<FlightNotams>(text);
    // flight_notams_json has to give the file's text exactly, with no newline added here, unlike
    // in expect_round_trip.
    EXPECT_EQ(flight_notams_json(notams), text);
    ASSERT_EQ(notams.sections.size(), 3u);
    EXPECT_EQ(notams.sections[0].notams[0].notam.number, "A0812/26");
    // A section may lack a location, so code has to test for one before dereferencing it.
    EXPECT_FALSE(notams.sections[2].location);
    EXPECT_EQ(freshness_label(*notams.sections[0].location), "2 min old");
}

}  // namespace
}  // namespace kelvra
