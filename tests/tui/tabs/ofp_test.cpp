// The OFP tab: flight 4711's plan in the panel, what a refresh changed in the figures a dispatcher
// watches, and the refresh itself: one at a time, its popups, and answers for a flight left behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "tui/detail_fixture.hpp"
#include "tui/tabs/ofp.hpp"

namespace kelvra {
namespace {

using test::Live;
using test::failure;
using test::plan;
using Names = std::vector<std::string>;
using K = ActionKind;
using Lines = std::vector<std::string>;
using test::Panel;
using test::sample_fixture_text;

TEST_F(Panel, OfpOfFlight4711) {
    load_ofp();
    const std::string shown = panel(60, 48);
    EXPECT_EQ(shown, sample_fixture_text("../../tui/tabs/golden/detail-ofp-4711.txt"));
}

OperationalFlightPlan sample_plan() {
    OperationalFlightPlan plan;
    plan.mass_unit = "kg";
    plan.times.std = parse_rfc3339("2026-06-15T06:00:00Z")->utc;
    plan.times.sta = parse_rfc3339("2026-06-15T07:30:00Z")->utc;
    plan.fuel.trip.mass = 5230.4;
    plan.fuel.block.mass = 8000;
    plan.weights.zero_fuel.planned = 58400;
    plan.load.passengers = 132;
    plan.route.cruise_level = 360;
    plan.route.distance_nm = 354.5;
    plan.procedures.sid = Procedure{"ABC1D", std::nullopt};
    return plan;
}

TEST(OfpTabLines, AlternatesLeaveNoGapForABlankOne) {
    const struct {
        std::vector<std::string> alternates;
        std::string shown;
    } cases[] = {
        {{"EDDK", "EDDL"}, "EDDK EDDL"},
        {{" ", "EDDK"}, "EDDK"},
        {{"EDDK", "", "EDDL"}, "EDDK EDDL"},
        {{"EDDK", "\t"}, "EDDK"},
        {{" EDDK  X "}, "EDDK X"},
    };
    for (const auto& c : cases) {
        OperationalFlightPlan plan = sample_plan();
        plan.alternates = c.alternates;
        const auto lines = test::texts_of(ofp_tab_lines(plan));
        const auto row = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.find("Alternates") != std::string::npos; });
        ASSERT_NE(row, lines.end());
        EXPECT_EQ(row->substr(row->find_first_not_of(' ', row->find("Alternates") + 10)), c.shown) << c.shown;
    }
}

TEST(OfpChangeLines, OnlyChangedTextsInFieldOrder) {
    const OperationalFlightPlan before = sample_plan();
    const OfpSnapshot snapshot = ofp_snapshot(before);
    EXPECT_EQ(snapshot[0].label, "STD");
    EXPECT_EQ(snapshot[0].value, "2026-06-15 06:00Z");
    EXPECT_EQ(snapshot[3].value, "5230 kg");
    EXPECT_EQ(snapshot[13].value, "354");  // half to even
    EXPECT_EQ(snapshot[15].label, "STAR");
    EXPECT_TRUE(ofp_change_lines(snapshot, before).empty());

    OperationalFlightPlan after = before;
    after.fuel.trip.mass = 5230.2;  // still 5230 kg
    after.fuel.block.mass = 8100;
    after.times.eta = parse_rfc3339("2026-06-15T07:41:00Z")->utc;
    after.procedures.sid.reset();
    after.procedures.star = Procedure{"XYZ2A", std::nullopt};
    EXPECT_EQ(ofp_change_lines(snapshot, after),
              (Lines{"ETA: — → 2026-06-15 07:41Z", "Block fuel: 8000 kg → 8100 kg", "SID: ABC1D → —",
                     "STAR: — → XYZ2A"}));

    OperationalFlightPlan pounds = before;
    pounds.mass_unit = "lb";
    EXPECT_EQ(ofp_change_lines(snapshot, pounds),
              (Lines{"Trip fuel: 5230 kg → 5230 lb", "Block fuel: 8000 kg → 8000 lb", "ZFW: 58400 kg → 58400 lb"}));
    OperationalFlightPlan no_unit = before;
    no_unit.mass_unit.reset();
    EXPECT_EQ(ofp_change_lines(snapshot, no_unit).at(0), "Trip fuel: 5230 kg → 5230");

    OperationalFlightPlan spaced = before;
    spaced.procedures.sid = Procedure{"ABC1D  X", std::nullopt};
    OperationalFlightPlan single = before;
    single.procedures.sid = Procedure{"ABC1D X", std::nullopt};
    EXPECT_EQ(ofp_change_lines(ofp_snapshot(spaced), single), Lines{"SID: ABC1D X → ABC1D X"});
}


TEST_F(Live, ARefreshPopsUpWhatChanged) {
    struct Case {
        const char* name;
        bool shown_before;
        OperationalFlightPlan after;
        const char* popup;
    };
    const Case cases[] = {
        {"changed", true, plan(8100, std::nullopt), "OFP refreshed:\n\nBlock fuel: 8000 kg → 8100 kg\nSID: ABC1D → —"},
        {"same", true, plan(8000.4, "ABC1D"), "OFP refreshed — no changes detected."},
        {"nothing shown", false, plan(8100, std::nullopt), "OFP refreshed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        s.tab = DetailTab::Atc;
        if (c.shown_before) ofp_shown(8000, "ABC1D");
        act(K::RefreshOfp);
        EXPECT_TRUE(s.ofp.refreshing);
        EXPECT_EQ(s.status_line, "Refreshing OFP for flight " + test::flight_uuid(1).to_string() + "…");
        act(K::RefreshOfp);  // one refresh at a time
        EXPECT_EQ(fx.job_names(), Names{"tui-refresh"});
        fx.jobs.clear();
        refreshed(1, ok());
        EXPECT_EQ(s.tab, DetailTab::Ofp);
        EXPECT_EQ(fx.job_names(), (Names{"tui-eff-ready-one", "tui-ofp"}));
        EXPECT_EQ(s.status_line, "OFP refreshed — loading changes…");
        EXPECT_TRUE(s.ofp.slot.loading());
        ofp_loaded({c.after, nullptr});
        ASSERT_TRUE(s.popup);
        EXPECT_EQ(s.popup->title, "Refresh");
        EXPECT_EQ(s.popup->kind, Popup::Kind::Info);
        EXPECT_EQ(s.popup->text, c.popup);
        EXPECT_FALSE(s.ofp.refreshing || s.ofp.before_refresh || s.status_line);
        s.popup.reset();
        ofp_loaded({c.after, nullptr});  // a later load is just a load
        EXPECT_FALSE(s.popup);
    }
}

TEST_F(Live, ARefreshOnTheEventsTabReloadsThemToo) {
    s.tab = DetailTab::Evt;
    act(K::RefreshOfp);
    fx.jobs.clear();
    refreshed(1, ok(true));
    EXPECT_EQ(s.tab, DetailTab::Evt);
    EXPECT_EQ(fx.job_names(), (Names{"tui-eff-ready-one", "tui-ofp", "tui-events"}));
    EXPECT_TRUE(s.evt.slot.loading());
    EXPECT_EQ(s.status_line, "OFP recalculated: HALVO 4702 is now HALVO 4712 — loading changes…");
}

TEST_F(Live, ARefreshFailsWithAPopup) {
    for (const auto& [error, text] :
         {std::pair{"Refresh/recalc failed (HALVO 409)",
                    "Cannot refresh OFP — HALVO refused the request. Possible causes: flight locked by planner, OFP "
                    "finalised, insufficient permissions, or flight already departed."},
          {"connection refused", "Refresh failed: connection refused"}}) {
        SCOPED_TRACE(error);
        act(K::RefreshOfp);
        refreshed(1, {std::nullopt, failure(error)});
        ASSERT_TRUE(s.popup);
        EXPECT_EQ(s.popup->kind, Popup::Kind::Error);
        EXPECT_EQ(s.popup->text, text);
        EXPECT_FALSE(s.ofp.refreshing);
        EXPECT_FALSE(s.status_line);
    }
    act(K::RefreshOfp);
    refreshed(1, ok());
    ofp_loaded({std::nullopt, failure("504 from the hub")});
    EXPECT_EQ(s.popup->text, "OFP refreshed, but couldn't load the updated detail: 504 from the hub");
}

TEST_F(Live, ARefreshOfAFlightLeftBehindPopsNothingUp) {
    // Moving away first, then the answer.
    act(K::RefreshOfp);
    act(K::ListDown);
    EXPECT_FALSE(s.ofp.refreshing);
    refreshed(1, ok());
    EXPECT_FALSE(s.ofp.refreshing);
    // The answer for a flight no longer selected, with the flag still standing.
    s.ofp.refreshing = true;
    refreshed(1, ok());
    EXPECT_FALSE(s.ofp.refreshing || s.ofp.before_refresh);
    s.settle_deadline.reset();
    load_selected_tabs(s);
    apply_message(s, UiMessage{TabLoaded{DetailTab::Ofp, target(2),
                                         Outcome<OperationalFlightPlan>{plan(1, std::nullopt), nullptr},
                                         s.ofp.slot.requests.newest}});
    EXPECT_FALSE(s.popup);
}

TEST_F(Live, ALateAnswerForAFlightLeftBehindSparesTheRefreshOfTheFlightShown) {
    // Flight 1's refresh is slow at the source; the dispatcher moves on and refreshes flight 2.
    for (const bool second_confirmed_first : {true, false}) {
        SCOPED_TRACE(second_confirmed_first ? "flight 2 confirmed first" : "flight 1 answers first");
        SetUp();
        act(K::RefreshOfp);
        act(K::ListDown);
        s.settle_deadline.reset();
        load_selected_tabs(s);
        act(K::RefreshOfp);
        if (second_confirmed_first) refreshed(2, ok());
        refreshed(1, ok());
        EXPECT_TRUE(s.ofp.refreshing);
        if (!second_confirmed_first) {
            fx.jobs.clear();
            act(K::RefreshOfp);  // still one refresh at a time
            EXPECT_TRUE(fx.jobs.empty());
            refreshed(2, ok());
        }
        apply_message(s, UiMessage{TabLoaded{DetailTab::Ofp, target(2),
                                             Outcome<OperationalFlightPlan>{plan(1, std::nullopt), nullptr},
                                             s.ofp.slot.requests.newest}});
        ASSERT_TRUE(s.popup);
        EXPECT_EQ(s.popup->text, "OFP refreshed.");
        EXPECT_FALSE(s.status_line);
    }
}

TEST_F(Live, ALateAnswerTakesOnlyItsOwnRefreshingTextAlong) {
    const std::string first = "Refreshing OFP for flight " + test::flight_uuid(1).to_string() + "…";
    act(K::RefreshOfp);
    act(K::ListDown);
    EXPECT_EQ(s.status_line, first);
    refreshed(1, ok());
    EXPECT_FALSE(s.status_line);  // no refresh runs any more

    SetUp();
    act(K::RefreshOfp);
    act(K::ListDown);
    s.status_line = "Flight list refresh failed: timed out";
    refreshed(1, {std::nullopt, failure("connection refused")});
    EXPECT_EQ(s.status_line, "Flight list refresh failed: timed out");
    EXPECT_FALSE(s.popup);
}
}  // namespace
}  // namespace kelvra
