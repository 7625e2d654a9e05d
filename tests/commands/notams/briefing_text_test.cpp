// The text of a flight's NOTAM briefing, built from records in memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "commands/notams/briefing_text.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Checks the text of a flight's NOTAM briefing by filling a FlightNotams in memory and comparing
// what flight_notams_text returns, with no hub or process involved. The briefing rules choose the
// layout: with them the sections become a numbered listing 84 characters wide, without them each
// section with entries becomes a table. The helpers build the smallest useful records, and the
// cases then set the fields they are about. Times given to this helper must be valid RFC 3339,
// since the parse result is dereferenced unchecked.
UtcTime at(const char* text) { return parse_rfc3339(text)->utc; }

// Builds an entry with the verdict "relevant", which adds no remark to the title line. Severity,
// abbreviation and the other optional fields stay unset until a case fills them.
AssessedNotam assessed(std::string number, std::string text) {
    AssessedNotam n;
    n.notam.number = std::move(number);
    n.notam.text = std::move(text);
    n.relevance.verdict = "relevant";
    return n;
}

// Setting the briefing rules is what switches flight_notams_text from tables to the listing. The
// end of the window is left open on purpose, and the header shows it as "?".
FlightNotams with_briefing() {
    FlightNotams a;
    a.source = "halvo";
    a.revision = NotamRevision{"4711", "3", std::nullopt, true};
    a.briefing = NotamBriefingRules{at("2026-06-15T04:55:00Z"), at("2026-06-15T05:30:00Z"), std::nullopt};
    return a;
}

TEST(NotamBriefingText, SectionTitles) {
    NotamLocation fresh{"EDDF", std::nullopt, 0, true, false};
    // The age is in seconds and is shown in minutes: 2100 / 60 = 35.
    NotamLocation stale{"LOWW", std::nullopt, 2100, false, true};
    EXPECT_EQ(notam_section_title("departure", "EDDF", &fresh), "DEP  EDDF  refreshed");
    EXPECT_EQ(notam_section_title("destination", "LOWW", &stale), "ARR  LOWW  STALE, 35 min old (refresh failed)");
    EXPECT_EQ(notam_section_title("alternate", "LKPR", nullptr), "ALTN LKPR  not fetched");
    EXPECT_EQ(notam_section_title("en_route", "EDMM", nullptr), "FIR  EDMM  not fetched");
    // An unknown phase leaves its label column blank instead of failing. The escape character in
    // the code becomes one blank, which together with the two separating blanks gives three, so no
    // control character reaches the terminal.
    EXPECT_EQ(notam_section_title("takeoff", "X\x1b", nullptr), "     X   not fetched");
    // Seconds are cut off and not rounded, so 05:30:59 stays 05:30.
    EXPECT_EQ(notam_time_text(at("2026-06-15T05:30:59Z"), "?"), "2026-06-15 05:30");
    EXPECT_EQ(notam_time_text(std::nullopt, "?"), "?");
}

TEST(NotamBriefingText, HeaderLines) {
    FlightNotams a;
    a.source = "halvo";
    // Without a revision the second argument alone picks the sentence: true says that the flight
    // is not briefed yet, false names the source.
    EXPECT_EQ(flight_notams_text(a, true), "Not briefed yet: the flight has no plan taken at release.\n\n");
    EXPECT_EQ(flight_notams_text(a, false), "The flight's briefing (halvo); no plan revision\n\n");
    a.revision = NotamRevision{"4711", "3", std::nullopt, false};
    // Once there is a revision, its own briefed flag decides about "(the briefing)". This call
    // passes true with the flag unset, and the next one passes false with the flag set, so the two
    // cannot be confused.
    EXPECT_EQ(flight_notams_text(a, true), "Plan 4711 as of 3: its NOTAMs, fixed when HALVO calculated it\n\n");
    a.revision->briefed = true;
    EXPECT_EQ(flight_notams_text(a, false),
              "Plan 4711 as of 3 (the briefing): its NOTAMs, fixed when HALVO calculated it\n\n");
}

TEST(NotamBriefingText, ListingSeparatorsTitleLinesAndText) {
    auto a = with_briefing();
    NotamSection dep{"departure", "EDDF", std::nullopt, {}};
    // The CRLF line ends must come out as plain newlines, and the last one must not add an empty
    // line to the listing.
    auto first = assessed("A0812/26", "RWY 07L/25R CLSD\r\nDUE TO WIP\r\n");
    first.severity = "critical";
    first.abbreviation = "RWY CLSD";
    first.days_in_effect = 9;
    auto second = assessed("", "");
    // Number and text are removed altogether, which differs from being empty strings. The title
    // line then starts with the two blanks that would have followed the number, and no text line
    // is printed.
    second.notam.number.reset();
    second.notam.text.reset();
    // The severity "info" is printed as WARN; "critical" above is printed as CRIT.
    second.severity = "info";
    second.relevance.verdict = "unknown";
    second.relevance.status = "ended";
    // With no abbreviation and no day count, the tag consists of NEW TODAY alone.
    second.new_today = true;
    dep.notams = {first, second};
    NotamSection empty{"destination", "LOWW", std::nullopt, {}};
    a.sections = {dep, empty};

    const std::string text = flight_notams_text(a, false);
    const std::string dashes80(80, '-');
    // Title lines are filled with blanks so that the tag ends in column 84. The first has 14
    // characters on the left and a tag of 14, which leaves 56 blanks; the second has 40 and 11,
    // which leaves 33. The separators reach the same width with four characters of "|#1|" and 80
    // dashes.
    const std::string expected =
        "Plan 4711 as of 3 (the briefing): its NOTAMs, fixed when HALVO calculated it\n"
        "\n"
        "NOTAMs valid between 2026-06-15 05:30 and ? UTC (2 hours before STD to ETD + EET + 3 hours).\n"
        "Cruise FIRs limited to the cruise levels; climb and descent FIRs to the cruise levels and the legs.\n"
        "Checklists (QKKKK) left out. Each NOTAM series newest first.\n"
        "[abbreviation | days in force] counted to 2026-06-15 04:55; NEW TODAY enters in force that day.\n"
        "Total number of NOTAMs: 2\n"
        "\n"
        "DEP  EDDF  not fetched\n"
        "\n"
        "|#1|" + dashes80 + "\n"
        "A0812/26  CRIT" + std::string(84 - 14 - 14, ' ') + "[RWY CLSD | 9]\n"
        "RWY 07L/25R CLSD\n"
        "DUE TO WIP\n"
        "\n"
        "|#2|" + dashes80 + "\n"
        "  WARN  (relevance unknown)  ENDED since" + std::string(84 - 40 - 11, ' ') + "[NEW TODAY]\n"
        "\n"
        "ARR  LOWW  not fetched\n"
        "  (none)\n";
    EXPECT_EQ(text, expected);
}

TEST(NotamBriefingText, TitleLineCountsCharactersAndKeepsOneSpace) {
    auto a = with_briefing();
    // The umlaut takes two bytes, so padding by bytes would put the tag one column too far left.
    // By characters the gap is 84 - 70 - 7 = 7 blanks.
    auto n = assessed("Ä" + std::string(69, 'N'), "");  // 70 characters, 71 bytes
    n.abbreviation = "QMRLC";                              // tag "[QMRLC]": 7 characters
    // Number and tag need 80 + 7 = 87 characters, more than the line has. The number is not cut;
    // one blank is kept and the line runs over.
    auto wide = assessed(std::string(80, 'W'), "");
    wide.abbreviation = "QMRLC";
    a.sections = {NotamSection{"departure", "EDDF", std::nullopt, {n, wide}}};
    const std::string text = flight_notams_text(a, false);
    EXPECT_THAT(text, HasSubstr("\n" + *n.notam.number + std::string(7, ' ') + "[QMRLC]\n"));
    EXPECT_THAT(text, HasSubstr("\n" + std::string(80, 'W') + " [QMRLC]\n"));
    // The tag ends in column 84 whenever it fits.
    const auto line_start = text.find(*n.notam.number);
    EXPECT_EQ(utf8::length(text.substr(line_start, text.find('\n', line_start) - line_start)), 84u);
}

TEST(NotamBriefingText, SeparatorGrowsOnlyUpTo84Characters) {
    auto a = with_briefing();
    NotamSection s{"en_route", "EDGG", std::nullopt, {}};
    // Ten entries are needed to reach a two-digit number: "|#10|" takes five characters, so 79
    // dashes remain of the 84.
    for (int i = 0; i < 10; ++i) s.notams.push_back(assessed("B" + std::to_string(i), ""));
    a.sections = {s, NotamSection{"en_route", "EDMM", std::nullopt, {assessed("C1", "")}}};
    const std::string text = flight_notams_text(a, false);
    EXPECT_THAT(text, HasSubstr("\n|#10|" + std::string(79, '-') + "\n"));
    // Numbering restarts in every section.
    EXPECT_THAT(text, HasSubstr("FIR  EDMM  not fetched\n\n|#1|" + std::string(80, '-') + "\nC1 "));
}

TEST(NotamBriefingText, ExcludedEntriesAreGroupedByPhaseCodeAndReason) {
    auto a = with_briefing();
    const auto ex = [](const char* phase, const char* code, std::optional<std::string> number,
                       std::optional<std::string> q, const char* reason) {
        return ExcludedNotam{phase, code, std::move(number), std::move(q), reason};
    };
    // Entries are joined when phase, code and reason all agree, even if others stand between them:
    // A3 joins A1 past A2. Groups appear in the order of their first entry. An entry is named by
    // its number, else by its Q code, else by "(no number)".
    a.excluded = {
        ex("departure", "EDDF", "A1", "QKKKK", "checklist"),
        ex("departure", "EDDF", "A2", std::nullopt, "outside_time_window"),
        ex("departure", "EDDF", "A3", "QKKKK", "checklist"),
        ex("destination", "LOWW", std::nullopt, "QFAXX", "duplicate"),
        ex("alternate", "LKPR", std::nullopt, std::nullopt, "new_rule"),
        ex("moon", "XXXX", "M1", std::nullopt, "checklist"),
    };
    const std::string text = flight_notams_text(a, false);
    EXPECT_THAT(text, HasSubstr("Total number of NOTAMs: 0\n"
                                "\n"
                                "NOTAMs left out by the briefing rules\n"
                                "DEP  EDDF  checklist (QKKKK): A1; A3\n"
                                "DEP  EDDF  outside the time window: A2\n"
                                "ARR  LOWW  US domestic twin of an ICAO NOTAM: QFAXX\n"
                                "ALTN LKPR  new_rule: (no number)\n"
                                "     XXXX  checklist (QKKKK): M1\n"));
    EXPECT_EQ(text.back(), '\n');
}

TEST(NotamBriefingText, TablesWithoutBriefingRules) {
    FlightNotams a;
    a.source = "halvo";
    // Runs of blanks and the line break collapse to single blanks, so the record stays on one
    // table row. The tail of X is long enough to force the cut with an ellipsis.
    auto n = assessed("A0812/26", std::string("RWY   07L/25R\nCLSD ") + std::string(60, 'X'));
    n.severity = "critical";
    n.relevance.status = "later";
    n.category = "runway";
    n.notam.q_code = "QMRLC";
    n.route_part = "ClimbOrDescent";
    auto odd = assessed("B1", "x");
    odd.relevance.verdict = "not_relevant";
    // An unknown route part leaves its cell empty, while the two known values used here are
    // shortened to "climb/desc" and "route".
    odd.route_part = "Elsewhere";
    auto unknown = assessed("B2", "y");
    // Verdicts are compared with their case: "Relevant" is not "relevant" and is shown as "?", the
    // mark for a verdict that is not understood.
    unknown.relevance.verdict = "Relevant";
    unknown.route_part = "EntireRoute";
    a.sections = {NotamSection{"departure", "EDDF", std::nullopt, {n, odd, unknown}},
                  NotamSection{"alternate", "LKPR", std::nullopt, {}}};
    const std::string text = flight_notams_text(a, false);
    // In this layout every section is followed by a blank line, the last one too, unlike the
    // listing, which ends right after its last line.
    EXPECT_EQ(text,
              "The flight's briefing (halvo); no plan revision\n"
              "\n"
              "DEP  EDDF  not fetched\n"
              "╭─────┬──────────┬───────┬──────────┬──────────┬───────┬────────────┬─────────────────────────────────────────────────────╮\n"
              "│ Rel │ Sev      │ Now   │ Number   │ Category │ Q     │ Part       │ Text                                                │\n"
              "├─────┼──────────┼───────┼──────────┼──────────┼───────┼────────────┼─────────────────────────────────────────────────────┤\n"
              "│ REL │ critical │ later │ A0812/26 │ runway   │ QMRLC │ climb/desc │ RWY 07L/25R CLSD XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX… │\n"
              "│ -   │          │       │ B1       │          │       │            │ x                                                   │\n"
              "│ ?   │          │       │ B2       │          │       │ route      │ y                                                   │\n"
              "╰─────┴──────────┴───────┴──────────┴──────────┴───────┴────────────┴─────────────────────────────────────────────────────╯\n"
              "\n"
              "ALTN LKPR  not fetched\n"
              "  (none)\n"
              "\n");
    EXPECT_THAT(text, Not(HasSubstr("Total number")));
}

}  // namespace
}  // namespace kelvra
