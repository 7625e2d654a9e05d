// The WB tab as text: flight 4711's loadsheet and one without figures; the loadsheet asked
// again in the unit of the plan that loaded after it.
#include <gtest/gtest.h>

#include "models/flight/ofp.hpp"
#include "models/flight/weight_and_balance.hpp"
#include "tui/detail_fixture.hpp"
#include "tui/tabs/wb.hpp"

namespace kelvra {
namespace {

using test::line_text;
using test::Panel;
using test::sample_fixture_text;

// Renders the weight-and-balance tab as text, first from a stored loadsheet against a golden file,
// then from hand-built values that reach the display without figures, the sparse one and the
// loading one. The second test follows control instead of text: an applied plan message has to
// queue one job, and running that job has to send the hub one request with the plan's mass unit.
TEST_F(Panel, WbOfFlight4711AndWhenItHasNoFigures) {
    s.tab = DetailTab::Wb;
    test::load_from_fixture(s.wb.slot, "flights/4711-weight-and-balance.json");
    const std::string shown = panel(70, 50);
    EXPECT_EQ(shown, sample_fixture_text("../../tui/tabs/golden/detail-wb-4711.txt"));

    WeightAndBalance bare;
    bare.edition = 2;
    // The slot points to a const copy, so a later change to `bare` reaches the tab once a new copy
    // is stored.
    s.wb.slot.value = std::make_shared<const WeightAndBalance>(bare);
    const auto lines = wb_tab_lines(s);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(line_text(lines.back()), "No W&B figures available");
    bare.fuel.on_board = 6000;
    s.wb.slot.value = std::make_shared<const WeightAndBalance>(bare);
    const auto figures = wb_tab_lines(s);
    ASSERT_FALSE(figures.empty());
    EXPECT_EQ(line_text(figures.back()), "");  // nine lines: the figures speak for themselves
    // The value stays in the slot; the new state alone brings up the spinner, and tick 2 selects
    // the frame ⠹.
    s.wb.slot.state = SlotState::Loading;
    s.tick = 2;
    EXPECT_EQ(line_text(wb_tab_lines(s).at(0)), "Loading W&B… ⠹");
}

using WbTab = test::HubTab;

TEST_F(WbTab, ThePlanLoadedAfterTheLoadsheetAsksForItInThePlansUnit) {
    const FlightTarget shown{*Uuid::parse(test::kFlight4711)};
    s.detail_flight = shown;
    const std::string path = "/v1/flights/" + std::string(test::kFlight4711) + "/weight-and-balance";
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    for (const char* unit : {"lb", "kg"}) {
        SCOPED_TRACE(unit);
        s.wb.slot.state = SlotState::Loaded;
        // Without this the "kg" pass would also count the request of the "lb" pass and find two.
        hub->requests().clear();
        OperationalFlightPlan plan;
        plan.mass_unit = unit;
        apply_message(s, UiMessage{TabLoaded{DetailTab::Ofp, shown, Outcome<OperationalFlightPlan>{plan, nullptr},
                                             s.ofp.slot.requests.ask()}});
        ASSERT_EQ(fx.job_names(), std::vector<std::string>{"tui-wb"});
        fx.run_jobs();
        const auto asked = hub->requests().matching("GET", path);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].query_pairs(), (Pairs{{"mass_unit", unit}}));
        // Takes the job's reply off the channel unapplied, so the next unit starts without it.
        s.ui_receiver.drain();
    }
}

}  // namespace
}  // namespace kelvra
