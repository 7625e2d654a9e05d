// Event lines: the fixed columns, the summary of each type and the JSON Lines form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/webhooks/event_line.hpp"
#include "json-io/json_value.hpp"
#include "json-io/raw_json.hpp"

namespace kelvra {
namespace {

// Checks how a webhook event is turned into text, by comparing whole strings. event_of builds a
// record from an id, a type and raw JSON payload text, with a fixed event id and time, so the
// expected lines stay constant. The tests pass that record to event_line for the column or JSON
// form, or to event_summary for the last column alone, while payload_str is tried directly on
// parsed JSON. The fixed time has half a second in it, which the two forms treat differently.
EventRecord event_of(std::int64_t id, std::string type, const char* payload) {
    EventRecord e;
    e.id = id;
    e.event_id = *Uuid::parse("8a9b0c1d-2e3f-4a4b-8c5d-6e7f8a9b0c1d");
    e.type = std::move(type);
    e.occurred_at = parse_rfc3339("2026-03-01T06:14:05.5Z")->utc;
    e.payload = jio::RawJson::from_text(payload);
    return e;
}

TEST(EventLine, FixedColumns) {
    const auto e = event_of(42, "flight.phase_changed",
                            R"({"canonical_id":"C","old_phase":"pre_flight","new_phase":"airborne"})");
    // The id is right-aligned in seven places and the fraction of the second is dropped. The type
    // has 20 characters, so six blanks fill its column and two more separate it from the summary.
    // Further down, the 32-character type is followed by three blanks: one replaces the escape
    // character and two are the gap.
    EXPECT_EQ(event_line(e, false),
              "     42  2026-03-01 06:14:05  flight.phase_changed        C  pre_flight → airborne\n");
    // 26 characters fill the column; a longer id takes the room it needs.
    EXPECT_EQ(event_line(event_of(12345678, "flight.post_flight_updated", "null"), false),
              "12345678  2026-03-01 06:14:05  flight.post_flight_updated  —\n");
    // A longer type is not cut; control characters and line breaks become blanks.
    EXPECT_EQ(event_line(event_of(7, "vendor.something_quite_long_type\x1b", R"({"flight_id":1})"), false),
              "      7  2026-03-01 06:14:05  vendor.something_quite_long_type   1\n");
    // Width counts characters, not bytes.
    EXPECT_EQ(event_line(event_of(1, "flüg", "{}"), false),
              "      1  2026-03-01 06:14:05  flüg                        —\n");
}

// A type without a wording of its own falls back to the flight label and route, so an unknown
// future type still gives a useful line.
TEST(EventLine, SummaryByType) {
    struct Case {
        const char* type;
        // Raw JSON text, so a case can choose the kind of a value as well as its content: 8123 and
        // "8123" give different labels.
        const char* payload;
        const char* summary;
    };
    // An empty canonical_id is still text, so it wins over flight_id 5 and leaves just the gap
    // before A→B. A number there is skipped in favour of flight_id, which must be an integer
    // within signed 64 bits: 9223372036854775807 is shown, one more gives a dash. The route needs
    // both ends as text, or it is left out. Only a JSON true adds "again", not the text "true".
    // Reasons that are not text are skipped, and with none left the "stale:" part goes too. A
    // payload that is no object acts as if its fields were missing.
    const Case cases[] = {
        // flight label: canonical_id text, else an integer flight_id, else "—"
        {"flight.released", R"({"flight_id":8123,"dep":"EDDF","dest":"LEPA"})", "8123  EDDF→LEPA"},
        {"flight.released", R"({"flight_id":8123,"dep":"EDDF"})", "8123"},
        {"flight.released", "null", "—"},
        {"flight.cancelled", R"({"canonical_id":"","flight_id":5,"dep":"A","dest":"B"})", "  A→B"},
        {"flight.completed", R"({"canonical_id":7,"flight_id":-5})", "-5"},
        {"flight.completed", R"({"flight_id":1.5})", "—"},
        {"flight.completed", R"({"flight_id":"8123"})", "—"},
        {"flight.completed", R"({"flight_id":9223372036854775807})", "9223372036854775807"},
        {"flight.completed", R"({"flight_id":9223372036854775808})", "—"},
        {"some.future_type", R"({"canonical_id":"C","dep":"EDDF","dest":7})", "C"},
        {"Sync.failed", R"({"canonical_id":"C"})", "C"},  // types are case-sensitive
        // sync
        {"sync.failed", R"({"consecutive_failures":3,"reason":"timeout"})", "sync failed 3 times in a row (timeout)"},
        {"sync.failed", "{}", "sync failed — times in a row (—)"},
        {"sync.failed", R"({"consecutive_failures":"3","reason":4})", "sync failed — times in a row (—)"},
        {"sync.recovered", R"({"canonical_id":"C"})", "sync working again"},
        // exceptions
        {"exception.raised", R"({"canonical_id":"C","exception_type":"atc_rejected","severity":"critical","resurfaced":true})",
         "C  atc_rejected (critical, again)"},
        {"exception.raised", R"({"canonical_id":"C","severity":"critical","resurfaced":"true"})", "C  — (critical)"},
        {"exception.acknowledged", R"({"flight_id":4711,"exception_type":"notam_new","acknowledged_by":"ops"})",
         "4711  notam_new acknowledged by ops"},
        {"exception.acknowledged", "[]", "—  — acknowledged by —"},
        // phases, builds, stale packages, NOTAMs
        {"flight.phase_changed", R"({"canonical_id":"C","new_phase":"airborne"})", "C  — → airborne"},
        {"eff.build_finished", R"({"canonical_id":"C","state":"built"})", "C  build built"},
        {"eff.build_finished", R"({"canonical_id":"C","state":null})", "C  build —"},
        {"eff.package_stale", R"({"canonical_id":"C","reasons":["new_plan_revision",7,"crew_changed"]})",
         "C  stale: new_plan_revision, crew_changed"},
        {"eff.package_stale", R"({"canonical_id":"C","reasons":[]})", "C"},
        {"eff.package_stale", R"({"canonical_id":"C","reasons":"new_plan_revision"})", "C"},
        {"notam.high_impact", R"({"canonical_id":"C","notam_number":"  A1234/26 \n"})", "C  A1234/26 —"},
        {"notam.high_impact", R"({"canonical_id":"C","notam_number":"A1","location":"LOWW"})", "C  A1 LOWW"},
        // hub text is made safe and kept on one line
        {"flight.released", "{\"canonical_id\":\"C\\u001b[2J\",\"dep\":\"ED\\nDF\",\"dest\":\"LOWW\"}",
         "C [2J  ED DF→LOWW"},
    };
    // Several cases share a type, so the payload is printed as well to tell which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(event_summary(event_of(1, c.type, c.payload)), c.summary) << c.type << " " << c.payload;
}

TEST(EventLine, PayloadTextIsOnlyAText) {
    const auto payload = jio::read_json(R"({"a":" x ","b":1,"c":null})");
    // The blanks are kept here; the trimmed NOTAM number in the summaries is not the work of this
    // lookup.
    EXPECT_EQ(payload_str(payload, "a"), " x ");
    // A number, a null, a missing key and a payload that is an array all give the same empty
    // result, so a caller cannot tell them apart.
    EXPECT_EQ(payload_str(payload, "b"), std::nullopt);
    EXPECT_EQ(payload_str(payload, "c"), std::nullopt);
    EXPECT_EQ(payload_str(payload, "d"), std::nullopt);
    EXPECT_EQ(payload_str(jio::read_json(R"(["a"])"), "a"), std::nullopt);
}

TEST(EventLine, JsonLinesKeepTheDeclaredOrder) {
    const auto e = event_of(42, "flight.released", R"({"a":[true,null],"m":"x","z":1})");
    // Compared as text, so moving a field breaks the test even though the JSON would mean the
    // same. The half second appears as .500, and the payload is nested as JSON rather than quoted
    // as a string. The closing line break keeps one event to a line.
    EXPECT_EQ(event_line(e, true),
              R"({"id":42,"event_id":"8a9b0c1d-2e3f-4a4b-8c5d-6e7f8a9b0c1d","type":"flight.released",)"
              R"("occurred_at":"2026-03-01T06:14:05.500Z","payload":{"a":[true,null],"m":"x","z":1}})"
              "\n");
}

}  // namespace
}  // namespace kelvra
