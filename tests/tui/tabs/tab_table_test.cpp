// The tab table: its order, what the board computes from it, and a tab's answer reaching
// only that tab's slot for the flight it awaits.
#include <gtest/gtest.h>

#include "tui/actions.hpp"
#include "tui/board_rows.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/board_fixture.hpp"
#include "tui/fake_effects.hpp"

namespace kelvra {
namespace {

TEST(TabTable, RowsFollowTheTabOrderAndTabWalksThemAll) {
    const auto table = tab_table();
    ASSERT_EQ(table.size(), 10u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(table[i]->id), i) << table[i]->label;
        EXPECT_EQ(&tab_spec(table[i]->id), table[i]);
        EXPECT_TRUE(table[i]->draw) << table[i]->label;
        // A tab that loads when entered or selected says when it is loading.
        if (table[i]->load_on_entry || table[i]->load_selected) {
            EXPECT_TRUE(table[i]->busy) << table[i]->label;
        }
    }
    EXPECT_EQ(tab_labels_text(), "OFP/ATC/FIR/RTE/NTM/WB/EVT/NOTE/WX/EFF");
    DetailTab tab = DetailTab::Ofp;
    std::string walked;
    for (std::size_t i = 0; i < table.size(); ++i) {
        walked += tab_spec(tab).label;
        tab = next_tab(tab);
    }
    EXPECT_EQ(walked, "OFPATCFIRRTENTMWBEVTNOTEWXEFF");
    EXPECT_EQ(tab, DetailTab::Ofp);
}

class TabLoads : public ::testing::Test {
protected:
    void SetUp() override {
        test::use_fake_world(s, fx);
        fx.utc = test::at("2026-06-15T07:00:00Z");
        s.horizon = Horizon::All;
        test::load_flights(s, {test::flight(1, "2026-06-15T08:00:00Z"), test::flight(2, "2026-06-15T09:00:00Z")});
        rebuild_board_rows(s, fx.utc, std::nullopt);
    }
    FlightTarget target(int n) const { return FlightTarget{test::flight_uuid(n)}; }
    test::FakeEffects fx;
    AppState s;
};

// The preloaded tabs first, in table order, then the shown one; entering a tab loads only
// what it misses.
TEST_F(TabLoads, SelectionAndEntryStartWhatTheTableSays) {
    s.tab = DetailTab::Wx;
    load_selected_tabs(s);
    EXPECT_EQ(fx.job_names(), (std::vector<std::string>{"tui-ofp", "tui-notes", "tui-wx"}));
    EXPECT_TRUE(state_is_busy(s));
    fx.jobs.clear();
    s.tab = DetailTab::Note;
    load_tab_on_entry(s);  // its notes are loading already
    s.tab = DetailTab::Evt;
    load_tab_on_entry(s);
    load_tab_on_entry(s);
    EXPECT_EQ(fx.job_names(), (std::vector<std::string>{"tui-events"}));
}

TEST_F(TabLoads, AnAnswerReachesItsTabForTheAwaitedFlightOnly) {
    s.tab = DetailTab::Evt;
    load_selected_tabs(s);
    const auto generation = s.evt.slot.generation;
    using Entries = std::vector<EvtRow>;
    apply_message(s, UiMessage{TabLoaded{DetailTab::Evt, target(2), Outcome<Entries>{Entries(2), nullptr},
                                         s.evt.slot.requests.newest}});
    EXPECT_EQ(s.evt.slot.state, SlotState::Loading);
    EXPECT_EQ(s.evt.slot.generation, generation);
    // An answer of a type the tab does not read changes nothing.
    apply_message(s, UiMessage{TabLoaded{DetailTab::Evt, target(1), Outcome<FlightNoteRow>{FlightNoteRow{}, nullptr}}});
    EXPECT_EQ(s.evt.slot.state, SlotState::Loading);
    apply_message(s, UiMessage{TabLoaded{DetailTab::Evt, target(1), Outcome<Entries>{Entries(3), nullptr},
                                         s.evt.slot.requests.newest}});
    ASSERT_EQ(s.evt.slot.state, SlotState::Loaded);
    ASSERT_TRUE(s.evt.slot.value);
    EXPECT_EQ(s.evt.slot.value->size(), 3u);
    EXPECT_EQ(s.evt.slot.generation, generation + 1);
    EXPECT_EQ(s.note.slot.state, SlotState::Loading);
}

}  // namespace
}  // namespace kelvra
