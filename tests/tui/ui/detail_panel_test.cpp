// The detail panel as text: its title, placeholders, scrolling, the flight card and the EFF marks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include "models/ops/notes.hpp"
#include "tui/flight_changes.hpp"
#include "tui/detail_fixture.hpp"
#include "tui/ui/draw.hpp"

namespace kelvra {
namespace {

using test::at;
using test::render;
using test::line_text;
using test::Panel;
using test::Tabs;
using Texts = test::Texts;

// The title is a list of styled spans, so the lambda joins their texts afresh for each check. A
// loaded, non-empty note list turns the blank after NOTE into •, which keeps the later tabs in
// their columns. Brackets likewise take the place of the blanks around the open tab.
TEST_F(Panel, TitleMarksNotesAndNamesTheFlight) {
    s.note.slot.state = SlotState::Loaded;
    s.note.slot.value = std::make_shared<const std::vector<FlightNoteRow>>(1);
    auto text = [&] {
        std::string out;
        for (const auto& span : detail_title(s)) out += span.text;
        return out;
    };
    EXPECT_EQ(text(), " [OFP] ATC  FIR  RTE  NTM  WB  EVT  NOTE• WX  EFF   ZZ123 EDDF→LOWW ");
    s.tab = DetailTab::Note;
    s.flight_list.flights[0].flight_number.reset();
    s.flight_list.flights[0].dest.reset();
    EXPECT_EQ(text(), " OFP  ATC  FIR  RTE  NTM  WB  EVT  [NOTE]• WX  EFF   EDDF→???? ");
    s.tab = DetailTab::Ofp;
    s.ofp.slot.state = SlotState::Loading;
    // The spinner frame follows the tick: 2 picks ⠹, the third frame counted from 0. It stands
    // between EFF and the flight. Comparing from EFF onwards leaves the tab brackets out of the
    // check.
    s.tick = 2;
    EXPECT_EQ(text().substr(text().find("EFF")), "EFF   ⠹  EDDF→???? ");
}

// The slots get the same state, but the error text goes to the OFP slot alone. FIR shows that
// text, so it reports the OFP slot's failure.
TEST_F(Panel, PlaceholdersPerSlotState) {
    struct Case { DetailTab tab; SlotState state; const char* line; };
    const Case cases[] = {
        {DetailTab::Ofp, SlotState::Empty, "Select a flight to load OFP"},
        {DetailTab::Ofp, SlotState::Loading, "Loading OFP… ⠹"},
        {DetailTab::Rte, SlotState::Loading, "Loading… ⠹"},
        {DetailTab::Fir, SlotState::Failed, "Error: no OFP for this flight"},
        {DetailTab::Atc, SlotState::Empty, "Select a flight to load ATC data"},
        {DetailTab::Note, SlotState::Loading, "Loading notes… ⠹"},
    };
    s.tick = 2;
    for (const auto& c : cases) {
        s.tab = c.tab;
        s.ofp.slot.state = c.state;
        s.ofp.slot.error = "no OFP for this flight";
        s.atc.slot.state = c.state;
        s.note.slot.state = c.state;
        const std::string shown = panel(60, 5);
        // The first line is the title on the border, so the placeholder is on the second. Cutting
        // at the first double blank removes the padding, which works because the expected texts
        // hold single blanks only.
        const std::string row = shown.substr(shown.find('\n') + 1);
        EXPECT_EQ(row.substr(0, row.find("  ")), std::string("│") + c.line);
    }
}

TEST_F(Panel, ThirtyLinesScrollInTenRows) {
    std::vector<Line> lines;
    for (int i = 0; i < 30; ++i) lines.push_back(Line{Span{"line " + std::to_string(i), {}}});
    s.detail_scroll = 25;
    const std::string shown = render(12, 12, [&](Buffer& b, const Rect& a) {
        render_scrolled_lines(b, Rect{1, 1, 10, 10}, a, lines, s);
    });
    EXPECT_EQ(s.detail_scroll_max, 20u);
    EXPECT_EQ(shown,
              "           ▲\n"
              " line 20   ║\n line 21   ║\n line 22   ║\n line 23   ║\n line 24   ║\n"
              " line 25   ║\n line 26   █\n line 27   █\n line 28   █\n line 29   █\n"
              "           ▼\n");
    s.detail_scroll = 0;
    // Ten lines fill ten rows exactly. The maximum falls to 0 and the scrollbar goes away.
    lines.resize(10);
    const std::string exact = render(12, 12, [&](Buffer& b, const Rect& a) {
        render_scrolled_lines(b, Rect{1, 1, 10, 10}, a, lines, s);
    });
    EXPECT_EQ(s.detail_scroll_max, 0u);
    EXPECT_EQ(exact.find("▲"), std::string::npos);
}

TEST_F(Panel, FlightWithoutIdentityHasNoPlanToShow) {
    s.flight_list.flights[0].id.reset();
    s.flight_list.flights[0].halvo_id.reset();
    // A range left from an earlier text must be set back to 0 by the draw, or scrolling would go
    // on over a one-line message.
    s.detail_scroll_max = 7;
    const std::string shown = panel(80, 4);
    EXPECT_NE(shown.find("│The hub holds no id for this flight, so there is no flight plan to show."), std::string::npos);
    EXPECT_EQ(s.detail_scroll_max, 0u);
}

TEST_F(Tabs, EffMarkInTheListAndTheCardsChip) {
    struct Case {
        std::optional<EffMark> mark;
        const char* cell;
    };
    // Both not-ready marks share ✗, whereas the ready ones differ. No mark gives a blank, so the
    // columns after it stay in line.
    const Case marks[] = {{EffMark::Ready, "✓"},         {EffMark::ReadyStale, "!"}, {EffMark::ReadyNoPackage, "·"},
                          {EffMark::NotReady, "✗"},      {EffMark::NotReadyStale, "✗"}, {std::nullopt, " "}};
    for (const auto& c : marks) {
        s.flight_list.flights[0].eff_mark = c.mark;
        const std::string list =
            test::render(74, 5, [&](Buffer& b, const Rect& a) { draw_flight_list(b, a, s); });
        const std::string row = list.substr(list.find("│>"));
        EXPECT_EQ(row.substr(0, row.find('\n')),
                  std::string("│>   06:30Z  T-0:30 ZZ123   EDDF→LOWW D-AB471 A320 PLN ") + c.cell + " SCH             │");
    }

    auto chip = [&] { return line_text(flight_card_lines(s, fx.utc, 100).at(1)); };
    EXPECT_NE(chip().find("EFF …"), std::string::npos);
    EffReadyFlight e;
    // The card finds its entry in the map by this id, so it has to be the id of the flight on the
    // card.
    e.canonical_id = *Uuid::parse(test::kFlight4711);
    struct Chip {
        bool ready, package, stale;
        Texts failing;
        const char* text;
    };
    // Order of precedence: stale wins over a built package, and named failing rules replace the
    // words "not ready".
    const Chip chips[] = {
        {true, true, false, {}, "✓ EFF built"},  {true, true, true, {}, "EFF stale"},
        {true, false, false, {}, "EFF ready"},   {false, false, false, {}, "✗ EFF not ready"},
        {false, false, false, {"R2", "R3"}, "✗ EFF R2 R3"},
    };
    for (const auto& c : chips) {
        e.ready = c.ready;
        e.has_active_package = c.package;
        e.stale = c.stale;
        e.failing = c.failing;
        s.eff_board.ready.state = SlotState::Loaded;
        s.eff_board.ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>(
            std::map<Uuid, EffReadyFlight>{{e.canonical_id, e}});
        EXPECT_NE(chip().find(c.text), std::string::npos) << chip();
    }
    // A loaded map without the flight reads "EFF n/a", unlike the "EFF …" shown before loading.
    s.eff_board.ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>();
    EXPECT_NE(chip().find("EFF n/a"), std::string::npos) << chip();
}

}  // namespace
}  // namespace kelvra
