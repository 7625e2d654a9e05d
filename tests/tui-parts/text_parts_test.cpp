#include <gtest/gtest.h>

#include "tui-kit/theme.hpp"
#include "tui/parts/code_list.hpp"
#include "tui/parts/ofp_changes.hpp"
#include "tui/parts/text_wrap.hpp"

namespace kelvra {
namespace {

using Lines = std::vector<std::string>;

TEST(WrapWords, GreedyByBytesWithLongWordsAlone) {
    const std::string long_word(90, 'X');
    struct Case {
        std::string text;
        std::size_t width;
        Lines expected;
    };
    const Case cases[] = {
        {"", 10, {}},
        {" \t\n ", 10, {}},
        {"RWY 09/27 CLSD", 9, {"RWY 09/27", "CLSD"}},
        {"RWY 09/27 CLSD", 14, {"RWY 09/27 CLSD"}},
        {"A " + long_word + " B", 70, {"A", long_word, "B"}},
        {"TWY A\nCLSD\r\n\tDUE  WIP", 80, {"TWY A CLSD DUE WIP"}},
        {"A\u00a0B\u2003C", 80, {"A B C"}},    // no-break and em space separate words
        {"ÄÖÜ ÄÖÜ", 13, {"ÄÖÜ ÄÖÜ"}},         // 6 + 1 + 6 bytes
        {"ÄÖÜ ÄÖÜ", 12, {"ÄÖÜ", "ÄÖÜ"}},
        {"word", 0, {"word"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_words(c.text, c.width), c.expected) << c.text << " @" << c.width;
}

std::string spans_text(const Line& line) {
    std::string out;
    const Palette& p = current_palette();
    for (const Span& s : line) out += (s.style.fg == p.critical && s.style.bold ? "!" : "") + ("[" + s.text + "]");
    return out;
}

TEST(HighlightNotamKeywords, OnlyTheSixWordsWithTheirPunctuation) {
    const std::pair<const char*, const char*> cases[] = {
        {"TWY A CLSD.", "[TWY A ]![CLSD. ]"},
        {"ILS (U/S) RWY 27", "[ILS ]![(U/S) ][RWY 27 ]"},
        {"RWY CLOSED clsd CLSD/OPEN", "[RWY CLOSED clsd CLSD/OPEN ]"},
        {"OBST DANGER", "![OBST ]![DANGER ]"},
        {"A  SUSPENDED,", "[A  ]![SUSPENDED, ]"},
        {"\"UNSERVICEABLE\"", "![\"UNSERVICEABLE\" ]"},
        {"", "[ ]"},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(spans_text(highlight_notam_keywords(line)), expected) << line;
    const Line plain = highlight_notam_keywords("RWY");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].style.fg, current_palette().text);
    EXPECT_FALSE(plain[0].style.bold);
}

TEST(ParseCodeList, SplitTrimUpperCaseAndFirstAppearance) {
    const std::pair<const char*, Lines> cases[] = {
        {", ,,  ", {}},
        {"eddf,EDDF loww", {"EDDF", "LOWW"}},
        {" lowi\t, edmm ,,lowi", {"LOWI", "EDMM"}},
        {"eßx", {"EßX"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parse_code_list(text), expected) << text;
}

OperationalFlightPlan sample_plan() {
    OperationalFlightPlan plan;
    plan.mass_unit = "kg";
    plan.times.std = parse_rfc3339("2026-06-15T06:00:00Z")->utc;
    plan.times.sta = parse_rfc3339("2026-06-15T07:30:00Z")->utc;
    plan.fuel.trip.mass = 5230.4;
    plan.fuel.block.mass = 8000;
    plan.weights.zero_fuel.planned = 58400;
    plan.load.passengers = 132;
    plan.route.cruise_level = 360;
    plan.route.distance_nm = 354.5;
    plan.procedures.sid = Procedure{"ABC1D", std::nullopt};
    return plan;
}

TEST(OfpChangeLines, OnlyChangedTextsInFieldOrder) {
    const OperationalFlightPlan before = sample_plan();
    const OfpSnapshot snapshot = ofp_snapshot(before);
    EXPECT_EQ(snapshot[0].label, "STD");
    EXPECT_EQ(snapshot[0].value, "2026-06-15 06:00Z");
    EXPECT_EQ(snapshot[3].value, "5230 kg");
    EXPECT_EQ(snapshot[13].value, "354");  // half to even
    EXPECT_EQ(snapshot[15].label, "STAR");
    EXPECT_TRUE(ofp_change_lines(snapshot, before).empty());

    OperationalFlightPlan after = before;
    after.fuel.trip.mass = 5230.2;  // still 5230 kg
    after.fuel.block.mass = 8100;
    after.times.eta = parse_rfc3339("2026-06-15T07:41:00Z")->utc;
    after.procedures.sid.reset();
    after.procedures.star = Procedure{"XYZ2A", std::nullopt};
    EXPECT_EQ(ofp_change_lines(snapshot, after),
              (Lines{"ETA: — → 2026-06-15 07:41Z", "Block fuel: 8000 kg → 8100 kg", "SID: ABC1D → —",
                     "STAR: — → XYZ2A"}));

    OperationalFlightPlan pounds = before;
    pounds.mass_unit = "lb";
    EXPECT_EQ(ofp_change_lines(snapshot, pounds),
              (Lines{"Trip fuel: 5230 kg → 5230 lb", "Block fuel: 8000 kg → 8000 lb", "ZFW: 58400 kg → 58400 lb"}));
    OperationalFlightPlan no_unit = before;
    no_unit.mass_unit.reset();
    EXPECT_EQ(ofp_change_lines(snapshot, no_unit).front(), "Trip fuel: 5230 kg → 5230");

    OperationalFlightPlan spaced = before;
    spaced.procedures.sid = Procedure{"ABC1D  X", std::nullopt};
    OperationalFlightPlan single = before;
    single.procedures.sid = Procedure{"ABC1D X", std::nullopt};
    EXPECT_EQ(ofp_change_lines(ofp_snapshot(spaced), single), Lines{"SID: ABC1D X → ABC1D X"});
}

}  // namespace
}  // namespace kelvra
