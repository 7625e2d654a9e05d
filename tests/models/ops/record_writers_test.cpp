// The pretty and generic JSON forms the commands print.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "models/ops/eff_batches.hpp"
#include "models/ops/eff_readiness.hpp"
#include "models/ops/events.hpp"
#include "models/ops/evidence.hpp"
#include "models/ops/notes.hpp"
#include "models/ops/paging.hpp"
#include "models/ops/usage.hpp"

namespace kelvra {
namespace {

// The parse result is dereferenced without a check, so the literal has to stay a valid UUID. The
// event, batch and hold tests below share it and repeat its text in their expected output, so a
// change here must be made there too.
const Uuid kFlight = *Uuid::parse("3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d");

// The input members arrive in a different order from the expected output, which shows that the
// writer sets the order itself. The +02:00 time 10:00:00.5 comes out as 08:00:00.500Z, in UTC and
// with three fraction digits. R5 has neither detail nor override_reason: the first is still
// written as null, the second is left out. Inside inputs, "a" is printed before "z" although it
// was read after it.
TEST(OpsRecordWriters, ReadinessReportPretty) {
    auto report = jio::read_record<ReadinessReport>(
        R"({"inputs":{"z":[1,2],"a":null},"rules":[)"
        R"({"id":"R5","title":"NOTAM briefing taken","status":"pass","blocking":true},)"
        R"({"id":"R7","title":"Planned fuel and mass","status":"overridden","blocking":true,)"
        R"("detail":"no ZFW","override_reason":"loadsheet late"}],)"
        R"("ready":true,"evaluated_at":"2025-03-01T10:00:00.5+02:00"})");
    EXPECT_EQ(serialize_readiness_report(report), R"({
  "ready": true,
  "evaluated_at": "2025-03-01T08:00:00.500Z",
  "rules": [
    {
      "id": "R5",
      "title": "NOTAM briefing taken",
      "status": "pass",
      "blocking": true,
      "detail": null
    },
    {
      "id": "R7",
      "title": "Planned fuel and mass",
      "status": "overridden",
      "blocking": true,
      "detail": "no ZFW",
      "override_reason": "loadsheet late"
    }
  ],
  "inputs": {
    "a": null,
    "z": [
      1,
      2
    ]
  }
})");
    // Empty containers have their own form in the pretty layout: the list stays on one line as []
    // and a default RawJson prints as null, so neither member disappears.
    report.rules.clear();
    report.inputs = jio::RawJson();
    EXPECT_EQ(serialize_readiness_report(report), R"({
  "ready": true,
  "evaluated_at": "2025-03-01T08:00:00.500Z",
  "rules": [],
  "inputs": null
})");
}

TEST(OpsRecordWriters, CompactLines) {
    // 1740820500 is 2025-03-01T09:15:00Z, and a time on a whole second carries no fraction. The
    // expected text ends in a newline, which belongs to the serialized event line; the evidence
    // record below has none.
    EventRecord event{42, kFlight, "flight.released", UtcTime::from_unix(1740820500),
                      jio::to_raw_json(nlohmann::json{{"flight_id", 4711}})};
    EXPECT_EQ(event_json_line(event),
              R"({"id":42,"event_id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","type":"flight.released",)"
              R"("occurred_at":"2025-03-01T09:15:00Z","payload":{"flight_id":4711}})" "\n");

    // Members left unset here, such as canonical_id and actor_label, must appear as null instead
    // of being dropped. The second argument of from_unix is in nanoseconds, so 250'000'000 prints
    // as .250.
    EvidenceEvent link;
    link.seq = 3;
    link.at = UtcTime::from_unix(1740820500);
    link.type = "retention.hold_set";
    link.halvo_id = 4711;
    link.data = jio::to_raw_json(nlohmann::json{{"reason", "incident report 12"}});
    link.prev_hash = "a";
    link.hash = "b";
    link.redacted_at = UtcTime::from_unix(1740820500, 250'000'000);
    EXPECT_EQ(serialize_evidence_event(link),
              R"({"seq":3,"at":"2025-03-01T09:15:00Z","type":"retention.hold_set",)"
              R"("canonical_id":null,"halvo_id":4711,"subject_id":null,"actor_key_id":null,)"
              R"("actor_label":null,"claimed_name":null,"data":{"reason":"incident report 12"},)"
              R"("prev_hash":"a","hash":"b","redacted_at":"2025-03-01T09:15:00.250Z"})");
}

// These helpers each write one named member into an object that is already open, so the caller has
// to begin and end it. They share one writer, and their order of calls is the order of the members
// in the output.
TEST(OpsRecordWriters, FieldPiecesInsideTheCallersObject) {
    std::string out;
    jio::Writer w(out, jio::Layout::pretty);
    w.begin_object();
    serialize_batch_packages_field(w, "built", {{kFlight, kFlight}});
    serialize_batch_packages_field(w, "skipped", {});
    serialize_pagination_field(w, Pagination{1, 50, 0, 0});
    serialize_totals_field(w, UsageCounts{1, 2, 3, 4, 5});
    // The counts of a day sit flat beside "day", while the totals above are nested under their own
    // name. The fifth count is unfinished, hence the 1 at the end.
    serialize_days_field(w, {UsageDay{*CalendarDate::from_ymd(2025, 3, 1), UsageCounts{9, 0, 0, 0, 1}}});
    w.end_object();
    EXPECT_EQ(out, R"({
  "built": [
    {
      "canonical_id": "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d",
      "package_id": "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d"
    }
  ],
  "skipped": [],
  "pagination": {
    "page": 1,
    "per_page": 50,
    "total": 0,
    "total_pages": 0
  },
  "totals": {
    "requests": 1,
    "client_errors": 2,
    "server_errors": 3,
    "rate_limited": 4,
    "unfinished": 5
  },
  "days": [
    {
      "day": "2025-03-01",
      "requests": 9,
      "client_errors": 0,
      "server_errors": 0,
      "rate_limited": 0,
      "unfinished": 1
    }
  ]
})");
}

TEST(OpsRecordWriters, RetentionHoldPretty) {
    // The nullopt is the key that set the hold; it prints as null even though the held_by label is
    // present.
    RetentionHold hold{kFlight, true, "incident report 12", UtcTime::from_unix(1740820500),
                       std::nullopt, "J. Duty"};
    EXPECT_EQ(serialize_retention_hold(hold), R"({
  "flight_id": "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d",
  "held": true,
  "reason": "incident report 12",
  "held_at": "2025-03-01T09:15:00Z",
  "held_by_key": null,
  "held_by": "J. Duty"
})");
}

}  // namespace
}  // namespace kelvra
