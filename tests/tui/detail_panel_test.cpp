// The detail panel as text: its title, placeholders, the OFP tab and scrolling.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tui/tabs/atc.hpp"
#include "tui/tabs/wb.hpp"
#include "tui/tabs/fir.hpp"
#include "tui/tabs/rte.hpp"
#include "json-io/record.hpp"
#include "models/flight/atc_plan.hpp"
#include "models/flight/ofp.hpp"
#include "models/flight/weight_and_balance.hpp"
#include "models/ops/eff_readiness.hpp"
#include "models/ops/notes.hpp"
#include "tui/flight_changes.hpp"
#include "tui/board_fixture.hpp"
#include "tui/board_rows.hpp"
#include "tui/draw_fixture.hpp"
#include "tui/fake_effects.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

using test::at;
using test::render;

// Paths start at the hub fixtures, which is why the golden files are reached through "../../tui".
// A file that cannot be opened gives an empty string, so a golden comparison then fails on its
// text.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(KELVRA_SOURCE_DIR) + "/tests/hub/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string line_text(const Line& line) {
    std::string out;
    for (const auto& span : line) out += span.text;
    return out;
}

// One flight on the board with the panel pointed at it by its hub id, and no tab loaded. Tests
// fill the slots they need and then draw. The fake effects are declared before the state that
// points to them, so they outlive it.
class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        s.effects = &fx;
        s.horizon = Horizon::All;
        // The number 4711 also becomes the halvo id; the id and flight number made from it are
        // replaced below.
        auto f = test::flight(4711, "2026-06-15T08:00:00Z");
        f.id = *Uuid::parse("9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13");
        f.flight_number = "ZZ123";
        test::load_flights(s, {f});
        // Has to follow load_flights, because the board rows are indexes into that list.
        rebuild_board_rows(s, fx.utc, std::nullopt);
        s.detail_flight = FlightTarget{*f.id};
    }
    void load_ofp() {
        s.ofp.slot.state = SlotState::Loaded;
        s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(
            jio::read_record<OperationalFlightPlan>(fixture("flights/4711-ofp.json")));
    }
    std::string panel(std::uint16_t w, std::uint16_t h) {
        return render(w, h, [&](Buffer& b, const Rect& a) { draw_detail_panel(b, a, s); });
    }
    test::FakeEffects fx;
    AppState s;
};

TEST_F(Panel, TitleMarksNotesAndNamesTheFlight) {
    s.note.slot.state = SlotState::Loaded;
    // The 1 is the size of the vector: one default note is enough for the dot in the title.
    s.note.slot.value = std::make_shared<const std::vector<FlightNoteRow>>(1);
    auto text = [&] {
        std::string out;
        for (const auto& span : detail_title(s)) out += span.text;
        return out;
    };
    // The brackets and the dot take the place of the blanks around a tab name, so the title does
    // not shift when another tab is opened or notes arrive.
    EXPECT_EQ(text(), " [OFP] ATC  FIR  RTE  NTM  WB  EVT  NOTE• WX  EFF   ZZ123 EDDF→LOWW ");
    s.tab = DetailTab::Note;
    s.flight_list.flights[0].flight_number.reset();
    s.flight_list.flights[0].dest.reset();
    EXPECT_EQ(text(), " OFP  ATC  FIR  RTE  NTM  WB  EVT  [NOTE]• WX  EFF   EDDF→???? ");
    s.tab = DetailTab::Ofp;
    s.ofp.slot.state = SlotState::Loading;
    // The spinner frame follows from the tick; a fixed tick makes the expected character certain.
    s.tick = 2;
    EXPECT_EQ(text().substr(text().find("EFF")), "EFF   ⠹  EDDF→???? ");
}

// FIR and RTE have no slot of their own and show the state of the OFP slot: that is why the failed
// case on FIR prints the error stored there. ATC and notes each look at their own slot.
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
        // The slots share one state, so each case can open its tab without choosing the slot to
        // set.
        s.ofp.slot.state = c.state;
        s.ofp.slot.error = "no OFP for this flight";
        s.atc.slot.state = c.state;
        s.note.slot.state = c.state;
        const std::string shown = panel(60, 5);
        const std::string row = shown.substr(shown.find('\n') + 1);
        // The first double space is where the padding begins; the placeholders contain single
        // spaces only. The row starts with the panel's left border.
        EXPECT_EQ(row.substr(0, row.find("  ")), std::string("│") + c.line);
    }
}

TEST_F(Panel, OfpOfFlight4711) {
    load_ofp();
    // The height is large enough to compare the tab in a single picture, card included.
    const std::string shown = panel(60, 48);
    EXPECT_EQ(shown, fixture("../../tui/goldens/detail-ofp-4711.txt"));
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
    // Ten lines fill the ten rows exactly: there is nothing to scroll, and the bar with its arrows
    // is not drawn.
    s.detail_scroll = 0;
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
    // Stands for the range left by a longer text drawn earlier; drawing the message has to reset
    // it to 0.
    s.detail_scroll_max = 7;
    const std::string shown = panel(80, 4);
    EXPECT_NE(shown.find("│The hub holds no id for this flight, so there is no flight plan to show."), std::string::npos);
    EXPECT_EQ(s.detail_scroll_max, 0u);
}

TEST_F(Panel, CardChipsGiveWayFromTheRightAndNeedFourteenRows) {
    auto& f = s.flight_list.flights[0];
    f.plan_status = BoardPlanStatus::Released;
    load_ofp();
    // The slot holds a const record, so the plan is copied, changed and stored as a new one.
    auto plan = *s.ofp.slot.value;
    // Block fuel equal to the minimum is the limit case and still gets the check mark.
    plan.fuel.block.mass = 5230;
    plan.fuel.minimum.mass = 5230;
    plan.crew.resize(4);
    s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan);
    s.note.slot.state = SlotState::Loaded;
    s.note.slot.value = std::make_shared<const std::vector<FlightNoteRow>>(1);
    EffReadyFlight ready;
    ready.ready = ready.has_active_package = true;
    s.eff_ready.state = SlotState::Loaded;
    s.eff_ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>(
        std::map<Uuid, EffReadyFlight>{{*f.id, ready}});
    // The six chips with their separators are exactly 92 columns wide: 11 + 15 + 11 + 14 + 8 + 8
    // for the chips and 5 times 5 between them. One column less costs the note chip.
    const auto wide = flight_card_lines(s, fx.utc, 92);
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(line_text(wide[1]), " ✓ released  │  ✓ no exceptions  │  ✓ EFF built  │  ✓ fuel 5230 kg  │  ✓ crew 4  │  · 1 note");
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 91)[1]),
              " ✓ released  │  ✓ no exceptions  │  ✓ EFF built  │  ✓ fuel 5230 kg  │  ✓ crew 4");
    // Three chips need 47 columns and a fourth would need 66, so at 60 the fuel chip goes as well.
    // At 3 even the first is too wide, but it is kept so that the row is never empty.
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 60)[1]), " ✓ released  │  ✓ no exceptions  │  ✓ EFF built");
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 3)[1]), " ✓ released");

    s.unseen[FlightKey{*f.id}] = UnseenMark{1, 0, at("2026-06-15T10:00:00Z"), at("2026-06-15T10:30:00Z"),
                                            change_bit::new_flight | change_bit::plan_status |
                                                change_bit::more_exceptions | change_bit::std_moved,
                                            2, at("2026-06-15T14:05:00Z")};
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 92)[0]), " ● Changed 14:05Z: new, MOD, +1 crit, STD 10:00→10:30");

    const std::string fifteen = panel(70, 15);  // inner height 13: no card
    // Nine bytes, since the border character takes three in UTF-8 and "Flight" six.
    EXPECT_EQ(fifteen.substr(fifteen.find('\n') + 1, 9), "│Flight");
    // One row more gives an inner height of 14, the smallest that has room for the card.
    const std::string sixteen = panel(70, 16);
    EXPECT_NE(sixteen.find("│ ● Changed"), std::string::npos);
}

TEST_F(Panel, AtcOfFlight4711) {
    s.tab = DetailTab::Atc;
    // The ATC tab has a slot of its own, so no OFP is loaded for this picture.
    s.atc.slot.state = SlotState::Loaded;
    s.atc.slot.value = std::make_shared<const AtcFlightPlan>(
        jio::read_record<AtcFlightPlan>(fixture("flights/4711-atc-plan.json")));
    const std::string shown = panel(90, 34);
    EXPECT_EQ(shown, fixture("../../tui/goldens/detail-atc-4711.txt"));
}

TEST_F(Panel, WbOfFlight4711AndWhenItHasNoFigures) {
    s.tab = DetailTab::Wb;
    s.wb.slot.state = SlotState::Loaded;
    s.wb.slot.value = std::make_shared<const WeightAndBalance>(
        jio::read_record<WeightAndBalance>(fixture("flights/4711-weight-and-balance.json")));
    const std::string shown = panel(70, 50);
    EXPECT_EQ(shown, fixture("../../tui/goldens/detail-wb-4711.txt"));

    // An edition alone is not a figure, so the message appears below the empty table.
    WeightAndBalance bare;
    bare.edition = 2;
    s.wb.slot.value = std::make_shared<const WeightAndBalance>(bare);
    const auto lines = wb_tab_lines(s);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(line_text(lines.back()), "No W&B figures available");
    // A single figure is enough to make the message disappear.
    bare.fuel.on_board = 6000;
    s.wb.slot.value = std::make_shared<const WeightAndBalance>(bare);
    EXPECT_EQ(line_text(wb_tab_lines(s).back()), "");  // nine lines: the figures speak for themselves
    // The loading state wins over the value the slot still holds, so old figures are not shown as
    // current.
    s.wb.slot.state = SlotState::Loading;
    s.tick = 2;
    EXPECT_EQ(line_text(wb_tab_lines(s)[0]), "Loading W&B… ⠹");
}

TEST_F(Panel, FirAndRteOfFlight4711) {
    // Both tabs read their data from the OFP, so one load serves the two pictures.
    load_ofp();
    s.tab = DetailTab::Fir;
    EXPECT_EQ(panel(70, 18), fixture("../../tui/goldens/detail-fir-4711.txt"));
    s.tab = DetailTab::Rte;
    EXPECT_EQ(panel(90, 16), fixture("../../tui/goldens/detail-rte-4711.txt"));
    // Without the card, five points under the fixed header scroll in a body of three rows.
    s.detail_scroll = 2;
    // Eight rows less two borders leave six: three for the header, in rows 1 to 3, and three for
    // the body, in rows 4 to 6. Five points less three visible ones give the largest scroll of 2.
    const std::string scrolled = panel(90, 8);
    EXPECT_EQ(s.detail_scroll_max, 2u);
    std::vector<std::string> rows;
    // Relies on the newline that render puts after the last row: the position then reaches the
    // size and the loop ends. Without it find would return npos, and npos + 1 is 0, which starts
    // again at the top.
    for (std::size_t pos = 0; pos < scrolled.size(); pos = scrolled.find('\n', pos) + 1)
        rows.push_back(scrolled.substr(pos, scrolled.find('\n', pos) - pos));
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[1].rfind("│── Route Points (5 waypoints) ", 0), 0u);
    EXPECT_EQ(rows[4].rfind("│TENLO", 0), 0u);
    EXPECT_EQ(rows[6].rfind("│BAGSI", 0), 0u);
    // The block takes three bytes in UTF-8. Scrolled to the end, the bar's thumb reaches the last
    // body row.
    EXPECT_EQ(rows[6].substr(rows[6].size() - 3), "█");

    auto plan = *s.ofp.slot.value;
    // The earlier scroll position of 2 is still set, but with no points left the range has to fall
    // back to 0.
    plan.route.points.clear();
    s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan);
    EXPECT_NE(panel(90, 8).find("│No route points available "), std::string::npos);
    EXPECT_EQ(s.detail_scroll_max, 0u);
}

TEST(RouteTabs, PointColumnsAndTheirMissingValues) {
    AppState s;
    // The slot shares this very object and the test keeps a pointer that may change it, so each
    // edit of the plan is seen by the next call without storing it again.
    auto plan = std::make_shared<OperationalFlightPlan>();
    s.ofp.slot.state = SlotState::Loaded;
    s.ofp.slot.value = plan;
    // Minutes become hours and minutes, 95 giving 01:35, up to 1440 as 24:00; 1441 and negative
    // values give a dash. Missing numbers and a missing name also give a dash, while a missing
    // phase or FIR stays blank. Halves round to the even digit, 0.5 to 0 and 1.5 to 2. A long name
    // pushes the row to the right instead of being cut, and "é" is padded as one column although
    // it takes two bytes.
    struct Case {
        const char* name;
        OfpRoutePoint point;
        const char* line;
    } cases[] = {
        {"all set", {"DKB", 360, 50.0333, -8.5, -18.0, 5110.0, 96.0, 95, 120.0, "EDGG", "CLB"},
         "DKB     360  +50.033    -8.500    -18    C       5110       96    01:35  EDGG"},
        {"a day", {"X", {}, {}, {}, {}, {}, {}, 1440, {}, {}, ""},
         "X         —        —         —      —               —        —    24:00  "},
        {"beyond a day", {{}, {}, {}, {}, {}, {}, {}, 1441, {}, {}, {}},
         "—         —        —         —      —               —        —        —  "},
        {"negative", {"LONGIDENT", 45, 0.0, 0.0, 0.4, 0.5, 1.5, -5, {}, {}, "é"},
         "LONGIDENT  45   +0.000    +0.000     +0    é          0        2        —  "},
    };
    for (const auto& c : cases) {
        plan->route.points = {c.point};
        const TabContent tab = rte_tab_content(s);
        // Checked before tab.body[0] is read, so a missing row ends the test instead of reading
        // past the end.
        ASSERT_EQ(tab.body.size(), 1u) << c.name;
        EXPECT_EQ(line_text(tab.body[0]), c.line) << c.name;
    }
    plan->route.points.clear();
    const TabContent none = rte_tab_content(s);
    // Without points the column headings are dropped too, and the message is the whole header.
    ASSERT_EQ(none.header.size(), 1u);
    EXPECT_EQ(line_text(none.header[0]), "No route points available");
    EXPECT_TRUE(none.body.empty());
}

TEST(RouteTabs, FirsWithoutCostsAndCostRowsWithGaps) {
    AppState s;
    auto plan = std::make_shared<OperationalFlightPlan>();
    s.ofp.slot.state = SlotState::Loaded;
    s.ofp.slot.value = plan;
    auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& line : fir_tab_lines(s)) out.push_back(line_text(line));
        return out;
    };
    // The blanks around EDUU are trimmed before the names are joined with single spaces.
    plan->route.firs = {"EDGG", " EDUU "};
    EXPECT_EQ(texts(), (std::vector<std::string>{"── FIR Traversed ", "EDGG EDUU", "", "No overflight cost data"}));
    plan->route.firs.clear();
    OverflightCosts costs;
    costs.total_terminal = 12.345;
    // Each row lacks a different value. 118.5 is shown as 118, as halves round to the even digit.
    // A cost that is present has a dash behind it, as in "3.00 —", while a missing cost is one
    // dash alone.
    costs.by_fir = {{"EDGG", 118.5, std::nullopt}, {std::nullopt, std::nullopt, 3.0}};
    plan->route.overflight_costs = costs;
    const auto lines = texts();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "── Overflight Costs ");
    EXPECT_EQ(lines[1], "Terminal        12.35 —");
    EXPECT_EQ(lines[3], "FIR        Dist NM          Cost");
    EXPECT_EQ(lines[5], "EDGG           118             —");
    EXPECT_EQ(lines[6], "—                —          3.00 —");
}

// A value of up to 60 bytes stands beside its label; a longer one starts on the next row, indented
// by ten and wrapped at 60. The 61 bytes are 30 + 1 + 30, so they break at the blank.
TEST(AtcRows, SixtyBytesStayOnTheRowSixtyOneWrapBelowIt) {
    const std::string sixty(60, 'A');
    const std::string sixty_one = std::string(30, 'B') + " " + std::string(30, 'C');
    const std::string seventy(70, 'D');  // a word longer than the width stands alone, unbroken
    std::vector<std::string> shown;
    // An empty value and a missing one both leave out the row. The line break and the double blank
    // in the remarks each count as one blank between words.
    for (const auto& line : field_rows({{"Item 15", "Route", sixty}, {"Item 18", "Other information", sixty_one},
                                        {"Item 16", "Alternates", std::string()}, {"ATFM", "CTOT", std::nullopt},
                                        {"Item 19", "Remarks", "DOF/260615\nREG/DAZZA  " + seventy + " X"}}))
        shown.push_back(line_text(line));
    EXPECT_EQ(shown, (std::vector<std::string>{"Item 15   Route                 " + sixty,
                                               "Item 18   Other information",
                                               "          " + std::string(30, 'B'),
                                               "          " + std::string(30, 'C'),
                                               "Item 19   Remarks",
                                               "          DOF/260615 REG/DAZZA",
                                               "          " + seventy,
                                               "          X"}));
    AtcFlightPlan plan;
    // The seconds are cut, not rounded: 14:05:30 is shown as 14:05Z.
    plan.ctot = at("2026-12-16T14:05:30Z");
    plan.alternates = {"EDDK", "EDDL"};
    const auto lines = atc_tab_lines(plan);
    // Only the two fields that are set produce rows; the rest of the plan is empty and adds
    // nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(line_text(lines[0]), "Item 16   Alternates            EDDK EDDL");
    EXPECT_EQ(line_text(lines[1]), "ATFM      CTOT                  14:05Z 16 Dec");
}

}  // namespace
}  // namespace kelvra
