/*
 * Checks the three ways notams are reported: by flight phase, by area, and as the difference
 * between a briefed and a current plan. They share the row format and the severity floor, and
 * below_min_severity counts what the floor removes. The floor is applied before the limit, and
 * total counts what passed the floor, so a short list can be told from a filtered one. Flight
 * briefings bring their severities along, while area notams are rated during shaping. The builders
 * set few members, which leaves the others to show up as null.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "mcp/shape/area_notams.hpp"
#include "mcp/shape/flight_notams.hpp"
#include "mcp/shape/notam_changes.hpp"
#include "mcp/shape_support.hpp"
#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"
#include "models/flight/weather.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using test::schema_breaks;
using test::schema_document;
using test::utc;

// A severity of nullopt means that the notam was not rated, which the floor treats differently
// from a low rating only in that there is no value to report.
AssessedNotam assessed(std::string number, std::optional<std::string> severity) {
    AssessedNotam n;
    n.notam.number = std::move(number);
    n.severity = std::move(severity);
    return n;
}

// Phase and code matter beyond display: together with the notam's number or text they form the key
// by which two briefings are compared.
NotamSection briefing_section(std::string phase, std::string code, std::vector<AssessedNotam> notams) {
    NotamSection s;
    s.phase = std::move(phase);
    s.code = std::move(code);
    s.notams = std::move(notams);
    return s;
}

// The source id and the source revision are what identify a plan in the comparison. Other members
// stay unset, so fetched_at shows as null.
NotamRevision plan_revision(std::string source_id, std::string revision) {
    NotamRevision r;
    r.source_id = std::move(source_id);
    r.source_revision = std::move(revision);
    return r;
}

// Sets no rating, so a category or severity in the area results must have been derived from these
// members.
Notam live_notam(std::optional<std::string> q_code, std::optional<std::string> text = std::nullopt) {
    Notam n;
    n.q_code = std::move(q_code);
    n.text = std::move(text);
    return n;
}

TEST(NotamRows, AbsentMembersAreNullAndTimesLoseTheirFraction) {
    Notam n;
    n.number = "A1234/26";
    EXPECT_EQ(notam_rows(n), json::parse(R"({"location":null,"lower_level":null,"number":"A1234/26","q_code":null,
        "schedule":null,"text":null,"upper_level":null,"valid_from":null,"valid_to":null})"));
    // A level below zero has to survive as a negative integer; going through an unsigned type
    // would turn it into a huge number.
    n.lower_level = -10;
    // The fraction is cut and not rounded: 09.7 seconds becomes 09, where rounding would give 10.
    n.valid_from = utc("2026-03-01T06:05:09.7Z");
    const json row = notam_rows(n);
    EXPECT_EQ(row["lower_level"], -10);
    EXPECT_TRUE(row["lower_level"].is_number_integer());
    EXPECT_EQ(row["valid_from"], "2026-03-01T06:05:09Z");
    EXPECT_TRUE(row["valid_to"].is_null());
}

TEST(NotamRows, SeverityFloor) {
    struct Case { const char* floor; std::optional<std::string_view> severity; bool passes; };
    // warn admits warn and critical, and critical admits just itself. The match is exact, so
    // Critical with a capital fails. An unrated notam passes no floor but all, which also admits
    // values it doesn't know.
    const Case cases[] = {
        {"warn", "warn", true},       {"warn", "critical", true},  {"warn", std::nullopt, false},
        {"warn", "info", false},      {"critical", "warn", false}, {"critical", "critical", true},
        {"critical", "Critical", false}, {"all", std::nullopt, true}, {"all", "anything", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(passes_min_severity(c.floor, c.severity), c.passes) << c.floor << " " << c.severity.value_or("-");
    }
}

TEST(FlightNotams, LimitCountsAcrossSectionsAndSectionsWithoutRowsAreLeftOut) {
    FlightNotams briefing;
    for (const char* code : {"EDDF", "LOWW"}) {
        std::vector<AssessedNotam> notams;
        // Five notams in each of two sections make ten, all at the floor.
        for (int i = 0; i < 5; ++i) notams.push_back(assessed(std::string(code) + std::to_string(i), "warn"));
        briefing.sections.push_back(briefing_section("departure", code, std::move(notams)));
    }
    // The limit of 3 runs across sections and is used up inside EDDF. LOWW then has no row to show
    // and is left out, although its five notams still count in the total of 10.
    const json result = shape_flight_notams(briefing, std::nullopt, "warn", 3);
    ASSERT_EQ(result["sections"].size(), 1u);
    EXPECT_EQ(result["sections"][0]["location"], "EDDF");
    EXPECT_EQ(result["sections"][0]["notams"].size(), 3u);
    EXPECT_EQ(result["total"], 10);
    EXPECT_EQ(result["truncated"], true);
    EXPECT_TRUE(result["flight_id"].is_null());
    EXPECT_TRUE(result["plan_revision"].is_null());
    EXPECT_TRUE(schema_breaks(schema_document("flight_notams"), result).empty());
}

TEST(FlightNotams, PhaseChoosesSectionsAndTheFloorCountsOnlyTheirs) {
    FlightNotams briefing;
    briefing.flight_id = Uuid::parse("9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13");
    briefing.revision = plan_revision("4711", "2026-06-15T05:00:00Z");
    briefing.revision->briefed = true;
    // D1 is unrated and would fall below the warn floor, but it belongs to another phase. The
    // phase is chosen first, so the counter must show 1 for A1 and not 2.
    briefing.sections.push_back(briefing_section("departure", "EDDF", {assessed("D1", std::nullopt)}));
    AssessedNotam shown = assessed("A2", "critical");
    shown.new_today = true;
    shown.relevance.status = "active";
    shown.category = "runway";
    briefing.sections.push_back(briefing_section("destination", "LOWW", {assessed("A1", "info"), shown}));
    const json result = shape_flight_notams(briefing, "destination", "warn", 25);
    EXPECT_EQ(result["below_min_severity"], 1);
    EXPECT_EQ(result["total"], 1);
    EXPECT_EQ(result["flight_id"], "9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13");
    // The revision is plain text even when it looks like a time, so it is passed through without
    // being parsed or reformatted.
    EXPECT_EQ(result["plan_revision"],
              json::parse(R"({"briefed":true,"revision":"2026-06-15T05:00:00Z","source_id":"4711"})"));
    const json& row = result["sections"][0]["notams"][0];
    EXPECT_EQ(row["category"], "runway");
    EXPECT_EQ(row["new_today"], true);
    EXPECT_EQ(row["status"], "active");
    EXPECT_EQ(row["severity"], "critical");
    EXPECT_EQ(result["sections"][0]["phase"], "destination");
    EXPECT_TRUE(schema_breaks(schema_document("flight_notams"), result).empty());

    // Without a phase both sections are used, and with the floor at all nothing is filtered: D1,
    // A1 and A2 make 3.
    const json all = shape_flight_notams(briefing, std::nullopt, "all", 25);
    EXPECT_EQ(all["total"], 3);
    EXPECT_EQ(all["below_min_severity"], 0);
    EXPECT_EQ(all["min_severity"], "all");

    // An empty briefing gives an empty array and zero counts, so a reader needs no separate
    // handling for it.
    const json none = shape_flight_notams(FlightNotams{}, std::nullopt, "warn", 25);
    EXPECT_EQ(none["sections"], json::array());
    EXPECT_EQ(none["total"], 0);
    EXPECT_EQ(none["truncated"], false);
}

TEST(AreaNotams, JudgedByTheirAbbreviation) {
    Notams answer;
    // The first is rated through its code. The second has just a text, and although that speaks of
    // a closed runway it gets neither category nor severity, because the text is not used for
    // rating.
    answer.notams = {live_notam("QFALC"), live_notam(std::nullopt, "RWY 07 CLOSED")};
    NotamLocation place;
    place.code = "EDDF";
    // A negative age is reported as it came and is not raised to zero.
    place.age_seconds = -4;
    place.stale = true;
    answer.locations = {place};
    // When SIGMETs were not asked for, both the list and the reason are null, which tells this
    // case apart from a failed request.
    const json all = shape_area_notams(answer, SigmetsNotAsked{}, "all", 25);
    EXPECT_EQ(all["notams"][0]["category"], "aerodrome");
    EXPECT_EQ(all["notams"][0]["severity"], "critical");
    EXPECT_TRUE(all["notams"][1]["category"].is_null());
    EXPECT_TRUE(all["notams"][1]["severity"].is_null());
    EXPECT_EQ(all["places"], json::parse(R"([{"age_seconds":-4,"code":"EDDF","fetched_at":null,"stale":true}])"));
    EXPECT_TRUE(all["sigmets"].is_null());
    EXPECT_TRUE(all["sigmets_unavailable"].is_null());
    EXPECT_TRUE(schema_breaks(schema_document("area_notams"), all).empty());

    // The unrated notam falls below the floor and is counted there, so it doesn't vanish without a
    // trace.
    const json warn = shape_area_notams(answer, SigmetsNotAsked{}, "warn", 25);
    EXPECT_EQ(warn["notams"].size(), 1u);
    EXPECT_EQ(warn["below_min_severity"], 1);
}

TEST(AreaNotams, TotalsLimitAndSigmetOutcomes) {
    struct Case { const char* floor; std::size_t critical, others; std::uint64_t limit; std::size_t rows;
                  int total; bool truncated; int below; };
    // With 4 critical and 26 other notams, the critical floor leaves 4 and counts 26 below. With
    // 40 notams and no floor, 25 rows are shown and the result is truncated. No notams at all must
    // not count as truncated.
    const Case cases[] = {
        {"critical", 4, 26, 25, 4, 4, false, 26},
        {"all", 10, 30, 25, 25, 40, true, 0},
        {"all", 0, 0, 25, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        Notams answer;
        // The less severe notams are added first on purpose. In the first case the 26 of them fill
        // the limit of 25, so applying the limit before the floor would leave no critical row at
        // all.
        for (std::size_t i = 0; i < c.others; ++i) answer.notams.push_back(live_notam("QOBCE"));
        for (std::size_t i = 0; i < c.critical; ++i) answer.notams.push_back(live_notam("QFALC"));
        const json result = shape_area_notams(answer, SigmetsNotAsked{}, c.floor, c.limit);
        EXPECT_EQ(result["notams"].size(), c.rows) << c.floor;
        EXPECT_EQ(result["total"], c.total) << c.floor;
        EXPECT_EQ(result["truncated"], c.truncated) << c.floor;
        EXPECT_EQ(result["below_min_severity"], c.below) << c.floor;
    }
    SigmetList list;
    list.sigmets.push_back(Sigmet{"LOVV", "LOVV SIGMET 2 VALID"});
    const json fetched = shape_area_notams(Notams{}, &list, "all", 25);
    EXPECT_EQ(fetched["sigmets"], json::parse(R"([{"fir":"LOVV","message":"LOVV SIGMET 2 VALID"}])"));
    SigmetList empty;
    // A fetched list with nothing in it gives an empty array; null is kept for SIGMETs that were
    // not asked for or could not be fetched.
    EXPECT_EQ(shape_area_notams(Notams{}, &empty, "all", 25)["sigmets"], json::array());
    // A failed request doesn't spoil the notam answer: the list is null and the message is passed
    // on as the reason.
    const json failed = shape_area_notams(Notams{}, SigmetsFailed{"hub down"}, "all", 25);
    EXPECT_TRUE(failed["sigmets"].is_null());
    EXPECT_EQ(failed["sigmets_unavailable"], "hub down");
    EXPECT_TRUE(schema_breaks(schema_document("area_notams"), fetched).empty());
}

// The revision may be left out, which is how a test makes a briefing whose plan is not known.
FlightNotams change_briefing(std::optional<NotamRevision> revision, std::vector<NotamSection> sections) {
    FlightNotams f;
    f.revision = std::move(revision);
    f.sections = std::move(sections);
    return f;
}

TEST(NotamChangeSet, SamePlanComparesNothing) {
    const FlightNotams briefed = change_briefing(plan_revision("4711", "r1"),
                                                 {briefing_section("departure", "EDDF", {assessed("A1", "warn")})});
    // Has the same source id and revision as the briefed plan but no sections. If the contents
    // were compared, A1 would count as removed, so the empty lists below show that equal revisions
    // end the comparison early.
    const FlightNotams current = change_briefing(plan_revision("4711", "r1"), {});
    const json set = notam_change_set(briefed, current, "warn", 25);
    EXPECT_EQ(set["same_plan"], true);
    EXPECT_EQ(set["added"], json::parse(R"({"rows":[],"total":0,"truncated":false})"));
    EXPECT_EQ(set["removed"], set["added"]);
    EXPECT_EQ(set["below_min_severity"], 0);
    EXPECT_EQ(set["briefed_revision"], json::parse(R"({"fetched_at":null,"source_id":"4711","source_revision":"r1"})"));
}

TEST(NotamChangeSet, KeysExcludedProtectionAndMovedNotams) {
    FlightNotams briefed = change_briefing(plan_revision("4711", "r1"), {
        briefing_section("departure", "EDDF", {assessed("A1", "warn"), assessed("A2", "critical")}),
        briefing_section("destination", "LOWW", {assessed("B1", "warn")}),
    });
    // Has no number, so its text has to serve as the key. It stands in the same section of both
    // briefings and must therefore count as neither added nor removed.
    AssessedNotam by_text;
    by_text.notam.text = "TWY A CLOSED";
    by_text.severity = "warn";
    briefed.sections[1].notams.push_back(by_text);
    // With no revision on this side the plans can't be taken as the same, so the comparison runs.
    // B1 moves from destination LOWW to en_route EDDF, and since phase and code belong to the key
    // it is both added and removed.
    FlightNotams current = change_briefing(std::nullopt, {
        briefing_section("departure", "EDDF", {assessed("A1", "warn")}),
        briefing_section("en_route", "EDDF", {assessed("B1", "warn")}),
        briefing_section("destination", "LOWW", {by_text}),
    });
    current.sections[1].notams[0].notam.q_code = "QMRLC";
    // A2 is gone from the current sections but stands in the excluded list under the same phase,
    // code and number. That keeps it from being counted as removed.
    ExcludedNotam protected_notam;
    protected_notam.phase = "departure";
    protected_notam.code = "EDDF";
    protected_notam.number = "A2";
    // An exclusion without a number must protect nothing. It names the section that B1 left, and
    // B1 still has to appear as removed.
    ExcludedNotam unnumbered;
    unnumbered.phase = "destination";
    unnumbered.code = "LOWW";
    current.excluded = {protected_notam, unnumbered};

    const json set = notam_change_set(briefed, current, "warn", 25);
    EXPECT_EQ(set["same_plan"], false);
    EXPECT_TRUE(set["current_revision"].is_null());
    ASSERT_EQ(set["added"]["rows"].size(), 1u);
    // An added row carries the notam's content, since the reader hasn't seen it yet; a removed
    // row, below, is cut down to what identifies it and its severity.
    EXPECT_EQ(set["added"]["rows"][0], json::parse(R"({"category":null,"location":"EDDF","number":"B1","phase":"en_route",
        "q_code":"QMRLC","severity":"warn","text":null,"valid_from":null,"valid_to":null})"));
    ASSERT_EQ(set["removed"]["rows"].size(), 1u);
    EXPECT_EQ(set["removed"]["rows"][0],
              json::parse(R"({"location":"LOWW","number":"B1","phase":"destination","severity":"warn"})"));
}

TEST(NotamChangeSet, FloorCounterLimitAndRepeatedKeys) {
    const FlightNotams briefed = change_briefing(plan_revision("4711", "r1"),
                                                 {briefing_section("departure", "EDDF", {assessed("R1", "info")})});
    std::vector<AssessedNotam> added;
    for (int i = 0; i < 5; ++i) added.push_back(assessed("N" + std::to_string(i), "critical"));
    added.push_back(assessed("Q1", std::nullopt));
    // Neither copy of N0 is in the briefed plan, so both count as added: repeats within one
    // briefing are not merged.
    added.push_back(assessed("N0", "critical"));  // the same key again
    const FlightNotams current =
        change_briefing(plan_revision("4711", "r2"), {briefing_section("departure", "EDDF", added)});

    const json warn = notam_change_set(briefed, current, "warn", 2);
    EXPECT_EQ(warn["added"]["rows"].size(), 2u);
    EXPECT_EQ(warn["added"]["rows"][1]["number"], "N1");
    // N0 to N4 and the second N0 make 6. Q1 is unrated and falls below warn, so it is missing here
    // and brings the total to 7 under the floor all.
    EXPECT_EQ(warn["added"]["total"], 6);
    EXPECT_EQ(warn["added"]["truncated"], true);
    EXPECT_EQ(warn["below_min_severity"], 2);  // Q1 added, R1 removed

    const json all = notam_change_set(briefed, current, "all", 25);
    EXPECT_EQ(all["added"]["total"], 7);
    EXPECT_EQ(all["removed"]["total"], 1);
    EXPECT_EQ(all["below_min_severity"], 0);
}

// With neither number nor text there is nothing to tell such notams apart within a section. One
// briefed against two current gives no change, because the comparison asks whether a key exists on
// the other side and not how often.
TEST(NotamChangeSet, NotamsWithoutNumberOrTextShareOneKey) {
    const FlightNotams briefed = change_briefing(plan_revision("4711", "r1"),
                                                 {briefing_section("departure", "EDDF", {AssessedNotam{}})});
    const FlightNotams current = change_briefing(
        plan_revision("4711", "r2"), {briefing_section("departure", "EDDF", {AssessedNotam{}, AssessedNotam{}})});
    const json set = notam_change_set(briefed, current, "all", 25);
    EXPECT_EQ(set["added"]["total"], 0);
    EXPECT_EQ(set["removed"]["total"], 0);
}

}  // namespace
}  // namespace kelvra::mcp
