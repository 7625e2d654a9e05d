/*
 * Follows hub events on their way to the recent_events result. event_row turns a record into a
 * row, shape_recent_events picks the newest rows and counts over the full input, and
 * event_flight_key then replaces each row's flight object with a key into a shared flights map.
 * Missing flight numbers can be filled in between: id_only_flight_ids names the flights to look up
 * and event_flights_map writes the answers into the result. That step has to come before the
 * keying, since it needs the flight objects still in the rows.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json-io/raw_json.hpp"
#include "mcp/shape/recent_events.hpp"
#include "mcp/shape_support.hpp"
#include "models/ops/events.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using test::schema_breaks;
using test::schema_document;
using test::utc;

// The payload is passed as JSON text, so a case can hold a shape that doesn't suit its event type.
// The fixed time carries a fraction to show that rows report whole seconds.
EventRecord hub_event(std::int64_t cursor, std::string type, std::string_view payload) {
    EventRecord e;
    e.id = cursor;
    e.type = std::move(type);
    e.occurred_at = utc("2026-06-15T06:00:00.750Z");
    e.payload = jio::RawJson::from_text(payload);
    return e;
}

TEST(RecentEvents, EventRowFlightObjectAndDetail) {
    // The departure time is given with an offset and must come out in UTC: 08:00 at +02:00 is
    // 06:00Z. flight_id fills halvo_id, and id stays null because the payload has no canonical_id.
    const json released = event_row(hub_event(41, "flight.released",
        R"({"flight_id":4711,"flight_number":"ZZ123","dep":"EDDF","dest":"LOWW","std":"2026-06-15T08:00:00+02:00"})"));
    EXPECT_EQ(released, json::parse(R"({"at":"2026-06-15T06:00:00Z","cursor":41,"detail":{},"flight":{
        "flight_number":"ZZ123","halvo_id":4711,"id":null,"route":"EDDF-LOWW","std":"2026-06-15T06:00:00Z"},
        "type":"flight.released"})"));
    struct Case { const char* type; const char* payload; const char* flight; const char* detail; };
    // A flight id must be an integer that fits 64 signed bits: 1.5 and 9223372036854775808, one
    // past the maximum, give no flight. The same flight_id counts for flight.released but not for
    // flight.cancelled. A canonical_id must be a string, so 7 is ignored. Detail keeps the members
    // known for the type, which drops x, and a std that isn't a time, such as soon, is passed on
    // unchanged.
    const Case cases[] = {
        {"flight.released", R"({"flight_id":1.5})", "null", "{}"},
        {"flight.released", R"({"flight_id":9223372036854775808})", "null", "{}"},
        {"flight.cancelled", R"({"flight_id":4711})", "null", "{}"},
        {"flight.phase_changed", R"({"canonical_id":"c1","old_phase":"scheduled","new_phase":"pre_flight","x":1,"std":"soon"})",
         R"({"flight_number":null,"halvo_id":null,"id":"c1","route":null,"std":"soon"})",
         R"({"new_phase":"pre_flight","old_phase":"scheduled"})"},
        {"sync.failed", R"({"source":"halvo","reason":"timeout","consecutive_failures":3})", "null",
         R"({"consecutive_failures":3,"reason":"timeout","source":"halvo"})"},
        {"exception.raised", R"({"canonical_id":7,"severity":"warn","resurfaced":false})", "null",
         R"({"resurfaced":false,"severity":"warn"})"},
        {"notam.high_impact", R"(["not","an","object"])", "null", "{}"},
    };
    for (const Case& c : cases) {
        const json row = event_row(hub_event(1, c.type, c.payload));
        EXPECT_EQ(row["flight"], json::parse(c.flight)) << c.type << " " << c.payload;
        EXPECT_EQ(row["detail"], json::parse(c.detail)) << c.type << " " << c.payload;
    }
}

// The type is taken as JSON and not as a string, so that a test can put a number there.
json typed_row(std::int64_t cursor, json type) {
    return json{{"at", "2026-06-15T06:00:00Z"}, {"cursor", cursor}, {"detail", json::object()},
                {"flight", nullptr}, {"type", std::move(type)}};
}

TEST(RecentEvents, NewestRowsUpToTheLimitAndCountsOverAll) {
    std::vector<json> rows;
    // Of the cursors 0 to 39, every fourth starting at 0 is a sync.failed, which makes 10 against
    // 30 flight.released.
    for (int i = 0; i < 40; ++i) rows.push_back(typed_row(i, i % 4 == 0 ? "sync.failed" : "flight.released"));
    rows.push_back(typed_row(40, 17));
    const json result = shape_recent_events(rows, utc("2026-06-15T06:00:00.750Z"), utc("2026-06-15T14:00:00Z"), 25,
                                            -3, std::nullopt);
    ASSERT_EQ(result["events"].size(), 25u);
    // Rows go in oldest first and come out newest first. From 41 rows a limit of 25 keeps cursors
    // 40 down to 16.
    EXPECT_EQ(result["events"][0]["cursor"], 40);
    EXPECT_EQ(result["events"][24]["cursor"], 16);
    EXPECT_EQ(result["total"], 41);
    EXPECT_EQ(result["truncated"], true);
    // The counts add up to 40 of the 41 rows: the row with the numeric type is in total and in the
    // events but has no name to be counted under. Rows beyond the limit are counted too.
    EXPECT_EQ(result["by_type"], json::parse(R"({"flight.released":30,"sync.failed":10})"));
    EXPECT_EQ(result["window"], json::parse(R"({"from":"2026-06-15T06:00:00Z","to":"2026-06-15T14:00:00Z"})"));
    EXPECT_EQ(result["next_cursor"], -3);
    EXPECT_TRUE(result["note"].is_null());

    // Without rows the containers must still be an empty array and empty objects, not null, and
    // the keying step must cope with having nothing to replace.
    json empty = shape_recent_events({}, std::nullopt, utc("2026-06-15T14:00:00Z"), 25, 0, "a note");
    event_flight_key(empty);
    EXPECT_EQ(empty["events"], json::array());
    EXPECT_EQ(empty["by_type"], json::object());
    EXPECT_EQ(empty["flights"], json::object());
    EXPECT_TRUE(empty["window"]["from"].is_null());
    EXPECT_EQ(empty["note"], "a note");
    EXPECT_EQ(shape_recent_events({typed_row(1, "x")}, std::nullopt, utc("2026-06-15T14:00:00Z"), 0, 0,
                                  std::nullopt)["events"], json::array());
}

json flight_row(std::int64_t cursor, json flight) {
    json row = typed_row(cursor, "flight.released");
    row["flight"] = std::move(flight);
    return row;
}

TEST(RecentEvents, IdOnlyFlightsAndTheLookupMap) {
    json result = json::object();
    // The first and third events share id A and lack a number, one with a null member and one with
    // no member at all. The last three have a flight that isn't an object, an id that isn't a
    // string and an event that isn't an object.
    result["events"] = json::array({
        flight_row(3, json::parse(R"({"id":"A","flight_number":null,"route":"X-Y","std":null,"halvo_id":null})")),
        flight_row(2, json::parse(R"({"id":"B","flight_number":"ZZ123","route":null,"std":null,"halvo_id":null})")),
        flight_row(1, json::parse(R"({"id":"A","route":null,"std":null,"halvo_id":null})")),
        flight_row(0, json("ZZ123")), flight_row(0, json::parse(R"({"id":4711})")), json("not an event"),
    });
    // A is listed once per event, so repeats are left for the caller to remove. B already has its
    // number, and the malformed entries are skipped without an error.
    EXPECT_EQ(id_only_flight_ids(result), (std::vector<std::string>{"A", "A"}));
    EXPECT_TRUE(id_only_flight_ids(json::parse(R"({"events":{}})")).empty());
    EXPECT_TRUE(id_only_flight_ids(json::array()).empty());
    EXPECT_TRUE(id_only_flight_ids(json::object()).empty());

    // The map is keyed by flight id. The entry for B holds a different number, ZZ999, to reveal an
    // overwrite of a flight that needed no lookup.
    const json lookup = {{"A", event_flight_info("ZZ124", std::nullopt, "LOWW", utc("2026-06-15T08:00:00.9Z"))},
                         {"B", event_flight_info("ZZ999", "EDDF", "LOWW", std::nullopt)}};
    EXPECT_EQ(lookup["A"], json::parse(R"({"flight_number":"ZZ124","route":null,"std":"2026-06-15T08:00:00Z"})"));
    event_flights_map(result, lookup);
    EXPECT_EQ(result["events"][0]["flight"]["flight_number"], "ZZ124");
    EXPECT_TRUE(result["events"][0]["flight"]["route"].is_null());  // overwritten by the entry
    EXPECT_EQ(result["events"][1]["flight"]["flight_number"], "ZZ123");  // had its number already
    EXPECT_EQ(result["events"][2]["flight"]["std"], "2026-06-15T08:00:00Z");
}

TEST(RecentEvents, FlightKeysNewestWinsUnlessItLacksTheNumber) {
    json result = json::object();
    result["events"] = json::array({
        flight_row(5, json::parse(R"({"id":"9b2e4c71","flight_number":null,"route":"EDDF-LOWW","halvo_id":null})")),
        flight_row(4, json::parse(R"({"id":"9b2e4c71","flight_number":"ZZ123","route":null,"halvo_id":4711})")),
        flight_row(3, json::parse(R"({"id":null,"halvo_id":512,"flight_number":null})")),
        flight_row(2, json::parse(R"({"id":null,"halvo_id":10,"flight_number":"ZZ9"})")),
        flight_row(1, json::parse(R"({"id":null,"halvo_id":9,"flight_number":null})")),
        flight_row(1, json::parse(R"({"id":null,"halvo_id":1.5})")),
        flight_row(0, nullptr),
    });
    // Works in place: afterwards a row's flight is a string or null. The key is the id where there
    // is one, otherwise halvo: and the number; the row with 1.5 gets null because that isn't an
    // integer.
    event_flight_key(result);
    const json& events = result["events"];
    EXPECT_EQ(events[0]["flight"], "9b2e4c71");
    EXPECT_EQ(events[1]["flight"], "9b2e4c71");
    EXPECT_EQ(events[2]["flight"], "halvo:512");
    EXPECT_TRUE(events[5]["flight"].is_null());
    EXPECT_TRUE(events[6]["flight"].is_null());
    const json& flights = result["flights"];
    // Cursor 5 is newer but has no flight number, so the object from cursor 4 is taken whole.
    // Nothing is merged, which is why the route is null and not EDDF-LOWW. The id is left out, as
    // the key already carries it.
    EXPECT_EQ(flights["9b2e4c71"], json::parse(R"({"flight_number":"ZZ123","halvo_id":4711,"route":null})"));
    EXPECT_EQ(flights["halvo:512"], json::parse(R"({"flight_number":null,"halvo_id":512})"));
    std::vector<std::string> keys;
    for (const auto& item : flights.items()) keys.push_back(item.key());
    // Keys are in text order, not number order, so halvo:10 and halvo:512 come before halvo:9.
    EXPECT_EQ(keys, (std::vector<std::string>{"9b2e4c71", "halvo:10", "halvo:512", "halvo:9"}));
}

TEST(RecentEvents, WholeResultFitsTheSchema) {
    std::vector<json> rows = {
        event_row(hub_event(1, "flight.released", R"({"flight_id":4711,"canonical_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13"})")),
        event_row(hub_event(2, "sync.failed", R"({"source":"halvo"})")),
    };
    json result = shape_recent_events(std::move(rows), std::nullopt, utc("2026-06-15T14:00:00Z"), 25, 3, std::nullopt);
    event_flight_key(result);
    const auto breaks = schema_breaks(schema_document("recent_events"), result);
    EXPECT_TRUE(breaks.empty()) << (breaks.empty() ? "" : breaks.front());
    // The first event carries both ids. The canonical one becomes the key and the other stays
    // readable inside the entry.
    EXPECT_EQ(result["flights"]["9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13"]["halvo_id"], 4711);
}

}  // namespace
}  // namespace kelvra::mcp
