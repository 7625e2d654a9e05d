// The RTE tab as text: its point columns, and flight 4711's FIR and RTE tabs in the panel.
#include <gtest/gtest.h>

#include "tui/detail_fixture.hpp"
#include "tui/tabs/fir.hpp"
#include "tui/tabs/rte.hpp"

namespace kelvra {
namespace {

using test::fixture;
using test::line_text;
using test::Panel;

TEST_F(Panel, FirAndRteOfFlight4711) {
    load_ofp();
    s.tab = DetailTab::Fir;
    EXPECT_EQ(panel(70, 18), fixture("../../tui/tabs/golden/detail-fir-4711.txt"));
    s.tab = DetailTab::Rte;
    EXPECT_EQ(panel(90, 16), fixture("../../tui/tabs/golden/detail-rte-4711.txt"));
    // Without the card, five points under the fixed header scroll in a body of three rows.
    s.detail_scroll = 2;
    const std::string scrolled = panel(90, 8);
    EXPECT_EQ(s.detail_scroll_max, 2u);
    std::vector<std::string> rows;
    for (std::size_t pos = 0; pos < scrolled.size(); pos = scrolled.find('\n', pos) + 1)
        rows.push_back(scrolled.substr(pos, scrolled.find('\n', pos) - pos));
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[1].rfind("│── Route Points (5 waypoints) ", 0), 0u);
    EXPECT_EQ(rows[4].rfind("│TENLO", 0), 0u);
    EXPECT_EQ(rows[6].rfind("│BAGSI", 0), 0u);
    EXPECT_EQ(rows[6].substr(rows[6].size() - 3), "█");

    auto plan = *s.ofp.slot.value;
    plan.route.points.clear();
    s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan);
    EXPECT_NE(panel(90, 8).find("│No route points available "), std::string::npos);
    EXPECT_EQ(s.detail_scroll_max, 0u);
}

TEST(RouteTabs, PointColumnsAndTheirMissingValues) {
    AppState s;
    auto plan = std::make_shared<OperationalFlightPlan>();
    s.ofp.slot.state = SlotState::Loaded;
    s.ofp.slot.value = plan;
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
        ASSERT_EQ(tab.body.size(), 1u) << c.name;
        EXPECT_EQ(line_text(tab.body[0]), c.line) << c.name;
    }
    plan->route.points.clear();
    const TabContent none = rte_tab_content(s);
    ASSERT_EQ(none.header.size(), 1u);
    EXPECT_EQ(line_text(none.header[0]), "No route points available");
    EXPECT_TRUE(none.body.empty());
}

}  // namespace
}  // namespace kelvra
