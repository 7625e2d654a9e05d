// The small operations beside the records: display lines, flight texts, status-change
// entries, query pairs and the event flights that still need a number.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "models/ops/analytics.hpp"
#include "models/ops/events.hpp"
#include "models/ops/exceptions.hpp"
#include "models/ops/notes.hpp"
#include "models/ops/sources.hpp"

namespace kelvra {
namespace {

// Written in capitals on purpose: the texts expected below are in lower case.
const Uuid kHelperFlight = *Uuid::parse("3F2B8C1E-7D4A-4E2B-9C1D-0A5E6F7B8C9D");

// The parse result is used unchecked, so pass only texts that are valid RFC 3339 times.
UtcTime at(const char* rfc3339) { return parse_rfc3339(rfc3339)->utc; }

// The name is padded to the width, then two spaces follow: "tirna" at width 6 gets one space of
// padding and so three in all. A width below the name's length cuts nothing. Seconds are dropped,
// not rounded, so 08:05:59.9 shows as 08:05. A missing error gives "no reason given", while an
// empty one is printed as it is.
TEST(OpsHelpers, SourceConnectionLine) {
    using S = ConnectionState;
    struct Case {
        SourceConnection c;
        std::uint16_t width;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{"tirna", S::connected, at("2025-03-01T08:05:59.9Z"), std::nullopt}, 6,
         "tirna   connected   2025-03-01 08:05 UTC"},
        {{"halvo", S::connected, std::nullopt, std::nullopt}, 5, "halvo  connected"},
        {{"halvo", S::failed, std::nullopt, std::nullopt}, 0, "halvo  failed: no reason given"},
        {{"halvo", S::failed, std::nullopt, ""}, 0, "halvo  failed: "},
        {{"halvo", S::failed, std::nullopt, "login refused"}, 3, "halvo  failed: login refused"},
        {{"tirna", S::not_applicable, std::nullopt, std::nullopt}, 7,
         "tirna    not applicable (imported packages)"},
        {{"x", S::unknown, std::nullopt, std::nullopt}, 2, "x   unknown state"},
        // Padding counts characters, not bytes.
        {{"z\u00fcrich", S::unknown, std::nullopt, std::nullopt}, 7, "z\u00fcrich   unknown state"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt_source_connection(c.c, c.width), c.line);
}

// One row is filled step by step to show what wins: the flight number, then the route, then the
// id. A departure alone is not a route, and an empty flight number still counts as present.
TEST(OpsHelpers, ExceptionFlightText) {
    FlightExceptionRow row;
    row.canonical_id = kHelperFlight;
    EXPECT_EQ(exception_flight_text(row), "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d");
    row.dep = "EDDF";
    EXPECT_EQ(exception_flight_text(row), "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d");
    row.dest = "LEPA";
    EXPECT_EQ(exception_flight_text(row), "EDDF\u2192LEPA");
    row.flight_number = "KV 1402";
    EXPECT_EQ(exception_flight_text(row), "KV 1402");
    row.flight_number = "";
    EXPECT_EQ(exception_flight_text(row), "");
}

// Shaped like the flight side's plan status change.
struct Change {
    // Members left out of a case keep these defaults, so each case names only what it tests.
    std::string source = "halvo", source_id = "4711", event{};
    std::optional<std::string> old_status{};
    std::string new_status{};
    std::optional<UtcTime> detected_at{};
};

// The time becomes UTC text in whole seconds: 42.987 is cut to 42, and 10:15:42+01:00 becomes
// 09:15:42Z. Without a time the entry holds an empty text, whereas a missing old status stays
// absent.
TEST(OpsHelpers, StatusChangeEntry) {
    auto e = status_change_entry(Change{.event = "released", .old_status = "planned",
                                        .new_status = "released",
                                        .detected_at = at("2025-03-01T09:15:42.987Z")});
    EXPECT_EQ(e.event, "released");
    EXPECT_EQ(e.old_status, "planned");
    EXPECT_EQ(e.new_status, "released");
    EXPECT_EQ(e.detected_at, "2025-03-01T09:15:42Z");

    e = status_change_entry(Change{.event = "created", .new_status = "planned",
                                   .detected_at = at("2025-03-01T10:15:42+01:00")});
    EXPECT_EQ(e.old_status, std::nullopt);
    EXPECT_EQ(e.detected_at, "2025-03-01T09:15:42Z");

    e = status_change_entry(Change{.event = "created", .new_status = "planned"});
    EXPECT_EQ(e.detected_at, "");
}

// The person's name wins over the key's, and a dash stands in when neither is set.
TEST(OpsHelpers, RetentionHoldSetter) {
    RetentionHold hold;
    EXPECT_EQ(retention_hold_setter(hold), "\u2014");
    hold.held_by_key = "ops-key";
    EXPECT_EQ(retention_hold_setter(hold), "ops-key");
    hold.held_by = "J. Duty";
    EXPECT_EQ(retention_hold_setter(hold), "J. Duty");
}

// Times go out exactly as given, with their offset and without escaping. An absent airport adds no
// pair, but an empty one does.
TEST(OpsHelpers, AnalyticsQueryPairs) {
    using P = QueryPairs;
    const std::string from = "2025-03-01T00:00:00+01:00", to = "2025-03-08T00:00:00Z";
    EXPECT_EQ(serialize_analytics_query({from, to}), (P{{"from", from}, {"to", to}}));
    EXPECT_EQ(serialize_analytics_query({from, to, std::nullopt, "LEPA"}),
              (P{{"from", from}, {"to", to}, {"dest", "LEPA"}}));
    EXPECT_EQ(serialize_analytics_query({from, to, "", "LEPA"}),
              (P{{"from", from}, {"to", to}, {"dep", ""}, {"dest", "LEPA"}}));
}

}  // namespace
}  // namespace kelvra
