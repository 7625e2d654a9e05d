// The flight card above the detail panel: the change line and the chips giving way to the width.
#include <gtest/gtest.h>

#include <map>

#include "tui/detail_fixture.hpp"
#include "tui/eff/eff_state.hpp"
#include "tui/exception_fixture.hpp"
#include "tui/flight_changes.hpp"
#include "tui/ui/draw.hpp"

namespace kelvra {
namespace {

using test::at;
using test::line_text;
using test::Panel;

TEST_F(Panel, CardChipsGiveWayFromTheRightAndNeedFourteenRows) {
    auto& f = s.flight_list.flights[0];
    f.plan_status = BoardPlanStatus::Released;
    load_ofp();
    ASSERT_TRUE(s.ofp.slot.value);
    // The loaded plan is const, so it is copied, edited and put back as a new value.
    auto plan = *s.ofp.slot.value;
    plan.fuel.block.mass = 5230;
    // Block fuel exactly at the minimum still earns the tick.
    plan.fuel.minimum.mass = 5230;
    plan.crew.resize(4);
    s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan);
    s.note.slot.state = SlotState::Loaded;
    // The 1 is a count: the vector holds one default note.
    s.note.slot.value = std::make_shared<const std::vector<FlightNoteRow>>(1);
    EffReadyFlight ready;
    ready.ready = ready.has_active_package = true;
    s.eff_board.ready.state = SlotState::Loaded;
    s.eff_board.ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>(
        std::map<Uuid, EffReadyFlight>{{*f.id, ready}});
    // The six chips with their dividers take exactly 92 columns. At 91 the notes chip goes; at 60
    // the first three fit with 47 columns, and the fuel chip would need 66. The first chip stays
    // even at width 3, though it takes 11.
    const auto wide = flight_card_lines(s, fx.utc, 92);
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(line_text(wide[1]), " ✓ released  │  ✓ no exceptions  │  ✓ EFF built  │  ✓ fuel 5230 kg  │  ✓ crew 4  │  · 1 note");
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 91).at(1)),
              " ✓ released  │  ✓ no exceptions  │  ✓ EFF built  │  ✓ fuel 5230 kg  │  ✓ crew 4");
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 60).at(1)), " ✓ released  │  ✓ no exceptions  │  ✓ EFF built");
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 3).at(1)), " ✓ released");

    // The four bits select the parts of the line. The leading 1 becomes "+1 crit", the two times
    // after the counts become "STD 10:00→10:30", and the last time is the 14:05Z at the start.
    s.marks.unseen[FlightKey{*f.id}] = UnseenMark{1, 0, at("2026-06-15T10:00:00Z"), at("2026-06-15T10:30:00Z"),
                                            change_bit::new_flight | change_bit::plan_status |
                                                change_bit::more_exceptions | change_bit::std_moved,
                                            2, at("2026-06-15T14:05:00Z")};
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 92).at(0)), " ● Changed 14:05Z: new, MOD, +1 crit, STD 10:00→10:30");

    const std::string fifteen = panel(70, 15);  // inner height 13: no card
    // Nine bytes, not nine characters: the border sign takes three in UTF-8, "Flight" the other
    // six.
    EXPECT_EQ(fifteen.substr(fifteen.find('\n') + 1, 9), "│Flight");
    // One row more gives an inner height of 14, the least at which the card appears.
    const std::string sixteen = panel(70, 16);
    EXPECT_NE(sixteen.find("│ ● Changed"), std::string::npos);
}

}  // namespace
}  // namespace kelvra

namespace kelvra {
namespace {

// The list's "!" cell and the card's exception chip give the same figures for a flight: a
// window row carries its own counts; a search hit carries none and reads the exception
// board's summary of its flight, or has no figures at all.
TEST_F(Panel, RowAndCardGiveTheSameExceptionFigures) {
    struct Summary {
        std::int64_t critical, warn;
    };
    struct Case {
        const char* what;
        bool hits;
        std::int64_t row_critical, row_warn;
        std::optional<Summary> board;  // the exception board's summary of the flight
        bool board_lists_all;
        const char* cell;  // "" for a blank cell
        const char* chip;
    };
    // The cell adds both kinds, so 1 critical and 2 warn give ⚠3, while the chip names them apart.
    // A window row with 1 critical keeps its figure against a board that says 3 warn. For a hit, a
    // summary of zeros earns the tick and a missing one says n/a, though the cell is blank for
    // both. A board that lists all flights is not used for hits.
    const Case cases[] = {
        {"window row", false, 0, 2, std::nullopt, false, "⚠2", "⚠ 2 warn"},
        {"window row beside the board", false, 1, 0, Summary{0, 3}, false, "⚠1", "✗ 1 critical"},
        {"hit, board holds it", true, 0, 0, Summary{1, 0}, false, "⚠1", "✗ 1 critical"},
        {"hit, both kinds", true, 0, 0, Summary{1, 2}, false, "⚠3", "✗ 1 critical · 2 warn"},
        {"hit, board clear of it", true, 0, 0, Summary{0, 0}, false, "", "✓ no exceptions"},
        {"hit, no board", true, 0, 0, std::nullopt, false, "", "– exceptions n/a"},
        {"hit, board lists all", true, 0, 0, Summary{1, 0}, true, "", "– exceptions n/a"},
    };
    for (const auto& c : cases) {
        auto& f = s.flight_list.flights[0];
        f.exceptions_critical = c.row_critical;
        f.exceptions_warn = c.row_warn;
        s.search_results = s.list_holds_hits = c.hits;
        // Clears the summary of the case before, which would otherwise feed a hit that is meant to
        // have none.
        s.exceptions = {};
        s.exceptions.show_all = c.board_lists_all;
        if (c.board) {
            auto summary = test::exception_flight(1);
            // The summary takes the id of the listed flight, so that it counts as that flight's.
            summary.canonical_id = *f.id;
            summary.critical = c.board->critical;
            summary.warn = c.board->warn;
            test::load_exception_flights_into(s, {summary});
        }
        const std::string list = test::render(74, 5, [&](Buffer& b, const Rect& a) { draw_flight_list(b, a, s); });
        // Cut from the flight number to the end of its line, so text elsewhere in the list cannot
        // satisfy the check.
        const std::string row = list.substr(list.find("ZZ123"), list.find('\n', list.find("ZZ123")) - list.find("ZZ123"));
        // Tests the first character, not the pointer: "" stands for a blank cell. The space after
        // the figure keeps ⚠1 from matching ⚠12.
        if (*c.cell)
            EXPECT_NE(row.find(std::string("SCH  ") + c.cell + " "), std::string::npos) << c.what << "\n" << list;
        else
            EXPECT_EQ(row.find("⚠"), std::string::npos) << c.what << "\n" << list;
        // At 200 columns no chip has to give way, so a missing one is not a matter of width.
        const std::string chips = line_text(flight_card_lines(s, fx.utc, 200)[1]);
        // The dividers on both sides make the whole chip match: "✗ 1 critical" must not be found
        // inside "✗ 1 critical · 2 warn".
        EXPECT_NE(chips.find(std::string("│  ") + c.chip + "  │"), std::string::npos) << c.what << ": " << chips;
    }
}

// The notes chip follows its load: waiting, none, some, or unavailable once the load failed
// (never waiting for ever).
TEST_F(Panel, NotesChipFollowsItsLoad) {
    struct Case {
        SlotState state;
        std::size_t notes;
        const char* chip;
    };
    const Case cases[] = {
        {SlotState::Empty, 0, "– notes …"},    {SlotState::Loading, 0, "– notes …"},
        {SlotState::Loaded, 0, "– no notes"},  {SlotState::Loaded, 2, "· 2 notes"},
        {SlotState::Failed, 0, "– notes n/a"},
    };
    for (const auto& c : cases) {
        s.note.slot.state = c.state;
        // The two notes of the loaded case would otherwise still be in the slot when the failed
        // case runs.
        s.note.slot.value.reset();
        if (c.state == SlotState::Loaded) s.note.slot.value = std::make_shared<const std::vector<FlightNoteRow>>(c.notes);
        if (c.state == SlotState::Failed) s.note.slot.error = "HTTP 404";
        const std::string chips = line_text(flight_card_lines(s, fx.utc, 200)[1]);
        // The notes chip is the last on the line, so no divider follows it.
        EXPECT_TRUE(chips.ends_with(std::string("│  ") + c.chip)) << chips;
    }
}
}  // namespace
}  // namespace kelvra

namespace kelvra {
namespace {

// The list's E cell and the card's EFF chip read one source, the readiness list of the
// window, whatever the flight's EFF tab loaded before.
TEST_F(Panel, RowAndCardGiveTheSameEffVerdict) {
    // What the flight's EFF tab has loaded. In two cases it contradicts the readiness list: a
    // package for a flight not listed, and "not ready" for one that is.
    enum class TabHolds { Nothing, ABuiltPackage, NotReady };
    struct Case {
        const char* what;
        bool listed;  // the readiness list holds the flight, ready with its package
        TabHolds tab;
        const char* cell;
        const char* chip;
    };
    const Case cases[] = {
        {"not listed, its tab never opened", false, TabHolds::Nothing, " ", "– EFF n/a"},
        {"not listed, its tab shows a package", false, TabHolds::ABuiltPackage, " ", "– EFF n/a"},
        {"listed", true, TabHolds::Nothing, "✓", "✓ EFF built"},
        {"listed, its tab says not ready", true, TabHolds::NotReady, "✓", "✓ EFF built"},
    };
    for (const auto& c : cases) {
        auto& f = s.flight_list.flights[0];
        s.tab = DetailTab::Eff;
        s.eff.slot = {};
        if (c.tab != TabHolds::Nothing) {
            auto data = std::make_shared<FlightReadiness>();
            // Both kinds of tab data have an active package; the report's ready flag alone tells
            // them apart.
            data->report.ready = c.tab == TabHolds::ABuiltPackage;
            EffPackageSummary latest;
            latest.package_state = "active";
            data->latest = latest;
            s.eff.slot.state = SlotState::Loaded;
            // Ties the tab's data to the open flight, so it would be at hand if the card or the
            // row looked there.
            s.eff.slot.awaited = s.detail_flight;
            s.eff.slot.value = data;
        }
        std::map<Uuid, EffReadyFlight> map;
        if (c.listed) {
            EffReadyFlight entry;
            entry.canonical_id = *f.id;
            entry.ready = entry.has_active_package = true;
            map.emplace(*f.id, entry);
        }
        // Loaded even with an empty map: "not listed" means that the list arrived without this
        // flight, not that it is still to come.
        s.eff_board.ready.state = SlotState::Loaded;
        s.eff_board.ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>(map);
        // The slot was filled directly and not by a message, so this step is called by hand before
        // the list is drawn.
        eff_ready_applied(s);
        const std::string list = test::render(74, 5, [&](Buffer& b, const Rect& a) { draw_flight_list(b, a, s); });
        // The neighbouring columns pin the cell's place, so a blank one has to be a real space
        // between "PLN " and " SCH".
        EXPECT_NE(list.find(std::string("PLN ") + c.cell + " SCH"), std::string::npos) << c.what << "\n" << list;
        const auto card = flight_card_lines(s, fx.utc, 200);
        const std::string chips = line_text(card.at(1));
        EXPECT_NE(chips.find(std::string("│  ") + c.chip + "  │"), std::string::npos) << c.what << ": " << chips;
    }
}

}  // namespace
}  // namespace kelvra
