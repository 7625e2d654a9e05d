/*
 * Checks how a flight's status changes, exceptions, notes and evidence links turn into the JSON
 * that the tools return. Records are built by hand with just the members a case needs, so members
 * left unset show how absence is reported. The list functions take a limit and count the whole
 * input in total, so a cut list still tells how much there was. Assembled flight_changes and
 * evidence_trail results are also held against their schema documents, which covers member names
 * and types that the value checks pass over.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json-io/raw_json.hpp"
#include "mcp/shape/evidence_trail.hpp"
#include "mcp/shape/flight_changes.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "mcp/shape_support.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/ops/evidence.hpp"
#include "models/ops/exceptions.hpp"
#include "models/ops/notes.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using test::schema_breaks;
using test::schema_document;
using test::utc;

// Without a detected time, detected_at stays unset, which is how the tests make an untimed change.
// event has to be copied from new_status before the move into c.new_status, because the
// parameter's content can't be relied on afterwards.
PlanStatusChange status_change(std::string new_status, std::optional<std::string> detected) {
    PlanStatusChange c;
    c.source = "halvo";
    c.source_id = "4711";
    c.event = new_status;
    c.new_status = std::move(new_status);
    if (detected) c.detected_at = utc(*detected);
    return c;
}

TEST(FlightChanges, ReleasedAtIsTheNewestExactRelease) {
    using Changes = std::vector<PlanStatusChange>;
    const Changes in_order = {status_change("released", "2026-06-15T08:00:00Z"),
                              status_change("released", "2026-06-15T09:30:00Z")};
    // The same pair runs in both orders, so taking the first or the last release without comparing
    // times would fail one of the two rounds.
    const Changes reversed = {in_order[1], in_order[0]};
    for (const Changes& changes : {in_order, reversed}) {
        EXPECT_EQ(released_at_member(changes), utc("2026-06-15T09:30:00Z"));
    }
    // Each entry misses one condition: the first has no time, the second differs in letter case
    // and the third is another status. The answer is an empty optional even though two of them
    // carry later times than the releases above.
    EXPECT_FALSE(released_at_member({status_change("released", std::nullopt),
                                     status_change("Released", "2026-06-15T10:00:00Z"),
                                     status_change("modified", "2026-06-15T11:00:00Z")}));
    EXPECT_FALSE(released_at_member({}));
}

TEST(FlightChanges, StatusChangesNewestFirstUntimedLast) {
    std::vector<PlanStatusChange> changes = {status_change("planned", "2026-06-15T10:00:00Z"),
                                             status_change("modified", std::nullopt),
                                             status_change("released", "2026-06-15T12:00:00Z")};
    changes[1].old_status = "planned";
    // The untimed change sits in the middle of the input. With a limit of 2 the rows must be 12:00
    // and 10:00, so sorting has to come before the cut; cutting first would keep the untimed row
    // and lose the newest.
    const json two = status_change_rows(changes, 2);
    ASSERT_EQ(two["rows"].size(), 2u);
    EXPECT_EQ(two["rows"][0]["at"], "2026-06-15T12:00:00Z");
    EXPECT_EQ(two["rows"][1]["at"], "2026-06-15T10:00:00Z");
    EXPECT_EQ(two["total"], 3);
    EXPECT_EQ(two["truncated"], true);
    const json all = status_change_rows(changes, 25);
    // With room for three rows the untimed change comes last and keeps its place with a null time
    // instead of being dropped.
    EXPECT_EQ(all["rows"][2], json::parse(R"({"at":null,"event":"modified","new":"modified","old":"planned",
        "source":"halvo","source_id":"4711"})"));
    EXPECT_EQ(status_change_rows({}, 25), json::parse(R"({"rows":[],"total":0,"truncated":false})"));
}

// The two exceptions at 09:00 tie, so same_a before same_b holds only with an order that is stable
// for equal times. The one from 07:00 is first in the input and last in the result.
TEST(FlightChanges, ExceptionsNewestFirstEqualTimesInHubOrder) {
    std::vector<FlightExceptionRow> exceptions(3);
    const char* types[] = {"older", "same_a", "same_b"};
    const char* times[] = {"2026-06-15T07:00:00Z", "2026-06-15T09:00:00Z", "2026-06-15T09:00:00Z"};
    for (int i = 0; i < 3; ++i) {
        exceptions[i].exception_type = types[i];
        exceptions[i].severity = "warn";
        exceptions[i].detected_at = utc(times[i]);
    }
    // The half second checks that output times are cut to whole seconds: 07:30:00.5 is reported as
    // 07:30:00.
    exceptions[0].acknowledged_at = utc("2026-06-15T07:30:00.5Z");
    exceptions[0].acknowledged_by = "ops";
    const json rows = change_exception_rows(exceptions, 25)["rows"];
    EXPECT_EQ(rows[0]["type"], "same_a");
    EXPECT_EQ(rows[1]["type"], "same_b");
    EXPECT_TRUE(rows[1]["acknowledged_at"].is_null());
    EXPECT_TRUE(rows[1]["acknowledged_by"].is_null());
    EXPECT_EQ(rows[2], json::parse(R"({"acknowledged_at":"2026-06-15T07:30:00Z","acknowledged_by":"ops",
        "detected_at":"2026-06-15T07:00:00Z","severity":"warn","type":"older"})"));
}

TEST(FlightChanges, NotesKeepTheHubOrder) {
    std::vector<FlightNoteRow> notes(3);
    for (int i = 0; i < 3; ++i) {
        notes[i].body = "note " + std::to_string(i);
        notes[i].created_at = utc("2026-06-15T0" + std::to_string(i) + ":00:00Z");
    }
    // The notes run from 00:00 to 02:00, oldest first. A limit of 1 keeps note 0, which shows that
    // notes are not sorted newest first as status changes and exceptions are; such a sort would
    // return note 2.
    const json one = handover_note_rows(notes, 1);
    EXPECT_EQ(one, json::parse(R"({"rows":[{"at":"2026-06-15T00:00:00Z","author":null,"body":"note 0"}],
        "total":3,"truncated":true})"));
}

TEST(FlightChanges, HeaderAndAssembledResultFitTheSchema) {
    CanonicalFlightDetail flight;
    flight.id = *Uuid::parse("9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13");
    // A destination without a departure gives a null route. Once dep is set below, the two are
    // joined as EDDF-LOWW.
    flight.dest = "LOWW";
    EXPECT_EQ(change_flight_header(flight), json::parse(R"({"flight_number":null,
        "id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","plan_status":null,"route":null,"std":null})"));
    flight.dep = "EDDF";
    flight.flight_number = "ZZ123";
    flight.std = utc("2026-06-15T06:00:00Z");
    EXPECT_EQ(change_flight_header(flight)["route"], "EDDF-LOWW");

    const std::vector<PlanStatusChange> changes = {status_change("released", "2026-06-15T05:00:00Z")};
    json result = json::object();
    result["flight"] = change_flight_header(flight);
    // Dereferencing is valid here because the single change above is a release with a time; with
    // no such change the optional would be empty.
    result["released_at"] = format_utc_instant(*released_at_member(changes));
    result["status_changes"] = status_change_rows(changes, 25);
    // Null stands for a part that has no answer, with the reason beside it, while the empty notes
    // list below is an answer with zero rows. The schema has to accept both forms.
    result["notam_changes"] = nullptr;
    result["notam_changes_reason"] = std::string(kNoBriefedPlanReason);
    result["exceptions"] = nullptr;
    result["notes"] = handover_note_rows({}, 25);
    const auto breaks = schema_breaks(schema_document("flight_changes"), result);
    EXPECT_TRUE(breaks.empty()) << (breaks.empty() ? "" : breaks.front());
}

// The count is in pieces, not bytes: 150 copies of a two-byte character give 300 bytes.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(EvidenceTrail, CutDataKeepsShortScalarsInNameOrder) {
    const json data = {{"b", 2}, {"a", "text"}, {"c", nullptr}, {"d", json::array()}, {"e", json::object()},
                       {"f", false}};
    // Null, array and object members are dropped, while false stays because it is a value.
    // Comparing the dumped text also pins the order of the names.
    EXPECT_EQ(cut_evidence_data(data).dump(), R"({"a":"text","b":2,"f":false})");
    struct Case { std::string text; std::string kept; };
    // The limit of 200 counts characters, not bytes. These 300 bytes are 150 characters and pass
    // whole, whereas 201 characters are cut to 200 and marked; a byte limit would have stopped
    // after 100.
    const std::string two_bytes = repeated("\xC3\xA9", 150);  // é, 300 bytes
    const Case cases[] = {
        {repeated("x", 200), repeated("x", 200)},
        {repeated("x", 201), repeated("x", 200) + " [cut]"},
        {two_bytes, two_bytes},
        {repeated("\xC3\xA9", 201), repeated("\xC3\xA9", 200) + " [cut]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cut_evidence_data(json{{"t", c.text}})["t"], c.kept) << c.text.size();
    }
    for (const json& not_object : {json::array({1}), json("text"), json(nullptr)}) {
        EXPECT_EQ(cut_evidence_data(not_object), json::object());
    }
}

TEST(EvidenceTrail, LinksInHubOrderWithNullsAndTheStopNote) {
    std::vector<EvidenceEvent> links(3);
    for (int i = 0; i < 3; ++i) {
        // The numbers run 7, 8, 9, so a limit of 2 that keeps the given order must show 7 and then
        // 8.
        links[i].seq = 7 + i;
        links[i].at = utc("2026-06-15T06:00:00.250Z");
        links[i].type = "ofp.revised";
    }
    // Parsed from upper case on purpose: the result has to show the id in lower case.
    links[0].canonical_id = Uuid::parse("9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13");
    links[0].halvo_id = 4711;
    links[0].actor_label = "ops key";
    links[0].redacted_at = utc("2026-07-01T00:00:00Z");
    // The nested object must be missing from the link's data, which shows that links pass through
    // the same reduction as cut_evidence_data.
    links[0].data = jio::RawJson::from_text(R"({"revision":3,"nested":{"x":1}})");
    const json result = evidence_trail_result(links, 2, false);
    EXPECT_EQ(result["total"], 3);
    EXPECT_EQ(result["truncated"], true);
    ASSERT_EQ(result["links"].size(), 2u);
    EXPECT_EQ(result["links"][0], json::parse(R"({"actor":"ops key","at":"2026-06-15T06:00:00Z","claimed_name":null,
        "data":{"revision":3},"flight_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","halvo_id":4711,"redacted":true,
        "seq":7,"subject_id":null,"type":"ofp.revised"})"));
    EXPECT_EQ(result["links"][1]["redacted"], false);
    EXPECT_EQ(result["links"][1]["seq"], 8);
    EXPECT_FALSE(result.contains("note"));
    EXPECT_TRUE(schema_breaks(schema_document("evidence_trail"), result).empty());

    // The limit of 25 leaves room for the three links, so truncated comes from the last argument
    // alone, which says that reading stopped early. The note takes its number from the links
    // passed in.
    const json stopped = evidence_trail_result(links, 25, true);
    EXPECT_EQ(stopped["truncated"], true);
    EXPECT_EQ(stopped["note"], "Only the first 3 links were read, so total is a lower bound. Narrow types or the window.");
    EXPECT_TRUE(schema_breaks(schema_document("evidence_trail"), stopped).empty());
}

}  // namespace
}  // namespace kelvra::mcp
