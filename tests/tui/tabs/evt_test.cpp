// The EVT tab as text, the colours that carry meaning, and the loads on entering EVT and WX.
#include <gtest/gtest.h>

#include "tui/detail_fixture.hpp"
#include "tui/tabs/evt.hpp"
#include "tui/tabs/tab_table.hpp"

namespace kelvra {
namespace {

using test::Live;
using test::failure;
using Names = std::vector<std::string>;
using K = ActionKind;
using test::golden;
using test::LiveTabs;

TEST_F(LiveTabs, EventsShowAtMostFiftyRows) {
    events(50);
    test::expect_golden_file(golden("evt-50.txt"), evt());
    const auto closing = "… showing first 50 events; older transitions are not displayed.\n";
    // Each entry is the number of events, the rows expected and whether the closing line follows.
    // Exactly 50 events already bring the closing line, giving 51 lines; 49 give 49 lines without
    // it, and 100 are cut to 50 plus the closing line. Only the first entry names its type; the
    // others are converted to it.
    for (const auto& [n, rows, closed] : {std::tuple{49, 49, false}, {50, 50, true}, {100, 50, true}}) {
        SCOPED_TRACE(n);
        events(n);
        const auto lines = events_tab_lines(s);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(rows + (closed ? 1 : 0)));
        EXPECT_EQ(evt().ends_with(closing), closed);
    }
}

TEST_F(LiveTabs, EventColoursFollowTheKindExactly) {
    const Palette& p = current_palette();
    // The match is on the whole word and its case: "unreleased" is critical although it contains
    // "released", while "Released" and the empty string get the dim style of an event with no
    // colour of its own.
    for (const auto& [event, colour] : {std::pair{"released", p.ok}, {"appeared", p.ok}, {"modified", p.warn},
                                        {"unreleased", p.critical}, {"recalculated", p.accent}, {"updated", p.dim},
                                        {"Released", p.dim}, {"", p.dim}}) {
        SCOPED_TRACE(event);
        EXPECT_EQ(event_kind_style(event).fg, colour);
    }
    s.evt.slot.state = SlotState::Loaded;
    // The first row has no old status, which shows as "(new)" in the dim colour. The second has a
    // 20-character event name, which is cut to 13 characters and an ellipsis to keep its column at
    // 14.
    s.evt.slot.value = std::make_shared<const std::vector<EvtRow>>(
        std::vector<EvtRow>{StatusChangeEntry{"released", std::nullopt, "released", "2026-06-15T06:00:00Z"},
                            StatusChangeEntry{"twenty-characters-ev", "a", "b", ""}});
    const auto lines = events_tab_lines(s);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 4u);
    ASSERT_GE(lines[1].size(), 2u);
    EXPECT_EQ(lines[0][2].text, "(new)         ");
    EXPECT_EQ(lines[0][2].style.fg, p.dim);
    EXPECT_EQ(lines[0][3].style.fg, p.ok);  // the "To" text takes the event's colour
    EXPECT_EQ(lines[1][1].text, "twenty-charac…");
}

TEST_F(LiveTabs, EventPlaceholdersStandAlone) {
    s.evt.slot.state = SlotState::Loaded;
    // A loaded but empty list has its own sentence, so that it reads differently from a failed
    // load.
    s.evt.slot.value = std::make_shared<const std::vector<EvtRow>>();
    EXPECT_EQ(evt(), "No status events recorded for this flight.\n");
    s.evt.slot.state = SlotState::Failed;
    s.evt.slot.error = "hub said no";
    EXPECT_EQ(evt(), "Error: hub said no\n");
}

using EvtTab = test::HubTab;

// A change of the hub's list that cannot be read is one line where it stood; the others
// are listed as ever.
TEST_F(EvtTab, AChangeThatCannotBeReadIsOneLineInItsPlace) {
    test_hub::Override changes;
    changes.status = 200;
    // The middle element has a number where a string belongs. The last one lacks detected_at, yet
    // it can be read, so a missing time alone does not cost a row.
    changes.body = R"([{"event":"released","new_status":"released","detected_at":"2026-06-15T05:31:07Z"},)"
                   R"({"event":5},{"event":"appeared","new_status":"planned"}])";
    hub->set_override("GET", "/v1/flights/" + std::string(test::kFlight4711) + "/status-changes", changes);
    const FlightTarget shown{*Uuid::parse(test::kFlight4711)};
    // The load only queues a job. Running the job sends a message, and applying the message fills
    // the slot, so the three steps have to come in this order before anything can be checked.
    evt_tab.load_selected(s, shown);
    fx.run_jobs();
    for (auto& message : s.ui_receiver.drain()) apply_message(s, message);
    ASSERT_EQ(s.evt.slot.state, SlotState::Loaded) << s.evt.slot.error;
    const auto lines = events_tab_lines(s);
    const auto texts = test::texts_of(lines);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].rfind("2026-06-15 05:31:07Z  released", 0), 0u) << texts[0];
    // The position counts from one over the whole list. Column 10 is counted within the element
    // itself: in {"event":5} the 5 is the tenth character.
    EXPECT_EQ(texts[1],
              "status change 2 of 3 could not be read and was skipped: invalid type: integer `5`, expected a string at "
              "line 1 column 10");
    EXPECT_EQ(lines[1].at(0).style.fg, current_palette().warn);
    EXPECT_NE(texts[2].find("appeared"), std::string::npos) << texts[2];
    EXPECT_TRUE(events_tab_header(s));
}

TEST_F(Live, EnteringTheEventsAndWeatherTabsLoadsThem) {
    s.tab = DetailTab::Wb;
    act(K::NextTab);
    // Moving on from Wb lands on EVT, and entering it queues the load without a further key.
    EXPECT_EQ(fx.job_names(), Names{"tui-events"});
    // The request number is the newest one, so the flight is what disqualifies this answer: it is
    // for target 2 while the slot waits for target 1.
    apply_message(s, UiMessage{TabLoaded{DetailTab::Evt, target(2), Outcome<std::vector<EvtRow>>{std::vector<EvtRow>{}, nullptr},
                                         s.evt.slot.requests.newest}});
    EXPECT_TRUE(s.evt.slot.loading());  // not the awaited flight
    apply_message(s, UiMessage{TabLoaded{DetailTab::Evt, target(1), Outcome<std::vector<EvtRow>>{std::vector<EvtRow>(3), nullptr},
                                         s.evt.slot.requests.newest}});
    EXPECT_EQ(s.evt.slot.state, SlotState::Loaded);
    // Two steps lead to WX. The tab passed on the way queues nothing, and the events job is still
    // listed because the fake effects have not run it.
    act(K::NextTab);
    act(K::NextTab);
    EXPECT_EQ(fx.job_names(), (Names{"tui-events", "tui-wx"}));
    apply_message(s, UiMessage{TabLoaded{DetailTab::Wx, target(1),
                                         Outcome<FlightWeatherReport>{std::nullopt, failure("no weather")},
                                         s.wx.weather.requests.newest}});
    EXPECT_EQ(s.wx.weather.error, "no weather");
    // A new selection on the WX tab loads the weather with the OFP and notes.
    fx.jobs.clear();
    // Forgetting the flight shown makes the same board selection count as new, so the loads start
    // again. The weather job joins them because WX is the open tab.
    s.detail_flight.reset();
    load_selected_tabs(s);
    EXPECT_EQ(fx.job_names(), (Names{"tui-ofp", "tui-notes", "tui-wx"}));
}
}  // namespace
}  // namespace kelvra
