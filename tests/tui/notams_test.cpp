// The NTM tab's loads against the stand-in hub: what each source asks, the codes prompt,
// and the move to the airport view on a hub without the flight's NOTAMs by phase.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "client/hub_client.hpp"
#include "json-io/record.hpp"
#include "models/flight/ofp.hpp"
#include "support/hub_runner.hpp"
#include "support/sample_flight.hpp"
#include "tui/actions.hpp"
#include "tui/board_fixture.hpp"
#include "tui/board_rows.hpp"
#include "tui/fake_effects.hpp"
#include "tui/messages.hpp"
#include "tui/tabs/ntm.hpp"

namespace kelvra {
namespace {

using Names = std::vector<std::string>;
using K = ActionKind;

OperationalFlightPlan plan_4711() {
    std::ifstream in(std::string(KELVRA_SOURCE_DIR) + "/tests/hub/fixtures/flights/4711-ofp.json");
    std::stringstream text;
    text << in.rdbuf();
    return jio::read_record<OperationalFlightPlan>(text.str());
}

// Members are destroyed in reverse order, so fx outlives the state that holds a plain pointer to
// it.
class NtmLoads : public ::testing::Test {
protected:
    void SetUp() override {
        s.effects = &fx;
        s.client = std::make_shared<const HubClient>(HubClient::new_tenant(hub.url(), hub.tenant_key()));
        s.horizon = Horizon::All;
        auto f = test::flight(4711, "2026-06-15T06:30:00Z");
        // The id is replaced by the test support's constant for flight 4711.
        f.id = *Uuid::parse(test_support::kFlight4711);
        test::load_flights(s, {f});
        // Rows are built from the loaded list, and without a row no flight counts as selected.
        rebuild_board_rows(s, fx.utc, std::nullopt);
        s.tab = DetailTab::Ntm;
        plan = plan_4711();
    }
    // Stores a copy of plan, so a later change to plan reaches the slot only through another call.
    void with_plan() {
        s.ofp.slot.state = SlotState::Loaded;
        s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan);
    }
    // Runs the started jobs, applies what they sent, and gives the queries of GET /v1/notams.
    Names run() {
        // Forgets earlier requests, so the result holds only what this call's jobs ask. Jobs
        // started while the answers are applied stay queued for the next run().
        hub->requests().clear();
        fx.run_jobs();
        for (auto& m : s.ui_receiver.drain()) apply_message(s, std::move(m));
        Names queries;
        for (const auto& r : hub->requests().matching("GET", "/v1/notams")) queries.push_back(r.query);
        return queries;
    }
    test_support::RunningHub hub;
    test::FakeEffects fx;
    AppState s;
    OperationalFlightPlan plan;
};

TEST_F(NtmLoads, EachSourceAsksForItsPlaces) {
    struct Case {
        const char* name;
        std::uint8_t source;
        // Empty leaves the plan as the fixture has it.
        std::function<void(OperationalFlightPlan&)> change;
        // Without a value the places come from the plan.
        std::optional<Names> codes;
        bool update;
        const char* job;
        const char* query;
    };
    // The plan's cruise level of 360 becomes to_fl=360, and a plan without one gives 999. Typed
    // codes replace the plan's places and also use 0 to 999, even though the plan has a level. An
    // update adds max_age=0.
    const Case cases[] = {
        {"airports", 1, {}, {}, false, "tui-notams-airport", "airports=EDDF%2CLOWW"},
        {"no destination", 1, [](auto& p) { p.destination.reset(); }, {}, false, "tui-notams-airport",
         "airports=EDDF"},
        {"update", 1, {}, {}, true, "tui-notams-airport", "airports=EDDF%2CLOWW&max_age=0"},
        {"firs at cruise level", 2, {}, {}, false, "tui-notams-fir", "firs=EDGG%2CEDMM%2CLOVV&from_fl=0&to_fl=360"},
        {"firs without cruise level", 2, [](auto& p) { p.route.cruise_level.reset(); }, {}, false, "tui-notams-fir",
         "firs=EDGG%2CEDMM%2CLOVV&from_fl=0&to_fl=999"},
        {"fir codes", 2, {}, Names{"LSAS", "EDGG"}, false, "tui-notams-fir", "firs=LSAS%2CEDGG&from_fl=0&to_fl=999"},
        {"airport codes", 1, [](auto& p) { p.departure.reset(); }, Names{"LSZH"}, true, "tui-notams-airport",
         "airports=LSZH&max_age=0"},
    };
    // Each change edits plan in place, so every case starts again from this copy.
    const OperationalFlightPlan original = plan;
    for (const auto& c : cases) {
        plan = original;
        if (c.change) c.change(plan);
        with_plan();
        s.ntm.source = static_cast<NotamSource>(c.source);
        s.ntm.codes = c.codes;
        fx.jobs.clear();
        load_notams(s, c.update);
        EXPECT_EQ(fx.job_names(), Names{c.job}) << c.name;
        // Must be checked before run(), which applies the answer and ends the loading state.
        EXPECT_TRUE(s.ntm.area.loading()) << c.name;
        EXPECT_EQ(run(), Names{c.query}) << c.name;
        EXPECT_EQ(s.ntm.area.state, SlotState::Loaded) << c.name;
    }
}

TEST_F(NtmLoads, WithoutWhatToAskTheSlotSaysWhy) {
    struct Case {
        std::uint8_t source;
        bool plan_loaded;
        bool selected;
        const char* text;
    };
    // The third case has a plan without FIRs and no selection: the missing selection is the reason
    // reported. Cases without a selection come last, because the cleared rows are not rebuilt.
    const Case cases[] = {
        {1, false, true, "OFP not loaded yet — load a flight first"},
        {2, false, true, "No FIR data — load a flight first"},
        {2, true, false, "No flight selected"},
        {0, true, false, "No flight selected"},
    };
    plan.route.firs.clear();
    for (const auto& c : cases) {
        s.ofp.slot = {};
        if (c.plan_loaded) with_plan();
        s.ntm.source = static_cast<NotamSource>(c.source);
        if (!c.selected) s.board_rows.clear();
        // The number must rise even though no request is started.
        const auto generation = s.ntm.area.generation;
        load_notams(s, false);
        EXPECT_TRUE(fx.jobs.empty()) << c.text;
        EXPECT_EQ(s.ntm.area.state, SlotState::Failed) << c.text;
        EXPECT_EQ(s.ntm.area.error, c.text);
        EXPECT_GT(s.ntm.area.generation, generation);
    }
    // With the flight source the failure is written to this slot as well as to the area slot
    // checked in the loop.
    EXPECT_EQ(s.ntm.flight.error, "No flight selected");
    with_plan();
    EXPECT_EQ(s.ntm.area.awaited, std::nullopt);
}

TEST_F(NtmLoads, FlightSourceFallsBackToAirportsOnAnOldHub) {
    test_hub::Override old;
    old.status = 404;
    old.body = "";
    hub->set_override("GET", "/v1/flights/{id}/notams/by-phase", old);
    with_plan();
    apply_action(s, Action{K::UpdateNotams});  // the flight source first
    EXPECT_EQ(fx.job_names(), Names{"tui-notams-flight"});
    // The by-phase request has another path, so no query is listed. Applying its 404 switches the
    // source and queues the airport load, which the next run() executes.
    EXPECT_EQ(run(), Names{});
    EXPECT_TRUE(s.ntm.flight_unavailable);
    EXPECT_EQ(s.ntm.source, NotamSource::Airport);
    EXPECT_EQ(s.ntm.flight.state, SlotState::Empty);
    EXPECT_EQ(fx.job_names(), Names{"tui-notams-airport"});
    // The fallback asks without max_age=0, although the action that began it was an update.
    EXPECT_EQ(run(), Names{"airports=EDDF%2CLOWW"});

    // From FIR the source cycles back to airports now, and the flight source is skipped.
    s.ntm.source = NotamSource::Fir;
    apply_action(s, Action{K::CycleNotamSource});
    EXPECT_EQ(s.ntm.source, NotamSource::Airport);
    // Even when the flight source is set directly, load_notams moves to airports, because
    // flight_unavailable is still set.
    s.ntm.source = NotamSource::Flight;
    fx.jobs.clear();
    load_notams(s, false);
    EXPECT_EQ(s.ntm.source, NotamSource::Airport);
    EXPECT_EQ(fx.job_names(), Names{"tui-notams-airport"});
}

TEST_F(NtmLoads, CodesPromptSetsUpperCasedCodesOnceOrClearsThem) {
    with_plan();
    s.ntm.source = NotamSource::Airport;
    apply_action(s, Action{K::OpenCodesPrompt});
    // An empty string means an open prompt with nothing typed; no value means it is closed.
    EXPECT_EQ(s.ntm.codes_prompt, "");
    for (char32_t c : std::u32string(U"LSZH, EDDF lszh")) apply_action(s, Action{K::CodesInput, c});
    // Set to something other than All, so the reset on submit shows.
    s.ntm.airport_side = AirportSide::Arr;
    apply_action(s, Action{K::CodesSubmit});
    EXPECT_FALSE(s.ntm.codes_prompt);
    // Commas and spaces both separate codes, and the second lszh is dropped once upper-cased.
    EXPECT_EQ(s.ntm.codes, (Names{"LSZH", "EDDF"}));
    EXPECT_EQ(s.ntm.airport_side, AirportSide::All);
    EXPECT_EQ(run(), Names{"airports=LSZH%2CEDDF"});

    apply_action(s, Action{K::OpenCodesPrompt});
    EXPECT_EQ(s.ntm.codes_prompt, "LSZH,EDDF");
    // Separators alone give no codes, which clears the earlier ones and returns to the plan's
    // airports.
    s.ntm.codes_prompt = " , ,";
    apply_action(s, Action{K::CodesSubmit});
    EXPECT_FALSE(s.ntm.codes);
    EXPECT_EQ(run(), Names{"airports=EDDF%2CLOWW"});

    // With 99 characters present, B fills the prompt to its limit of 100 and C is dropped.
    s.ntm.codes_prompt = std::string(99, 'A');
    apply_action(s, Action{K::CodesInput, U'B'});
    apply_action(s, Action{K::CodesInput, U'C'});
    EXPECT_EQ(s.ntm.codes_prompt->size(), 100u);
    EXPECT_EQ(s.ntm.codes_prompt->back(), 'B');
}

}  // namespace
}  // namespace kelvra
