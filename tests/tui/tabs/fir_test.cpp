// The FIR tab as text: the FIRs crossed and the overflight costs.
#include <gtest/gtest.h>

#include "tui/detail_fixture.hpp"
#include "tui/tabs/fir.hpp"

namespace kelvra {
namespace {

using test::line_text;

TEST(RouteTabs, FirsWithoutCostsAndCostRowsWithGaps) {
    AppState s;
    auto plan = std::make_shared<OperationalFlightPlan>();
    s.ofp.slot.state = SlotState::Loaded;
    // The slot shares this plan instead of copying it, so the changes made to it below show up the
    // next time the lines are built.
    s.ofp.slot.value = plan;
    auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& line : fir_tab_lines(s)) out.push_back(line_text(line));
        return out;
    };
    // The spaces round " EDUU " are trimmed before the codes are joined.
    plan->route.firs = {"EDGG", " EDUU "};
    EXPECT_EQ(texts(), (std::vector<std::string>{"── FIR Traversed ", "EDGG EDUU", "", "No overflight cost data"}));
    plan->route.firs.clear();
    OverflightCosts costs;
    costs.total_terminal = 12.345;
    // The first entry has a distance but no cost, the second a cost alone. Gaps become dashes,
    // 118.5 NM shows as 118, 3.0 as 3.00 and the 12.345 above as 12.35.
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

}  // namespace
}  // namespace kelvra
