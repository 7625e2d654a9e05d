// The texts of evidence links, chain verdicts, the export's closing line and holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json-io/json_value.hpp"
#include "json-io/writer.hpp"
#include "views/evidence_texts.hpp"

namespace kelvra {
namespace {

// Compares the exact wording built from evidence links, chain and anchor reports, the export's
// closing line and retention holds. evidence_link() makes a link with a fixed seq and time, and
// the tests vary its type, data and actor. Many table rows hold data that is absent, null or of
// the wrong JSON type, which pins the dash, zero or shorter text that stands in for it. The text
// functions are called directly, without a hub.
const Uuid kEvidenceKey = *Uuid::parse("B7E2C4D9-0A1F-4E3B-9C5D-6F7A8B9C0D1E");
const Uuid kEvidenceFlight = *Uuid::parse("9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13");

// The parse result is dereferenced unchecked, so the text must be a valid RFC 3339 time.
UtcTime evidence_time(const char* text) { return parse_rfc3339(text)->utc; }

// data is JSON text, so the default is a JSON null and a string would need its own quotes.
EvidenceEvent evidence_link(std::string type, const char* data = "null") {
    EvidenceEvent e;
    e.seq = 7;
    e.at = evidence_time("2026-06-15T05:31:07Z");
    e.type = std::move(type);
    e.data = jio::RawJson::from_text(data);
    return e;
}

TEST(EvidenceTexts, ActorText) {
    struct Case {
        std::optional<std::string> label;
        std::optional<Uuid> key;
        std::optional<std::string> claimed;
        std::string text;
    };
    // A label wins over the key. Without one the first eight digits of the key id are shown in
    // lower case, so B7E2C4D9-... gives "key b7e2c4d9". The claimed name never replaces either; it
    // follows in quotes and brackets. An empty string counts as present: label "" with "ops desk"
    // leaves a leading space and no dash.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, std::nullopt, "\u2014"},
        {std::nullopt, std::nullopt, "Mara", "\u2014 (\"Mara\")"},
        {"ops", kEvidenceKey, std::nullopt, "ops"},
        {std::nullopt, kEvidenceKey, std::nullopt, "key b7e2c4d9"},
        {std::nullopt, kEvidenceKey, "", "key b7e2c4d9 (\"\")"},
        {"", std::nullopt, "ops desk", " (\"ops desk\")"},
    };
    for (const auto& c : cases) {
        auto e = evidence_link("note.added");
        e.actor_label = c.label;
        e.actor_key_id = c.key;
        e.claimed_name = c.claimed;
        EXPECT_EQ(actor_text(e), c.text);
    }
}

TEST(EvidenceTexts, KindText) {
    // For exception.updated the presence of the member decides: previous_detail as null still
    // means a change, while an array holding that word does not. For exception.acknowledged the
    // value decides: null is a first acknowledgement, {} a repeated one. The resurfaced text takes
    // claimed_name if it is a string, else key_label, so 5 is passed over for "night desk". Types
    // without a wording come back unchanged.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"exception.detected", "null", "detected"},
        {"exception.updated", R"({"previous_detail":null})", "seen again, detail changed"},
        {"exception.updated", R"(["previous_detail"])", "seen again"},
        {"exception.acknowledged", R"({"previous_acknowledgement":null})", "acknowledged"},
        {"exception.acknowledged", R"({"previous_acknowledgement":{}})", "acknowledged again"},
        {"exception.resurfaced", R"({"previous_acknowledgement":{"claimed_name":5,"key_label":"night desk"}})",
         "came back (it had been acknowledged by night desk)"},
        {"exception.resurfaced", R"({"previous_acknowledgement":{"claimed_name":"Mara","key_label":"x"}})",
         "came back (it had been acknowledged by Mara)"},
        {"exception.resurfaced", R"({"previous_acknowledgement":"Mara"})", "came back"},
        {"exception.resurfaced", R"({"previous_acknowledgement":null})", "came back"},
        {"exception.resolved", "{}", "resolved (the condition ended)"},
        {"flight.status_changed", "{}", "flight.status_changed"},
        {"retention.hold_set", "{}", "retention.hold_set"},
        {"", "{}", ""},
    };
    for (const auto& [type, data, text] : cases) EXPECT_EQ(evidence_kind_text(evidence_link(type, data)), text) << type;
}

TEST(EvidenceTexts, DetailText) {
    struct Case {
        const char* type;
        const char* data;
        bool redacted;
        std::string detail;
    };
    // The fallback depends on the type. A payload_bytes of 18446744073709551615 does not fit a
    // signed 64-bit integer and gives a dash, while flights_total as the string "4" gives 0. A
    // negative count is shown as it is, here -3. Redaction hides the hold's reason even though the
    // data still has it, but a redacted exception.detected shows dashes for its two fields.
    const std::vector<Case> cases = {
        {"ofp.revised", R"({"source":"halvo","ofp_last_edit":"05:12","payload_bytes":48211})", false,
         "halvo  05:12  48211 bytes"},
        {"ofp.revised", R"({"payload_bytes":18446744073709551615})", false, "\u2014  \u2014  \u2014 bytes"},
        {"chain.started", "{}", false, "evidence recording began; earlier history was not recorded"},
        {"exception.detected", R"({"exception_type":"notam_new","severity":"warning"})", false, "notam_new warning"},
        {"exception.detected", "null", true, "\u2014 \u2014"},
        {"exception.updated", R"({"exception_type":"a","severity":"b"})", false, "a b"},
        {"exception.resolved", R"({"exception_type":"a","severity":"b"})", false, "a b  resolved; the condition ended"},
        {"exception.resurfaced", R"({"exception_type":"a","severity":"b","previous_acknowledgement":{"key_label":"k"}})",
         false, "a b  came back; it had been acknowledged by k"},
        {"exception.acknowledged", R"({"exception_type":"a","severity":"b"})", false, "a b  flight \u2014"},
        {"exception.acknowledged",
         R"({"exception_type":"a","severity":"b","flight":{"flight_number":"ZZ123"},"previous_acknowledgement":{}})",
         false, "a b  flight ZZ123  (acknowledged before)"},
        {"flight.status_changed", R"({"old_status":"planned","new_status":"released","event":"release"})", false,
         "planned -> released  (release)"},
        {"retention.hold_set", R"({"reason":"incident"})", true, "(redacted by the retention)"},
        {"retention.hold_set", R"({"reason":"incident"})", false, "on hold: incident"},
        {"retention.hold_released", "{}", false, "hold released (\u2014)"},
        {"evidence.redacted",
         R"({"retention_days":90,"documents_removed":12,"links_redacted":-3,"flights_total":"4"})", false,
         "retention (90 days): 12 document(s) removed, -3 link(s) redacted, 0 flight(s)"},
        {"note.added", "{}", false, ""},
    };
    for (const auto& c : cases) {
        auto e = evidence_link(c.type, c.data);
        if (c.redacted) e.redacted_at = evidence_time("2026-09-13T00:00:00Z");
        EXPECT_EQ(evidence_detail_text(e), c.detail) << c.type << " " << c.data;
    }
}

TEST(EvidenceTexts, ListLine) {
    auto e = evidence_link("note.added");
    e.actor_label = "default";
    // seq is right-aligned to 6 places and the type padded to 24, with two spaces between columns.
    // note.added has no detail text, so the line ends in the two spaces after the actor.
    EXPECT_EQ(evidence_line(e), "     7  2026-06-15 05:31:07  note.added                default  ");
    e.seq = 12345678;
    e.type = "exception.acknowledged.twice\x1b";  // longer than 24: pushes the line, filtered
    // The escape byte becomes a space, which makes three spaces before "default" instead of two.
    // The 8-digit seq also outgrows its 6 places rather than being cut.
    EXPECT_EQ(evidence_line(e),
              "12345678  2026-06-15 05:31:07  exception.acknowledged.twice   default  " + std::string(""));
}

TEST(EvidenceTexts, ChainAndAnchorTexts) {
    ChainReport ok{1200, 1200, 3, true, {}};
    EXPECT_EQ(chain_report_text(ok), "Evidence chain: OK  (1200 links, head at 1200; 3 redacted by your retention, "
                                     "checked by their place in the chain)");
    ok.redacted = 0;
    EXPECT_EQ(chain_report_text(ok), "Evidence chain: OK  (1200 links, head at 1200)");
    // A problem with a seq is headed "link 2", one without it "chain head". The 2 redacted links
    // go unmentioned here, as that note belongs to the OK text and is left out there too when the
    // count is 0.
    ChainReport failed{3, 3, 2, false, {{2, "hash_mismatch", "differs"}, {std::nullopt, "head", "gone"}}};
    EXPECT_EQ(chain_report_text(failed),
              "Evidence chain: FAILED  (3 links read, head at 3)\n  link 2: hash_mismatch  differs\n  chain head: head  gone");

    // The three numbers are the anchors in the file, those of the tenant, and those of the tenant
    // that match: 5, 2, 2 here and 5, 2, 1 in the failed case.
    AnchorCheck check{true, {}, 5, 2, 2, {}, true};
    EXPECT_EQ(anchor_check_text(check), "Anchors: OK  (2 of yours in the file match the chain; the file itself is intact)");
    // None of the 4 anchors is the tenant's, so nothing was compared. The text must not read OK
    // just because nothing failed.
    check = {true, {}, 4, 0, 0, {}, false};
    EXPECT_EQ(anchor_check_text(check), "Anchors: nothing to check: the file holds no anchor of your tenant (4 anchors "
                                        "of others). A file with nothing of yours proves nothing.");
    check = {false, {"line 3: bad"}, 5, 2, 1, {{2, "hash_mismatch", "differs"}}, false};
    EXPECT_EQ(anchor_check_text(check),
              "Anchors: FAILED  (1 of 2 of yours match the chain)\n  file: line 3: bad\n  anchor of link 2: hash_mismatch  differs");

    // Members are written in name order, so head_seq comes first until an anchor check adds
    // "anchors" before it. The 17 characters reach just past the first value or its opening brace.
    EXPECT_EQ(verification_json(failed, nullptr).substr(0, 17), "{\n  \"head_seq\": 3");
    EXPECT_EQ(verification_json(failed, &check).substr(0, 17), "{\n  \"anchors\": {\n");
    EXPECT_NE(verification_json(failed, nullptr).find("\"seq\": null"), std::string::npos);
}

TEST(EvidenceTexts, ExportClosingLine) {
    const ChainReport report{3, 3, 0, false, {{std::nullopt, "head", "gone"}}};
    // A fraction of a second is written with three digits, so .5 becomes .500; the whole second in
    // the next case gets none. A failed verification still yields a closing line, with its
    // problems listed.
    EXPECT_EQ(export_closing_line(ChainHead{3, "abc"}, report, evidence_time("2026-06-15T06:00:00.5Z"), kEvidenceFlight, 3),
              R"({"export":{"chain_head":{"hash":"abc","seq":3},"chain_links_checked":3,"chain_verified":false,)"
              R"("exported_at":"2026-06-15T06:00:00.500Z","flight":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13",)"
              R"("links":3,"problems":[{"detail":"gone","kind":"head","seq":null}]}})");
    // Without a head, chain_head is written as null and problems as an empty array, so the line
    // keeps the same members in both cases.
    EXPECT_EQ(export_closing_line(std::nullopt, ChainReport{0, 0, 0, true, {}}, evidence_time("2026-06-15T06:00:00Z"), kEvidenceFlight, 0),
              R"({"export":{"chain_head":null,"chain_links_checked":0,"chain_verified":true,)"
              R"("exported_at":"2026-06-15T06:00:00Z","flight":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13",)"
              R"("links":0,"problems":[]}})");
}

TEST(EvidenceTexts, HoldText) {
    RetentionHold hold;
    hold.flight_id = kEvidenceFlight;
    EXPECT_EQ(print_hold(hold),
              "Flight 9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13: not on hold; your retention applies to it.");
    hold.held = true;
    // A hold without details still prints in full, with a dash for each missing value.
    EXPECT_EQ(print_hold(hold), "Flight 9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13: on hold since \u2014 by \u2014\n  reason: \u2014");
    hold.held_at = evidence_time("2026-06-15T09:12:40Z");
    hold.held_by_key = "default";
    hold.reason = "incident review";
    // The time is cut to the minute, not rounded: 09:12:40 shows as 09:12Z.
    EXPECT_EQ(print_hold(hold), "Flight 9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13: on hold since 2026-06-15 09:12Z by "
                                "default\n  reason: incident review");
    // The claimed name takes the place of the key's name, which is still set to "default".
    hold.held_by = "Mara";
    EXPECT_NE(print_hold(hold).find(" by Mara\n"), std::string::npos);
}

TEST(EvidenceTexts, ChainReportMembersInNameOrder) {
    ChainReport report{12, 12, 2, false, {{std::nullopt, "head_mismatch", "head moved"},
                                          {7, "hash_mismatch", "link 7 edited"}}};
    // Only the members are sorted by name. The problems keep the report's order, so the head
    // problem stays ahead of link 7.
    EXPECT_EQ(jio::write_json(serialize_chain_report(report), jio::Layout::compact),
              R"({"head_seq":12,"ok":false,"problems":[{"detail":"head moved",)"
              R"("kind":"head_mismatch","seq":null},{"detail":"link 7 edited",)"
              R"("kind":"hash_mismatch","seq":7}],"redacted":2,"rows":12})");
}

}  // namespace
}  // namespace kelvra
