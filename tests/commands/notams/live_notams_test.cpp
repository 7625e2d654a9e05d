// The pieces of the live NOTAM commands: code lists, the validity time, the filter, the text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/notams/live_notams.hpp"
#include "core/failure.hpp"

namespace kelvra {
namespace {

using ::testing::HasSubstr;
using L = std::vector<std::string>;

// Tests the functions behind the live NOTAM commands one by one: splitting a code list, completing
// the validity time, matching a NOTAM against the filter and writing the text. The first two
// prepare what the user typed for the request, and the last two work on the hub's answer. The
// expectations fix how lenient each step is, so that odd input is passed on, refused or shown in
// exactly one way.
TEST(LiveNotams, SplitCodeList) {
    EXPECT_EQ(split_code_list(" omaa , ,VTBS "), (L{"omaa", "VTBS"}));
    EXPECT_EQ(split_code_list("EDDF"), (L{"EDDF"}));
    // Duplicates and their order are kept. The no-break space and the ideographic space around
    // LOWW are trimmed like ordinary blanks.
    EXPECT_EQ(split_code_list("EDDF,EDDF,\u00A0LOWW\u3000"), (L{"EDDF", "EDDF", "LOWW"}));
    EXPECT_EQ(split_code_list(","), L{});
    EXPECT_EQ(split_code_list(""), L{});
    // Only commas separate codes; a blank inside an entry stays part of it.
    EXPECT_EQ(split_code_list("a b,c"), (L{"a b", "c"}));
}

TEST(LiveNotams, ValidTimeIsCompletedNotJudged) {
    // Outer blanks are trimmed, ":00" is added when the time stops at the minutes, and "Z" is
    // added when there is no zone. "08:00+02:00" thus gains only seconds. In "2026-10-30" the
    // hyphens must not be taken for an offset, so it still gains a "Z". Input that is no time at
    // all passes through in the same way.
    const std::pair<const char*, const char*> cases[] = {
        {"2026-10-30T08:00", "2026-10-30T08:00:00Z"},
        {"  2026-10-30T08:00  ", "2026-10-30T08:00:00Z"},
        {"2026-10-30T08:00Z", "2026-10-30T08:00:00Z"},
        {"2026-10-30T08:00+02:00", "2026-10-30T08:00:00+02:00"},
        {"2026-10-30T08:00-05:00", "2026-10-30T08:00:00-05:00"},
        {"2026-10-30T08:00:30", "2026-10-30T08:00:30Z"},
        {"2026-10-30T08:00:30.5Z", "2026-10-30T08:00:30.5Z"},
        {"2026-10-30T08:001", "2026-10-30T08:001Z"},
        {"2026-10-30", "2026-10-30Z"},
        {"2026-10-30 08:00", "2026-10-30 08:00:00Z"},
        {"now", "nowZ"},
        {"", "Z"},
    };
    for (const auto& [typed, sent] : cases) EXPECT_EQ(parse_valid_time(typed), sent) << typed;
}

TEST(LiveNotams, NonAsciiValidTimeIsAUsageError) {
    try {
        // The thin space before the Z is not ASCII, which is the one thing refused here. The
        // message quotes the value with its outer blanks trimmed and the odd character kept, so
        // the user can find it.
        parse_valid_time(" 2026-10-30T08:00\u2009Z ");
        FAIL() << "accepted";
    } catch (const Failure& f) {
        EXPECT_EQ(f.kind(), FailureKind::Usage);
        EXPECT_EQ(f.message(),
                  "--valid-time must be an ISO 8601 time such as 2026-10-30T08:00Z (got: 2026-10-30T08:00\u2009Z)");
    }
}

// Leaves every other field unset, so category and severity can come only from the Q code or the
// text.
Notam notam(std::optional<std::string> q_code, std::optional<std::string> text) {
    Notam n;
    n.q_code = std::move(q_code);
    n.text = std::move(text);
    return n;
}

TEST(LiveNotams, FilterByCategorySeverityAndText) {
    const std::vector<Notam> notams = {
        notam("QMRLC", "RWY 07L/25R CLSD"),                 // 0 movement_area, warn
        notam("QICAS", "ILS RWY 16 U/S"),                   // 1 approach, critical
        notam("QFAXX", "BIRD CONCENTRATION"),               // 2 aerodrome, none
        notam(std::nullopt, "!JFK 06/1 JFK ROUTE V16 CLSD"),  // 3 route (derived QARLC), critical
        notam(std::nullopt, "TWY B clsd"),                  // 4 no abbreviation
        notam("QARAS", std::nullopt),                       // 5 route, none, no text
        notam(std::nullopt, "Straße GESPERRT"),             // 6
    };
    // Returns the positions of the matching records, which correspond to the numbers noted beside
    // the list above. The criteria are given in the order category, severity, text.
    const auto kept = [&](const LiveNotamCriteria& c) {
        std::vector<int> out;
        for (std::size_t i = 0; i < notams.size(); ++i)
            if (live_notam_matches(notams[i], c)) out.push_back(static_cast<int>(i));
        return out;
    };
    using V = std::vector<int>;
    EXPECT_EQ(kept({std::nullopt, std::nullopt, std::nullopt}), (V{0, 1, 2, 3, 4, 5, 6}));
    // "any" means that a severity is present, so records without one are dropped. Leaving the
    // criterion out keeps them.
    EXPECT_EQ(kept({std::nullopt, "any", std::nullopt}), (V{0, 1, 3}));
    EXPECT_EQ(kept({std::nullopt, "warn", std::nullopt}), (V{0}));
    EXPECT_EQ(kept({std::nullopt, "critical", std::nullopt}), (V{1, 3}));
    EXPECT_EQ(kept({"route", std::nullopt, std::nullopt}), (V{3, 5}));
    // Records 4 and 6 have no category, and that does not count as "other".
    EXPECT_EQ(kept({"other", std::nullopt, std::nullopt}), V{});
    EXPECT_EQ(kept({std::nullopt, std::nullopt, "clsd"}), (V{0, 3, 4}));
    EXPECT_EQ(kept({std::nullopt, std::nullopt, "STRASSE"}), V{});  // simple mapping: no full folding
    EXPECT_EQ(kept({std::nullopt, std::nullopt, "STRAßE"}), (V{6}));
    // An empty search text matches every record that has a text, but it is still a criterion:
    // record 5 has none and drops out.
    EXPECT_EQ(kept({std::nullopt, std::nullopt, ""}), (V{0, 1, 2, 3, 4, 6}));
    // All criteria must hold at once. The category leaves 3 and 5, and of these only 3 has a
    // severity and contains the search text regardless of case.
    EXPECT_EQ(kept({"route", "any", "v16"}), (V{3}));
}

TEST(LiveNotams, TextWithFreshnessLinesOnlyFromTheStore) {
    Notams answer;
    answer.source = "ead";
    // Ages are whole minutes, rounded down: 125 seconds give 2. The code is padded to six
    // characters, so the eight of LONGCODE leave no blank before the state.
    answer.locations = {{"EDDF", std::nullopt, 125, false, false},
                        {"LOWW", std::nullopt, 2100, false, true},
                        {"LONGCODE", std::nullopt, 0, true, false}};
    Notam n;
    n.number = "A0944/26";
    // The tab has to become a blank, otherwise it would break the table's alignment.
    n.location = "ED\tDF";
    n.valid_from = parse_rfc3339("2026-06-15T00:00:59Z")->utc;
    // A missing upper level is shown as 999, and levels are filled with zeros to three characters:
    // 45 becomes 045, and -5 below becomes -05. The four digits of 1234 are not cut.
    n.lower_level = 45;
    n.text = "BIRD\nCONCENTRATION";
    Notam m;
    // Only the end is set here, and the missing start leaves its cell blank. The record above has
    // only a start, and its missing end reads PERM.
    m.valid_to = parse_rfc3339("2026-06-30T04:00:00Z")->utc;
    m.lower_level = -5;
    m.upper_level = 1234;
    m.schedule = " DAILY  2200-0400 ";
    m.text = std::string(61, 'X');
    answer.notams = {n, m};
    const std::string table =
        "╭───────┬──────────┬───────────────────┬───────────────────┬──────────┬─────────────────┬───────────────────────────────────────────────────────────────╮\n"
        "│ ICAO  │ Number   │ Valid From        │ Valid To          │ FL       │ Schedule        │ Text                                                          │\n"
        "├───────┼──────────┼───────────────────┼───────────────────┼──────────┼─────────────────┼───────────────────────────────────────────────────────────────┤\n"
        "│ ED DF │ A0944/26 │ 2026-06-15 00:00Z │ PERM              │ 045–999  │                 │ BIRD CONCENTRATION                                            │\n"
        "│       │          │                   │ 2026-06-30 04:00Z │ -05–1234 │ DAILY 2200-0400 │ XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX… │\n"
        "╰───────┴──────────┴───────────────────┴───────────────────┴──────────┴─────────────────┴───────────────────────────────────────────────────────────────╯\n";
    // The source of the answer is not set yet, so the freshness lines are left out although the
    // locations are there.
    EXPECT_EQ(live_notams_text(answer), table);
    answer.served_from = "store";
    EXPECT_EQ(live_notams_text(answer),
              "EDDF  2 min old\n"
              "LOWW  STALE, 35 min old (refresh failed)\n"
              "LONGCODErefreshed\n" + table);
    // The locations stay, so their age is still reported when no NOTAM is left.
    answer.notams.clear();
    EXPECT_THAT(live_notams_text(answer), HasSubstr("(refresh failed)\nLONGCODErefreshed\nNo active NOTAMs.\n"));
    // The comparison is exact: with a capital letter the answer no longer counts as coming from
    // the store.
    answer.served_from = "Store";
    EXPECT_EQ(live_notams_text(answer), "No active NOTAMs.\n");
}

}  // namespace
}  // namespace kelvra
