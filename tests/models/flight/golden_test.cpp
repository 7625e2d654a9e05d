// The stand-in hub's sample flight 4711 (ZZ123, EDDF to LOWW) through its documents: each
// answer file reads and is written back byte for byte, so the hub serves the writer's form.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "models/flight/atc_plan.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/flight/notam_briefing.hpp"
#include "models/flight/ofp.hpp"
#include "models/flight/weight_and_balance.hpp"
#include "support/sample_flight.hpp"

namespace kelvra {
namespace {

// Loads flight documents from the fixture directory under KELVRA_SOURCE_DIR, runs them through
// their record types and back to text, then checks single members of the parsed records. The tests
// go through golden() for the text; most hand the comparison to expect_round_trip, while the NOTAM
// briefing has its own writer and is compared directly. A file that can't be opened comes back as
// an empty string, not as an error.
std::string golden(const std::string& name) {
    std::ifstream in(std::string(KELVRA_SOURCE_DIR) + "/tests/hub/fixtures/flights/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class T>
void expect_round_trip(const std::string& name) {
    const std::string text = golden(name);
    // Stops a missing file here with its name instead of a confusing parse error. ASSERT returns
    // from this helper only, so the calling test still runs on.
    ASSERT_FALSE(text.empty()) << name;
    // write_record ends without a line break and the files end with one, hence the added newline.
    EXPECT_EQ(jio::write_record(jio::read_record<T>(text)) + "\n", text) << name;
}

constexpr const char* kFlightId = test::kFlight4711;

TEST(Golden, OperationalFlightPlan) {
    expect_round_trip<OperationalFlightPlan>("4711-ofp.json");
    const auto ofp = jio::read_record<OperationalFlightPlan>(golden("4711-ofp.json"));
    EXPECT_EQ(ofp.flight_id->to_string(), kFlightId);
    EXPECT_EQ(ofp.source.id, "4711");
    EXPECT_EQ(ofp.route.points.size(), 5u);
    // by_fir is reached through an optional, so the test must stop here if the costs are absent.
    ASSERT_TRUE(ofp.route.overflight_costs);
    EXPECT_EQ(ofp.route.overflight_costs->by_fir[2].fir, "LOVV");
    EXPECT_EQ(ofp.crew[3].name, "Zoë Håkansson");
    EXPECT_FALSE(ofp.crew[3].initials);
}

TEST(Golden, AtcFlightPlan) { expect_round_trip<AtcFlightPlan>("4711-atc-plan.json"); }

TEST(Golden, WeightAndBalance) {
    expect_round_trip<WeightAndBalance>("4711-weight-and-balance.json");
    const auto wb = jio::read_record<WeightAndBalance>(golden("4711-weight-and-balance.json"));
    // The dry operating cg is held as text, while the zero fuel cg below is a number.
    EXPECT_EQ(wb.dry_operating.cg, "24.1");
    EXPECT_EQ(wb.zero_fuel.cg, 27.3);
}

TEST(Golden, CanonicalFlightDetail) {
    expect_round_trip<CanonicalFlightDetail>("4711-detail.json");
    const auto d = jio::read_record<CanonicalFlightDetail>(golden("4711-detail.json"));
    EXPECT_EQ(d.id.to_string(), kFlightId);
    // crew is kept as JSON text inside the record, so it has to be parsed before its entries can
    // be counted.
    EXPECT_EQ(jio::read_json(d.crew).size(), 3u);
    EXPECT_EQ(d.sources[1].last_synced_at.to_rfc3339(), "2026-06-15T06:01:12.250Z");
}

TEST(Golden, FlightNotamBriefing) {
    const std::string text = golden("4711-notams-by-phase.json");
    const auto notams = jio::read_record<FlightNotams>(text);
    // No newline is added here, since flight_notams_json ends its text with one itself.
    EXPECT_EQ(flight_notams_json(notams), text);
    ASSERT_EQ(notams.sections.size(), 3u);
    EXPECT_EQ(notams.sections[0].notams[0].notam.number, "A0812/26");
    EXPECT_FALSE(notams.sections[2].location);
    EXPECT_EQ(freshness_label(*notams.sections[0].location), "2 min old");

    // The current revision's answer: the same sections and an alternate, without briefing rules.
    const std::string current_text = golden("4711-notams-by-phase-current.json");
    const auto current = jio::read_record<FlightNotams>(current_text);
    EXPECT_EQ(flight_notams_json(current), current_text);
    EXPECT_FALSE(current.briefing);
    ASSERT_EQ(current.sections.size(), 4u);
    EXPECT_EQ(current.sections[3].phase, "alternate");
}

}  // namespace
}  // namespace kelvra
