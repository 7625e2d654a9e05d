// The EVT tab as text, and the colours that carry meaning.
#include <gtest/gtest.h>

#include "tui/detail_fixture.hpp"
#include "tui/tabs/evt.hpp"

namespace kelvra {
namespace {

using test::golden;
using test::text_of;
using test::LiveTabs;

TEST_F(LiveTabs, EventsShowAtMostFiftyRows) {
    events(50);
    test_support::expect_golden_file(golden("evt-50.txt"), evt());
    const auto closing = "… showing first 50 events; older transitions are not displayed.\n";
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
    for (const auto& [event, colour] : {std::pair{"released", p.ok}, {"appeared", p.ok}, {"modified", p.warn},
                                        {"unreleased", p.critical}, {"recalculated", p.accent}, {"updated", p.dim},
                                        {"Released", p.dim}, {"", p.dim}}) {
        SCOPED_TRACE(event);
        EXPECT_EQ(event_kind_style(event).fg, colour);
    }
    s.evt.slot.state = SlotState::Loaded;
    s.evt.slot.value = std::make_shared<const std::vector<StatusChangeEntry>>(
        std::vector{StatusChangeEntry{"released", std::nullopt, "released", "2026-06-15T06:00:00Z"},
                    StatusChangeEntry{"twenty-characters-ev", "a", "b", ""}});
    const auto lines = events_tab_lines(s);
    ASSERT_EQ(lines[0].size(), 4u);
    EXPECT_EQ(lines[0][2].text, "(new)         ");
    EXPECT_EQ(lines[0][2].style.fg, p.dim);
    EXPECT_EQ(lines[0][3].style.fg, p.ok);  // the "To" text takes the event's colour
    EXPECT_EQ(lines[1][1].text, "twenty-charac…");
}

TEST_F(LiveTabs, EventPlaceholdersStandAlone) {
    s.evt.slot.state = SlotState::Loaded;
    s.evt.slot.value = std::make_shared<const std::vector<StatusChangeEntry>>();
    EXPECT_EQ(evt(), "No status events recorded for this flight.\n");
    s.evt.slot.state = SlotState::Failed;
    s.evt.slot.error = "hub said no";
    EXPECT_EQ(evt(), "Error: hub said no\n");
}

}  // namespace
}  // namespace kelvra
