// Live NOTAMs, the freshness of each place's NOTAMs, briefing rows and the flight briefing.
#include <gtest/gtest.h>

#include <string>

#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"
#include "round_trip.hpp"

namespace kelvra {
namespace {

using test::Case;
using test::rt;

// Pins down how NOTAM records are read from JSON and written again, down to the exact error text
// and column. Most tests are tables of Case rows: run reads the input as the record named in rt<>
// and gives back either the compact rewritten JSON or an "error: ..." line, which is compared with
// out. Object and array forms, omitted members, nulls, duplicates and wrong types are covered this
// way. The remaining tests call the key matchers, the age labels and the briefing writers
// directly. The two constants hold the text of records with nothing given and are joined for the
// assessed NOTAM.
constexpr const char* kNotamEmpty =
    R"({"number":null,"location":null,"fir":null,"q_code":null,"text":null,"valid_from":null,)"
    R"("valid_to":null,"schedule":null,"lower_limit":null,"upper_limit":null,"lower_level":null,)"
    R"("upper_level":null,"provider":null})";

// The assessment part of an assessed NOTAM written with nothing given.
constexpr const char* kAssessmentEmpty =
    R"("category":null,"severity":null,"role":null,"route_part":null,)"
    R"("relevance":{"verdict":"","distance_nm":null,"in_band":null,"in_time":null,"status":null},)"
    R"("abbreviation":null,"days_in_effect":null,"new_today":false})";

// These records are lenient: omitted members take defaults, and an array may stop early, so
// ["EDDF"] fills just the code of a NotamLocation. An array that is too long fails at the first
// extra element: Notam has 13 members, and the 14th element of the long null row starts at column
// 65. Null is accepted for optional members such as served_from, but not for strings, lists,
// booleans or the age. A duplicate fails at the end of the second key, column 18, even when both
// values are equal. 2147483648 is one above the i32 maximum.
TEST(Notams, LiveNotams) {
    const Case cases[] = {
        {rt<Notam>, "{}", kNotamEmpty},
        {rt<Notam>, "[]", kNotamEmpty},
        {rt<Notam>, R"({"number":null,"Text":"x","text":"RWY CLSD"})",
         R"({"number":null,"location":null,"fir":null,"q_code":null,"text":"RWY CLSD","valid_from":null,)"
         R"("valid_to":null,"schedule":null,"lower_limit":null,"upper_limit":null,"lower_level":null,)"
         R"("upper_level":null,"provider":null})"},
        {rt<Notam>, R"({"text":"A","text":"A"})", "error: duplicate field `text` at line 1 column 18"},
        {rt<Notam>, R"(["A0812/26","EDDF"])",
         R"({"number":"A0812/26","location":"EDDF","fir":null,"q_code":null,"text":null,"valid_from":null,)"
         R"("valid_to":null,"schedule":null,"lower_limit":null,"upper_limit":null,"lower_level":null,)"
         R"("upper_level":null,"provider":null})"},
        {rt<Notam>, R"({"lower_level":2147483648})",
         "error: invalid value: integer `2147483648`, expected i32 at line 1 column 25"},
        {rt<Notam>, R"({"upper_level":1.0})",
         "error: invalid type: floating point `1.0`, expected i32 at line 1 column 18"},
        {rt<Notam>, "[null,null,null,null,null,null,null,null,null,null,-5,null,null,null]",
         "error: trailing characters at line 1 column 65"},
        {rt<Notams>, R"({"served_from":null})",
         R"({"source":"","served_from":null,"locations":[],"notams":[]})"},
        {rt<Notams>, R"({"notams":null})", "error: invalid type: null, expected a sequence at line 1 column 14"},
        {rt<Notams>, R"({"source":null})", "error: invalid type: null, expected a string at line 1 column 14"},
        {rt<NotamLocation>, "{}",
         R"({"code":"","fetched_at":null,"age_seconds":0,"refreshed":false,"stale":false})"},
        {rt<NotamLocation>, R"(["EDDF"])",
         R"({"code":"EDDF","fetched_at":null,"age_seconds":0,"refreshed":false,"stale":false})"},
        {rt<NotamLocation>, R"({"fetched_at":null,"age_seconds":-30})",
         R"({"code":"","fetched_at":null,"age_seconds":-30,"refreshed":false,"stale":false})"},
        {rt<NotamLocation>, R"({"stale":null})", "error: invalid type: null, expected a boolean at line 1 column 13"},
        {rt<NotamLocation>, R"({"age_seconds":null})",
         "error: invalid type: null, expected i64 at line 1 column 19"},
        {rt<NotamLocation>, R"(["EDDF",null,0,false,false,1])", "error: trailing characters at line 1 column 28"},
    };
    // The input is streamed into the failure message because the rows carry no name of their own.
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

// The index is the member's position in the written JSON, from number at 0 to provider at 12, so
// reordering the members changes this table. The ignored names cover a different case, a known
// name with one letter more and the empty key. severity belongs to the assessment part, so neither
// matcher may claim it.
TEST(Notams, KeyMatchingIsExact) {
    const struct {
        const char* name;
        int index;  // -1: ignored
    } cases[] = {{"fir", 2},          {"text", 4},         {"number", 0},      {"q_code", 3},
                 {"location", 1},     {"valid_to", 6},     {"schedule", 7},    {"provider", 12},
                 {"valid_from", 5},   {"lower_limit", 8},  {"upper_limit", 9}, {"lower_level", 10},
                 {"upper_level", 11}, {"Number", -1},      {"texts", -1},      {"", -1},
                 {"severity", -1},    {"lower_levels", -1}};
    for (const auto& c : cases) {
        const auto index = match_notam_key(c.name);
        // No match is an empty optional, which value_or turns into the table's -1.
        EXPECT_EQ(index.value_or(-1), c.index) << c.name;
        const std::string name = c.name;
        // This matcher takes raw bytes with a length, so the name is first held in a string that
        // lives through the call. Both matchers must agree, including on the names they don't
        // know.
        EXPECT_EQ(match_assessed_notam_key(reinterpret_cast<const unsigned char*>(name.data()), name.size()),
                  index);
    }
}

// Ages are cut down to whole units, not rounded: 119 s is 1 min, and 7259 s is 2 h 0 min with 59 s
// dropped. Negative ages show as 0 s. Hours are the largest unit, so 90061 s reads 25 h 1 min
// instead of rolling over into days.
TEST(Notams, AgesAndFreshnessLabels) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } ages[] = {{-5, "0 s"},       {0, "0 s"},          {59, "59 s"},         {60, "1 min"},
                {119, "1 min"},    {3599, "59 min"},    {3600, "1 h 0 min"},  {3660, "1 h 1 min"},
                {7259, "2 h 0 min"}, {25 * 3600 + 61, "25 h 1 min"}};
    for (const auto& a : ages) EXPECT_EQ(format_age(a.seconds), a.text) << a.seconds;

    // One place is changed step by step, and each label depends on what the earlier steps left
    // set.
    NotamLocation place;
    place.age_seconds = 45;
    EXPECT_EQ(freshness_label(place), "45 s old");
    place.stale = true;
    place.age_seconds = 125;
    EXPECT_EQ(freshness_label(place), "STALE, 2 min old (refresh failed)");
    // The record itself keeps a negative age; it is the label that raises it to zero.
    place.age_seconds = -7;
    EXPECT_EQ(freshness_label(place), "STALE, 0 s old (refresh failed)");
    // stale is still true from above, so this shows that refreshed wins over both the stale text
    // and the age.
    place.refreshed = true;
    EXPECT_EQ(freshness_label(place), "refreshed");
}

// Unlike the live records, this row is strict. An object without raw_text fails at its closing
// brace, column 65, while the absent icao_ref and fir_ref go unreported. An array must hold all 9
// elements, with null in the place of a missing optional; 8 elements fail at the closing bracket,
// column 107. Times are written in UTC, so 04:10:55+01:00 becomes 03:10:55Z.
TEST(Notams, BriefingRows) {
    const Case cases[] = {
        {rt<NotamBriefingRow>, R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","notam_ref":"A1/26"})",
         "error: missing field `raw_text` at line 1 column 65"},
        {rt<NotamBriefingRow>,
         R"(["3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","A1/26",null,null,"RWY CLSD",null,null,"2026-03-01T04:10:55+01:00"])",
         "error: invalid length 8, expected struct NotamBriefingRow with 9 elements at line 1 column 107"},
        {rt<NotamBriefingRow>,
         R"(["3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","A1/26",null,null,"RWY CLSD",null,null,"2026-03-01T04:10:55+01:00","EAD"])",
         R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","notam_ref":"A1/26","icao_ref":null,)"
         R"("fir_ref":null,"raw_text":"RWY CLSD","valid_from":null,"valid_to":null,)"
         R"("fetched_at":"2026-03-01T03:10:55Z","source":"EAD"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

TEST(Notams, AssessedNotam) {
    // Drops the closing brace of the empty NOTAM and appends the assessment part, which brings its
    // own, because both parts are written as one flat object.
    const std::string empty = std::string(kNotamEmpty).substr(0, std::string(kNotamEmpty).size() - 1) +
                              "," + kAssessmentEmpty;
    // The two halves report errors at different moments. Assessment members are checked as they
    // are met, but a bad NOTAM value surfaces at the closing brace: the wrong lower_level stands
    // at columns 16 to 18 and is reported at column 37, after severity has been read. An
    // assessment error therefore comes first even when a NOTAM error stands before it in the
    // input.
    const Case cases[] = {
        {rt<AssessedNotam>, "{}", nullptr},
        {rt<AssessedNotam>, R"({"relevance":null})",
         "error: invalid type: null, expected struct NotamRelevance at line 1 column 17"},
        {rt<AssessedNotam>, R"({"new_today":null})", "error: invalid type: null, expected a boolean at line 1 column 17"},
        {rt<AssessedNotam>, R"({"days_in_effect":1.5})",
         "error: invalid type: floating point `1.5`, expected i64 at line 1 column 21"},
        // A repeated assessment member fails at once, a repeated NOTAM member at the end.
        {rt<AssessedNotam>, R"({"category":"a","category":"b","new_today":null})",
         "error: duplicate field `category` at line 1 column 26"},
        {rt<AssessedNotam>, R"({"number":"a","number":"b","new_today":null})",
         "error: invalid type: null, expected a boolean at line 1 column 43"},
        {rt<AssessedNotam>, R"({"number":"a","number":"b","category":"x"})",
         "error: duplicate field `number` at line 1 column 42"},
        {rt<AssessedNotam>, R"({"lower_level":"x","severity":"warn"})",
         "error: invalid type: string \"x\", expected i32 at line 1 column 37"},
        {rt<AssessedNotam>, R"({"valid_to":"never","x":1})",
         "error: input contains invalid characters at line 1 column 26"},
    };
    // A null out stands for the empty text, which is put together at run time and so isn't written
    // in the table.
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out ? c.out : empty) << c.in;
}

// NOTAM and assessment members arrive mixed here, with an unknown nested member between them, and
// must still land in the right half. relevance comes in its array form, which is allowed for this
// nested record though not for the assessed NOTAM itself.
TEST(Notams, AssessedNotamMembers) {
    const auto a = jio::read_record<AssessedNotam>(
        R"({"number":"A0944/26","other":{"deep":[1,{"x":null}]},"severity":"warn","text":"BIRDS",)"
        R"("valid_from":"2026-03-01T01:00:00+01:00","relevance":["relevant",3],"days_in_effect":-2,)"
        R"("lower_level":-5,"role":"departure"})");
    EXPECT_EQ(a.notam.number, "A0944/26");
    EXPECT_EQ(a.notam.text, "BIRDS");
    EXPECT_EQ(a.notam.valid_from->to_rfc3339(), "2026-03-01T00:00:00Z");
    EXPECT_EQ(a.notam.lower_level, -5);
    EXPECT_EQ(a.severity, "warn");
    EXPECT_EQ(a.role, "departure");
    EXPECT_EQ(a.relevance.verdict, "relevant");
    // The input has the integer 3; it is read as a floating-point number and written below as 3.0.
    EXPECT_EQ(a.relevance.distance_nm, 3.0);
    EXPECT_FALSE(a.relevance.in_band);
    EXPECT_EQ(a.days_in_effect, -2);
    // The fragments searched for below contain no spaces or line breaks, so they match the compact
    // layout only.
    const auto written = jio::write_record(a, jio::Layout::compact);
    // Spans the seam between the halves: provider is the last NOTAM member and category follows at
    // once, whatever the input order was.
    EXPECT_NE(written.find(R"("lower_level":-5,"upper_level":null,"provider":null,"category":null,)"
                           R"("severity":"warn","role":"departure")"),
              std::string::npos);
    EXPECT_NE(written.find(R"("relevance":{"verdict":"relevant","distance_nm":3.0,"in_band":null,)"),
              std::string::npos);
    EXPECT_NE(written.find(R"("days_in_effect":-2,"new_today":false})"), std::string::npos);
}

TEST(Notams, AssessedNotamSkipsUnknownMembersOfAnyDepth) {
    // 300 arrays nested in each other as the value of an unknown member. A nesting limit below
    // that on skipped values would fail the read, and number after it shows that skipping ends at
    // the right place.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const auto a = jio::read_record<AssessedNotam>(R"({"remark":)" + deep + R"(,"number":"A1/26"})");
    EXPECT_EQ(a.notam.number, "A1/26");
}

// An empty object for revision or briefing gives a present record of defaults, while null leaves
// it absent, and the output follows the member order, not the input's. Columns differ by kind: a
// wrong null is reported at its last character, but a wrong array or object at the character
// before its opening bracket, as with {} for excluded, which opens at column 13 and is reported at
// 12.
TEST(Notams, BriefingRecords) {
    const Case cases[] = {
        {rt<NotamSection>, R"(["departure","EDDF"])",
         R"({"phase":"departure","code":"EDDF","location":null,"notams":[]})"},
        {rt<NotamSection>, R"({"location":null,"notams":null})",
         "error: invalid type: null, expected a sequence at line 1 column 30"},
        {rt<NotamSection>, R"({"phase":null})", "error: invalid type: null, expected a string at line 1 column 13"},
        {rt<ExcludedNotam>, R"(["en_route","LFMM",null,"QKKKK","not_in_any_list"])",
         R"({"phase":"en_route","code":"LFMM","number":null,"q_code":"QKKKK","reason":"not_in_any_list"})"},
        {rt<ExcludedNotam>, R"({"reason":null})", "error: invalid type: null, expected a string at line 1 column 14"},
        {rt<NotamBriefingRules>, "{}", R"({"generated_at":null,"window_from":null,"window_to":null})"},
        {rt<NotamRevision>, "{}", R"({"source_id":"","source_revision":"","fetched_at":null,"briefed":false})"},
        {rt<NotamRevision>, R"({"briefed":null})", "error: invalid type: null, expected a boolean at line 1 column 15"},
        {rt<NotamRelevance>, R"(["relevant",12.5,true,false,"active",null])",
         "error: trailing characters at line 1 column 38"},
        {rt<NotamRelevance>, R"({"verdict":null})", "error: invalid type: null, expected a string at line 1 column 15"},
        {rt<FlightNotams>, R"({"revision":null,"briefing":null,"unknown":[{}]})",
         R"({"flight_id":null,"source":"","revision":null,"sections":[],"briefing":null,"excluded":[]})"},
        {rt<FlightNotams>, R"({"briefing":{},"revision":{}})",
         R"({"flight_id":null,"source":"","revision":{"source_id":"","source_revision":"",)"
         R"("fetched_at":null,"briefed":false},"sections":[],"briefing":{"generated_at":null,)"
         R"("window_from":null,"window_to":null},"excluded":[]})"},
        {rt<FlightNotams>, R"({"sections":[{"notams":[{},[]]}]})",
         "error: invalid type: sequence, expected struct AssessedNotam at line 1 column 27"},
        {rt<FlightNotams>, R"({"sections":null})", "error: invalid type: null, expected a sequence at line 1 column 16"},
        {rt<FlightNotams>, R"({"excluded":{}})", "error: invalid type: map, expected a sequence at line 1 column 12"},
        {rt<FlightNotams>, R"([null,"halvo",null,[],null,[],null])", "error: trailing characters at line 1 column 31"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

TEST(Notams, BriefingJsonOutput) {
    FlightNotams empty;
    // Empty lists stay on one line as [], and the whole text ends with a line break.
    EXPECT_EQ(flight_notams_json(empty),
              "{\n  \"flight_id\": null,\n  \"source\": \"\",\n  \"revision\": null,\n"
              "  \"sections\": [],\n  \"briefing\": null,\n  \"excluded\": []\n}\n");

    const auto notams = jio::read_record<FlightNotams>(
        R"({"sections":[{"phase":"destination","code":"LEPA","notams":[{"number":"A1/26","severity":"critical"}]}]})");
    std::string out;
    jio::Writer w(out, jio::Layout::pretty);
    // write_notams_json writes the sections as elements only, so the caller has to open and close
    // the array around them.
    w.begin_array();
    write_notams_json(w, notams.sections);
    w.end_array();
    // There is no line break at the end here, unlike flight_notams_json. Absent members still
    // appear as null, so each NOTAM has the same keys.
    EXPECT_EQ(out,
              "[\n  {\n    \"phase\": \"destination\",\n    \"code\": \"LEPA\",\n"
              "    \"location\": null,\n    \"notams\": [\n      {\n"
              "        \"number\": \"A1/26\",\n        \"location\": null,\n        \"fir\": null,\n"
              "        \"q_code\": null,\n        \"text\": null,\n        \"valid_from\": null,\n"
              "        \"valid_to\": null,\n        \"schedule\": null,\n        \"lower_limit\": null,\n"
              "        \"upper_limit\": null,\n        \"lower_level\": null,\n"
              "        \"upper_level\": null,\n        \"provider\": null,\n        \"category\": null,\n"
              "        \"severity\": \"critical\",\n        \"role\": null,\n        \"route_part\": null,\n"
              "        \"relevance\": {\n          \"verdict\": \"\",\n          \"distance_nm\": null,\n"
              "          \"in_band\": null,\n          \"in_time\": null,\n          \"status\": null\n"
              "        },\n        \"abbreviation\": null,\n        \"days_in_effect\": null,\n"
              "        \"new_today\": false\n      }\n    ]\n  }\n]");
}

}  // namespace
}  // namespace kelvra
