// Date-times, dates, UUIDs and a whole record read and written back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json-io/test_records.hpp"

namespace kelvra::test {
namespace {

// A value span is only ever read: writing one, or a list or optional of them, does not compile.
static_assert(!jio::Writable<jio::ValueSpan>);
static_assert(!jio::Writable<std::vector<jio::ValueSpan>>);
static_assert(!jio::Writable<std::optional<jio::ValueSpan>>);
// The same containers around a writable type do compile, so the refusals above come from the span
// and not from the list or optional.
static_assert(jio::Writable<std::vector<std::optional<std::string>>>);

// Reads a Stamp with the given time and returns the text the library writes for it. The argument
// is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
std::string at_written(const std::string& at) {
    auto s = jio::read_record<Stamp>(R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","at":")" + at + "\"}");
    nlohmann::json v = jio::to_json_value(s);
    return v["at"].get<std::string>();
}

TEST(ValueKinds, DateTimeHeldAndWrittenInUtc) {
    // Offsets are taken out: 08:45 at +02:00 becomes 06:45Z. Fractions are written with 3, 6 or 9
    // digits, the shortest that loses nothing, so .5 gives .500 and .1234 gives .123400, while a
    // zero fraction is dropped. In the last row 23:30 plus 45 minutes crosses into the next year.
    const std::pair<const char*, const char*> cases[] = {
        {"2026-03-01T08:45:00+02:00", "2026-03-01T06:45:00Z"},
        {"2026-03-01T00:15:00-01:00", "2026-03-01T01:15:00Z"},
        {"2026-03-01T06:45:00.5Z", "2026-03-01T06:45:00.500Z"},
        {"2026-03-01T06:45:00.000Z", "2026-03-01T06:45:00Z"},
        {"2026-03-01T06:45:00.1234Z", "2026-03-01T06:45:00.123400Z"},
        {"2026-03-01T06:45:00.123456Z", "2026-03-01T06:45:00.123456Z"},
        {"2026-03-01T06:45:00.1234567Z", "2026-03-01T06:45:00.123456700Z"},
        {"2026-12-31T23:30:00.000000001-00:45", "2027-01-01T00:15:00.000000001Z"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(at_written(in), want) << in;
}

TEST(ValueKinds, UuidFormsAndDatesRoundTrip) {
    // Upper case, no hyphens, braces and the urn prefix are all accepted on reading, but one
    // lower-case hyphenated form is written.
    const char* forms[] = {"67E55044-10B1-426F-9247-BB680E5FE0C8", "67e5504410b1426f9247bb680e5fe0c8",
                           "{67e55044-10b1-426f-9247-bb680e5fe0c8}",
                           "urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0c8"};
    for (const char* form : forms) {
        auto s = jio::read_record<Stamp>(std::string(R"({"id":")") + form +
                                         R"(","at":"2026-03-01T06:45:00Z","day":"2026-02-28"})");
        EXPECT_EQ(jio::write_record(s, jio::Layout::compact),
                  R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","at":"2026-03-01T06:45:00Z",)"
                  R"("day":"2026-02-28","extra":null,"count":0})");
    }
}

TEST(ValueKinds, IntegerWidthsAcceptTheirWholeRange) {
    // The limits of four widths: the lowest int16 and int64, and the highest uint32 and uint64.
    // The value for total is above the int64 maximum, so it can't pass through a signed type on
    // the way.
    auto f = jio::read_record<Flight>(
        R"({"id":"a","seats":-32768,"legs_count":4294967295,"total":18446744073709551615,)"
        R"("delay":-9223372036854775808,"fuel":{}})");
    EXPECT_EQ(f.seats, -32768);
    EXPECT_EQ(f.legs_count, 4294967295u);
    EXPECT_EQ(f.total, 18446744073709551615u);
    EXPECT_EQ(f.delay, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(jio::read_record<Fuel>(R"({"trip_kg":1})").trip_kg, 1.0);
}

TEST(ValueKinds, RoundTripOfANestedRecordKeepsEveryMember) {
    // The text is laid out just as the pretty writer does it, down to `1e16`, so whole strings can
    // be compared. `spare` holds four nulls and must come back as a present Fuel, not as null.
    const std::string text = R"({
  "id": "F1 \"quoted\" ✈",
  "seats": 180,
  "legs_count": 2,
  "total": 7,
  "delay": -15,
  "fuel": {
    "trip_kg": 1200.5,
    "ramp_kg": null,
    "taxi_kg": 0.25,
    "landing_kg": 1e16
  },
  "spare": {
    "trip_kg": null,
    "ramp_kg": null,
    "taxi_kg": null,
    "landing_kg": null
  },
  "legs": [
    {
      "code": "A",
      "minutes": 5,
      "released": true,
      "tags": [],
      "note": "n"
    }
  ],
  "sources": {
    "a": {
      "source": "crew"
    }
  },
  "unit": "lb",
  "remark": null
})";
    auto f = jio::read_record<Flight>(text);
    EXPECT_EQ(jio::write_record(f), text);
    // Going through the compact form and back must give the same pretty text, so no value depends
    // on the layout.
    EXPECT_EQ(jio::write_record(jio::read_record<Flight>(jio::write_record(f, jio::Layout::compact))), text);
}

}  // namespace
}  // namespace kelvra::test
