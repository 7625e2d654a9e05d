// Actions and job results applied to the state, with the jobs they would start.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tui/tabs/note.hpp"
#include "client/hub_client.hpp"
#include "client/hub_errors.hpp"
#include "core/failure.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/actions.hpp"
#include "tui/board_fixture.hpp"
#include "tui/board_rows.hpp"
#include "tui/fake_effects.hpp"
#include "tui/jobs.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_table.hpp"

namespace kelvra {
namespace {

using test::at;
using test::flight;
using Names = std::vector<std::string>;

class Board : public ::testing::Test {
protected:
    void SetUp() override {
        test::use_fake_world(s, fx);
        fx.utc = at("2026-06-15T07:00:00Z");
        s.horizon = Horizon::All;
    }
    // Twelve flights an hour apart from 06:00.
    void twelve() {
        std::vector<BoardFlightRow> flights;
        for (int i = 0; i < 12; ++i) {
            char t[32];
            std::snprintf(t, sizeof t, "2026-06-15T%02d:00:00Z", 6 + i);
            flights.push_back(flight(i + 1, t));
        }
        test::load_flights(s, flights);
        rebuild_board_rows(s, fx.utc, std::nullopt);
    }
    bool apply(ActionKind k) { return apply_action(s, Action{k}); }
    test::FakeEffects fx;
    AppState s;
};

TEST_F(Board, ListMovesClampAndArmTheSettleDelay) {
    twelve();
    EXPECT_EQ(s.selected_row, 1u);  // 06:00 left more than half an hour before 07:00
    s.selected_row = 0;
    s.detail_flight = FlightTarget{std::string("1")};
    apply(ActionKind::ListUp);
    EXPECT_EQ(s.selected_row, 0u);
    EXPECT_FALSE(s.settle_deadline);
    EXPECT_TRUE(s.detail_flight);
    apply(ActionKind::ListPageUp);  // re-selects the first row
    EXPECT_EQ(s.selected_row, 0u);
    EXPECT_EQ(s.settle_deadline, fx.mono + std::chrono::milliseconds(150));
    EXPECT_FALSE(s.detail_flight);
    apply(ActionKind::ListDown);
    EXPECT_EQ(s.selected_row, 1u);
    apply(ActionKind::ListPageDown);
    EXPECT_EQ(s.selected_row, 11u);
    apply(ActionKind::ListDown);
    EXPECT_EQ(s.selected_row, 11u);
    apply(ActionKind::ListPageUp);
    EXPECT_EQ(s.selected_row, 1u);
    EXPECT_TRUE(fx.jobs.empty());
}

TEST_F(Board, SortHorizonAttentionKeepTheSelectedFlight) {
    twelve();
    s.selected_row = 3;  // ZZ4, 09:00
    apply(ActionKind::ToggleSort);
    EXPECT_FALSE(s.sort_ascending);
    EXPECT_EQ(s.selected_row, 8u);
    s.horizon = Horizon::Today;
    const Horizon expected[] = {Horizon::All, Horizon::Next6h, Horizon::Next12h, Horizon::Today};
    for (Horizon h : expected) {
        apply(ActionKind::CycleHorizon);
        EXPECT_EQ(s.horizon, h);
    }
    s.horizon = Horizon::Next6h;
    apply(ActionKind::CycleHorizon);
    EXPECT_EQ(s.horizon, Horizon::Next12h);
    EXPECT_EQ(test::board_numbers(s)[s.selected_row], "ZZ4");
    EXPECT_EQ(s.detail_flight, FlightTarget{test::flight_uuid(4)});
    apply(ActionKind::ToggleAttention);
    EXPECT_TRUE(s.attention_only);
    EXPECT_TRUE(s.board_rows.empty());
    EXPECT_FALSE(s.detail_flight);
}

TEST_F(Board, FocusAlertsThemePopupAndQuit) {
    apply(ActionKind::ToggleFocus);
    EXPECT_TRUE(s.detail_focused);
    apply(ActionKind::ToggleAlerts);
    EXPECT_TRUE(s.marks.alerts);
    EXPECT_EQ(s.status_line, "Alerts: the bell rings for a cancellation, RCL or UNREL, a new critical exception, and "
                             "a stale EFF package departing within 6 h");
    apply(ActionKind::ToggleAlerts);
    EXPECT_EQ(s.status_line, "Alerts off: unseen changes are marked, the bell stays silent");
    apply(ActionKind::CancelConfirm);
    EXPECT_FALSE(s.status_line);

    set_current_theme(Theme::ansi_dark);
    apply(ActionKind::CycleTheme);
    EXPECT_EQ(current_theme(), Theme::ansi_light);
    apply(ActionKind::CycleTheme);
    EXPECT_EQ(current_theme(), Theme::dark);

    s.popup = Popup{"t", "x"};
    apply(ActionKind::DismissPopup);
    EXPECT_FALSE(s.popup);
    EXPECT_FALSE(apply(ActionKind::NextUnseen));
    EXPECT_TRUE(apply(ActionKind::Quit));
}

TEST_F(Board, CommonStepsDropConfirmations) {
    s.eff_board.pending_build = FlightTarget{std::string("1")};
    s.status_line = "Build? P again";
    s.exceptions.ack_armed = true;
    s.exceptions.status = "A again";
    apply(ActionKind::BuildPackage);
    EXPECT_TRUE(s.eff_board.pending_build);
    EXPECT_FALSE(s.exceptions.ack_armed);
    EXPECT_FALSE(s.exceptions.status);
    apply(ActionKind::ToggleFocus);
    EXPECT_FALSE(s.eff_board.pending_build);
    EXPECT_FALSE(s.status_line);
    s.status_line = "kept";
    apply(ActionKind::ToggleFocus);
    EXPECT_EQ(s.status_line, "kept");
}

TEST_F(Board, ReloadRefreshesALoadedListOrReloadsTheBoard) {
    apply(ActionKind::Reload);
    EXPECT_EQ(fx.job_names(), (Names{"tui-header-info", "tui-flights", "tui-eff-ready", "tui-header-info"}));
    EXPECT_TRUE(s.flight_list.loading());
    fx.jobs.clear();
    twelve();
    s.search_results = true;
    s.list_refreshing = true;
    apply(ActionKind::Reload);
    EXPECT_EQ(fx.job_names(), (Names{"tui-flights-refresh", "tui-header-info"}));
    EXPECT_FALSE(s.search_results);
    EXPECT_TRUE(s.list_refreshing);
    fx.jobs.clear();
    refresh_flights(s);  // one refresh at a time
    EXPECT_TRUE(fx.jobs.empty());
}

TEST_F(Board, FlightsLoadedRebuildsAndFailureShowsTheErrorLine) {
    s.marks.unseen[FlightKey{std::int32_t{5}}] = {};
    s.list_refreshing = true;
    BoardFlightList list;
    list.rows = {flight(1, "2026-06-15T06:00:00Z"), flight(2, "2026-06-15T08:00:00Z")};
    list.total = 9;
    list.truncated = true;
    apply_message(s, UiMessage{FlightsLoaded{{list, nullptr}, s.flight_list.requests.ask()}});
    EXPECT_FALSE(s.list_refreshing);
    EXPECT_TRUE(s.marks.unseen.empty());
    EXPECT_TRUE(s.list_cut);
    EXPECT_EQ(s.list_total, 9);
    EXPECT_EQ(s.board_rows.size(), 2u);
    EXPECT_EQ(s.selected_row, 1u);
    EXPECT_EQ(s.detail_flight, FlightTarget{test::flight_uuid(2)});

    apply_message(s,
                  UiMessage{FlightsLoaded{{std::nullopt, std::make_exception_ptr(Failure(FailureKind::Other, "boom"))},
                                          s.flight_list.requests.ask()}});
    EXPECT_EQ(s.flight_list.state, SlotState::Failed);
    EXPECT_EQ(s.flight_list.error, "boom");
    EXPECT_FALSE(s.list_cut);
    EXPECT_EQ(s.list_total, 9);
    EXPECT_TRUE(s.board_rows.empty());
}

TEST_F(Board, RefreshKeepsTheSelectionOrSaysItFailed) {
    twelve();
    s.selected_row = 4;  // ZZ5
    s.marks.unseen[FlightKey{test::flight_uuid(5)}] = {};
    s.marks.unseen[FlightKey{test::flight_uuid(99)}] = {};
    BoardFlightList list;
    list.rows = {flight(0, "2026-06-15T05:30:00Z")};
    for (const auto& f : s.flight_list.flights) list.rows.push_back(f);
    apply_message(s, UiMessage{FlightsRefreshed{{list, nullptr}, s.flight_list.requests.ask()}});
    EXPECT_EQ(test::board_numbers(s)[s.selected_row], "ZZ5");
    EXPECT_EQ(s.marks.unseen.size(), 2u);  // ZZ5 kept, ZZ0 new, the unlisted one gone
    EXPECT_EQ(s.marks.unseen.count(FlightKey{test::flight_uuid(99)}), 0u);

    apply_message(s, UiMessage{FlightsRefreshed{
                         {std::nullopt, std::make_exception_ptr(Failure(FailureKind::Unreachable, "connecting to x"))},
                         s.flight_list.requests.ask()}});
    EXPECT_EQ(s.status_line, "Flight list refresh failed: connecting to x");
    EXPECT_EQ(s.flight_list.flights.size(), 13u);
}

TEST_F(Board, OldHubVersionWarnsOncePerTenant) {
    HeaderInfo info;
    info.hub_version = " 3.60.2 ";
    info.open_exceptions = 4;
    apply_message(s, UiMessage{HeaderInfoLoaded{info, s.header.requests.ask()}});
    ASSERT_TRUE(s.popup);
    EXPECT_EQ(s.popup->title, "Hub version");
    EXPECT_EQ(s.popup->kind, Popup::Kind::Error);
    EXPECT_EQ(s.popup->text,
              "the hub at http://127.0.0.1:9 is older than this kelvra needs (hub 3.61 or later): it runs  3.60.2 . "
              "Update the hub, or use a kelvra of the hub's version.\n\nThe flight list works; the detail tabs will "
              "not.");
    ASSERT_TRUE(s.header.info);
    EXPECT_EQ(s.header.info->open_exceptions, 4);
    s.popup.reset();
    apply_message(s, UiMessage{HeaderInfoLoaded{info, s.header.requests.ask()}});
    EXPECT_FALSE(s.popup);
}

// The popup names the hub's base URL with a mark where credentials were, whatever they hold.
TEST_F(Board, OldHubVersionPopupShowsCredentialsAsAMark) {
    for (const char* base : {"http://bob:Pw1@Pw2@127.0.0.1:9", "http://bob:Pw1/Pw2@127.0.0.1:9"}) {
        s.client = std::make_shared<const HubClient>(HubClient::new_tenant(base, "k"));
        s.header.hub_version_warned = false;
        HeaderInfo info;
        info.hub_version = "3.60.2";
        apply_message(s, UiMessage{HeaderInfoLoaded{info, s.header.requests.ask()}});
        ASSERT_TRUE(s.popup) << base;
        EXPECT_EQ(s.popup->text.rfind("the hub at http://***@127.0.0.1:9 is older than this kelvra needs", 0), 0u)
            << s.popup->text;
        EXPECT_EQ(s.popup->text.find("Pw"), std::string::npos) << s.popup->text;
    }
}

TEST(FlightResult, StoredOnlyForTheAwaitedFlight) {
    const FlightTarget hub{test::flight_uuid(123)}, other_hub{test::flight_uuid(124)}, halvo{std::string("123")};
    struct Case {
        const char* name;
        std::optional<FlightTarget> awaited;
        FlightTarget target;
        bool stored;
        bool earlier_request = false;
    } cases[] = {
        {"nothing awaited", std::nullopt, hub, false},
        {"another flight", other_hub, hub, false},
        {"the halvo number of the same flight", hub, halvo, false},
        {"the same text", halvo, FlightTarget{std::string("123")}, true},
        {"the same uuid", hub, hub, true},
        {"the same flight, an earlier request", hub, hub, false, true},
    };
    for (const auto& c : cases) {
        Slot<std::string> slot;
        slot.state = SlotState::Loading;
        slot.awaited = c.awaited;
        const RequestNo earlier = slot.requests.ask();
        const RequestNo newest = slot.requests.ask();
        slot.generation = 4;
        EXPECT_EQ(store_flight_result(slot, c.target, c.earlier_request ? earlier : newest,
                                      Outcome<std::string>{std::string("weather"), nullptr}),
                  c.stored)
            << c.name;
        EXPECT_EQ(slot.state, c.stored ? SlotState::Loaded : SlotState::Loading) << c.name;
        EXPECT_EQ(slot.generation, c.stored ? 5u : 4u) << c.name;
        EXPECT_EQ(slot.awaited, c.awaited) << c.name;
    }
    Slot<std::string> slot;
    slot.awaited = hub;
    const RequestNo asked = slot.requests.ask();
    store_flight_result(slot, hub, asked, Outcome<std::string>{std::string("first"), nullptr});
    store_flight_result(
        slot, hub, asked,
        Outcome<std::string>{std::nullopt, std::make_exception_ptr(Failure(FailureKind::NotFound, "no weather"))},
        false);
    EXPECT_EQ(slot.state, SlotState::Failed);
    EXPECT_EQ(slot.error, "no weather");
    EXPECT_FALSE(slot.value);
    EXPECT_EQ(slot.generation, 1u);
}

TEST(HubVersion, TooOldBelow361) {
    struct Case {
        const char* version;
        bool old;
    } cases[] = {
        {"3.60.2", true}, {"3.61.0", false}, {"4.0.0", false},  {"10.1.0", false}, {"2.99.0", true},
        {"3.60", false},  {"3.60.", false},  {"v3.60.2", false}, {" 3.60.2 ", true}, {"+3.+60.+1", true},
        {"3.60.2.9", true}, {"3.60.x", false}, {"4294967296.0.0", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(hub_version_too_old(c.version), c.old) << c.version;
}

}  // namespace
}  // namespace kelvra

namespace kelvra {
namespace {

TEST_F(Board, DetailResultsAreKeptOnlyForTheShownFlight) {
    twelve();
    s.selected_row = 4;
    load_selected_tabs(s);
    const FlightTarget shown{test::flight_uuid(5)};
    EXPECT_EQ(fx.job_names(), (Names{"tui-ofp", "tui-notes"}));
    load_selected_tabs(s);  // the same flight again starts nothing
    EXPECT_EQ(fx.jobs.size(), 2u);

    const FlightTarget other{test::flight_uuid(6)};
    const FlightTarget same_as_text{std::string("5")};
    for (const auto& target : {other, same_as_text}) {
        apply_message(s, UiMessage{TabLoaded{DetailTab::Ofp, target,
                                             Outcome<OperationalFlightPlan>{OperationalFlightPlan{}, nullptr},
                                             s.ofp.slot.requests.newest}});
        apply_message(s, UiMessage{TabLoaded{DetailTab::Note, target,
                                             Outcome<std::vector<FlightNoteRow>>{std::vector<FlightNoteRow>{}, nullptr},
                                             s.note.slot.requests.newest}});
    }
    EXPECT_EQ(s.ofp.slot.state, SlotState::Loading);
    EXPECT_EQ(s.note.slot.state, SlotState::Loading);

    apply_message(
        s, UiMessage{TabLoaded{DetailTab::Ofp, shown, Outcome<OperationalFlightPlan>{OperationalFlightPlan{}, nullptr},
                               s.ofp.slot.requests.newest}});
    apply_message(s,
                  UiMessage{TabLoaded{DetailTab::Note, shown,
                                      Outcome<std::vector<FlightNoteRow>>{
                                          std::nullopt, std::make_exception_ptr(Failure(FailureKind::Other, "gone"))},
                                      s.note.slot.requests.newest}});
    EXPECT_EQ(s.ofp.slot.state, SlotState::Loaded);
    EXPECT_EQ(s.note.slot.state, SlotState::Failed);
    EXPECT_EQ(s.note.slot.error, "gone");
}

TEST_F(Board, HalvoOnlyFlightGetsItsNotesRefusedWithoutARequest) {
    spawn_notes_job(fx, s.client, s.ui_sender, FlightTarget{std::string("4799")}, 1);
    fx.run_jobs();
    auto messages = s.ui_receiver.drain();
    ASSERT_EQ(messages.size(), 1u);
    auto& loaded = std::get<TabLoaded>(messages[0].payload);
    EXPECT_EQ(loaded.tab, DetailTab::Note);
    const auto* notes = loaded.outcome.as<std::vector<FlightNoteRow>>();
    ASSERT_TRUE(notes);
    EXPECT_EQ(error_outer_message(notes->error),
              "HALVO flight 4799 is outside the hub's sync window: only its OFP is available here");
}

}  // namespace
}  // namespace kelvra

namespace kelvra {
namespace {

using K = ActionKind;

void type(AppState& s, ActionKind open, ActionKind input, const std::string& text) {
    apply_action(s, Action{open});
    std::size_t pos = 0;
    while (pos < text.size()) apply_action(s, Action{input, utf8::next(text, pos)});
}

TEST_F(Board, JumpFindsByRouteFormsAndRepeatsABlankQuery) {
    twelve();
    s.flight_list.flights[6].flight_number = "ZZ123";
    s.flight_list.flights[6].dest = "LKPR";
    struct Case { const char* typed; std::size_t row; };
    const Case cases[] = {{"eddf>lkpr", 6}, {"EDDF-LKPR", 6}, {"eddflkpr", 6}, {"zz12", 6}, {"  ", 6},
                          {"d-ab3", 2},     {"loww", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        s.selected_row = 0;
        type(s, K::OpenJump, K::JumpInput, c.typed);
        fx.jobs.clear();
        const bool new_flight = s.detail_flight != FlightTarget{test::flight_uuid(static_cast<int>(c.row) + 1)};
        apply_action(s, Action{K::JumpSubmit});
        EXPECT_FALSE(s.prompts.jump);
        EXPECT_EQ(s.selected_row, c.row);
        EXPECT_EQ(s.detail_flight, FlightTarget{test::flight_uuid(static_cast<int>(c.row) + 1)});
        EXPECT_EQ(fx.job_names(), new_flight ? (Names{"tui-ofp", "tui-notes"}) : Names{});
    }
    EXPECT_EQ(s.last_jump_query, "loww");

    s.horizon = Horizon::Next12h;
    type(s, K::OpenJump, K::JumpInput, "zzz");
    apply_action(s, Action{K::JumpBackspace});
    apply_action(s, Action{K::JumpInput, U'z'});
    apply_action(s, Action{K::JumpSubmit});
    EXPECT_EQ(s.status_line, "No flight in the list matches \"zzz\" (the horizon is Next 12h: [H] widens it)");
}

TEST_F(Board, JumpWithNothingToRepeatDoesNothing) {
    twelve();
    type(s, K::OpenJump, K::JumpInput, " ");
    apply_action(s, Action{K::JumpSubmit});
    EXPECT_FALSE(s.status_line);
    EXPECT_TRUE(s.last_jump_query.empty());
}

TEST_F(Board, NextUnseenWrapsAndCountsTheHiddenOnes) {
    twelve();
    s.selected_row = 8;
    s.marks.unseen[FlightKey{test::flight_uuid(3)}] = {};
    s.marks.unseen[FlightKey{test::flight_uuid(10)}] = {};
    apply_action(s, Action{K::NextUnseen});
    EXPECT_EQ(s.selected_row, 9u);
    apply_action(s, Action{K::NextUnseen});
    EXPECT_EQ(s.selected_row, 2u);  // wrapped
    EXPECT_TRUE(s.settle_deadline);

    s.marks.unseen.clear();
    for (int n : {30, 31, 32}) s.marks.unseen[FlightKey{test::flight_uuid(n)}] = {};
    s.horizon = Horizon::Next6h;
    s.attention_only = true;
    apply_action(s, Action{K::NextUnseen});
    EXPECT_EQ(s.status_line,
              "No unseen changes in view; 3 hidden by [Next 6h] · attention ([H] widens the horizon)");
    s.marks.unseen.clear();
    apply_action(s, Action{K::NextUnseen});
    EXPECT_EQ(s.status_line, "No unseen changes");
}

TEST_F(Board, EnteringTheAtcTabLoadsItOnceAndTheScrollStaysInRange) {
    twelve();
    s.selected_row = 4;
    load_selected_tabs(s);
    fx.jobs.clear();
    s.detail_scroll_max = 12;
    for (auto k : {K::DetailPageDown, K::DetailPageDown, K::DetailScrollDown}) apply_action(s, Action{k});
    EXPECT_EQ(s.detail_scroll, 12u);
    apply_action(s, Action{K::NextTab});
    EXPECT_EQ(s.tab, DetailTab::Atc);
    EXPECT_EQ(s.detail_scroll, 0u);
    EXPECT_EQ(fx.job_names(), (Names{"tui-atc"}));
    EXPECT_EQ(s.atc.slot.awaited, FlightTarget{test::flight_uuid(5)});
    for (int i = 0; i < 10; ++i) apply_action(s, Action{K::NextTab});  // round to ATC again
    // Passing NTM, WB, EVT, WX and EFF loads them; ATC, still loading, starts nothing new.
    EXPECT_EQ(fx.job_names(),
              (Names{"tui-atc", "tui-notams-flight", "tui-wb", "tui-events", "tui-wx", "tui-eff-tab"}));

    // A new selection on the ATC tab loads it with the flight.
    apply_action(s, Action{K::ListDown});
    fx.jobs.clear();
    load_selected_tabs(s);
    EXPECT_EQ(fx.job_names(), (Names{"tui-ofp", "tui-notes", "tui-atc"}));
}

TEST_F(Board, AnOfpInKgOrLbReloadsAnOpenedLoadsheet) {
    twelve();
    s.selected_row = 4;
    load_selected_tabs(s);
    const FlightTarget shown{test::flight_uuid(5)};
    struct Case { const char* unit; bool wb_opened; bool reload; };
    const Case cases[] = {{"kg", true, true}, {"lb", true, true}, {"KG", true, false}, {"t", true, false},
                          {"lb", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        s.wb.slot = {};
        if (c.wb_opened) s.wb.slot.state = SlotState::Failed;
        fx.jobs.clear();
        OperationalFlightPlan plan;
        plan.mass_unit = c.unit;
        apply_message(s, UiMessage{TabLoaded{DetailTab::Ofp, shown, Outcome<OperationalFlightPlan>{plan, nullptr},
                                             s.ofp.slot.requests.newest}});
        EXPECT_EQ(fx.job_names(), c.reload ? Names{"tui-wb"} : Names{});
        if (c.reload) {
            EXPECT_EQ(s.wb.slot.awaited, shown);
        }
    }
}

TEST_F(Board, MarkAllSeenCountsTheFlights) {
    twelve();
    const std::pair<int, const char*> cases[] = {{0, "No unseen changes"}, {1, "1 flight marked seen"},
                                                 {2, "2 flights marked seen"}};
    for (const auto& [n, text] : cases) {
        for (int i = 0; i < n; ++i) s.marks.unseen[FlightKey{test::flight_uuid(i + 1)}] = {};
        apply_action(s, Action{K::MarkAllSeen});
        EXPECT_EQ(s.status_line, text);
        EXPECT_TRUE(s.marks.unseen.empty());
    }
}

}  // namespace
}  // namespace kelvra

namespace kelvra {
namespace {

// R asks again what the open tab failed to load for the flight still shown, whichever tab it
// is, and leaves alone what it holds.
TEST_F(Board, ReloadAsksAgainTheOpenTabThatFailed) {
    struct Case {
        DetailTab tab;
        std::function<SlotState&(AppState&)> slot;
        const char* job;
        std::function<void(AppState&)> prepare = nullptr;
    };
    const auto ofp = [](AppState& st) -> SlotState& { return st.ofp.slot.state; };
    const Case cases[] = {
        {DetailTab::Ofp, ofp, "tui-ofp"},
        {DetailTab::Fir, ofp, "tui-ofp"},
        {DetailTab::Rte, ofp, "tui-ofp"},
        {DetailTab::Atc, [](AppState& st) -> SlotState& { return st.atc.slot.state; }, "tui-atc"},
        {DetailTab::Ntm, [](AppState& st) -> SlotState& { return st.ntm.flight.state; }, "tui-notams-flight"},
        {DetailTab::Wb, [](AppState& st) -> SlotState& { return st.wb.slot.state; }, "tui-wb"},
        {DetailTab::Evt, [](AppState& st) -> SlotState& { return st.evt.slot.state; }, "tui-events"},
        {DetailTab::Note, [](AppState& st) -> SlotState& { return st.note.slot.state; }, "tui-notes"},
        {DetailTab::Wx, [](AppState& st) -> SlotState& { return st.wx.weather.state; }, "tui-wx"},
        {DetailTab::Wx, [](AppState& st) -> SlotState& { return st.wx.sigmets.state; }, "tui-sigmets",
         [](AppState& st) {
             FlightWeatherReport report;
             report.firs = {"EDGG"};
             st.wx.weather.state = SlotState::Loaded;
             st.wx.weather.value = std::make_shared<const FlightWeatherReport>(report);
             st.wx.show_sigmets = true;
         }},
    };
    twelve();
    for (const auto& c : cases) {
        const std::string what = std::string(tab_spec(c.tab).label) + " " + c.job;
        s.tab = c.tab;
        s.selected_row = 4;
        clear_detail_slots(s);
        load_selected_tabs(s);
        load_tab_on_entry(s);
        if (c.prepare) c.prepare(s);
        for (const SlotState state : {SlotState::Failed, SlotState::Loaded}) {
            c.slot(s) = state;
            fx.jobs.clear();
            s.list_refreshing = false;
            apply(ActionKind::Reload);
            const auto names = fx.job_names();
            const bool asked = std::find(names.begin(), names.end(), c.job) != names.end();
            EXPECT_EQ(asked, state == SlotState::Failed) << what;
            EXPECT_EQ(c.slot(s), state == SlotState::Failed ? SlotState::Loading : SlotState::Loaded) << what;
        }
    }
}

}  // namespace
}  // namespace kelvra

namespace kelvra {
namespace {

// R on any tab also asks again what the flight card read and failed to get, the plan and the
// notes, once each; what it holds stays.
TEST_F(Board, ReloadAsksAgainWhatTheCardFailedToRead) {
    twelve();
    for (const DetailTab tab : {DetailTab::Wb, DetailTab::Ofp, DetailTab::Note, DetailTab::Atc}) {
        const std::string what(tab_spec(tab).label);
        s.tab = tab;
        s.selected_row = 4;
        clear_detail_slots(s);
        load_selected_tabs(s);
        load_tab_on_entry(s);
        for (const SlotState state : {SlotState::Failed, SlotState::Loaded}) {
            s.ofp.slot.state = s.note.slot.state = s.wb.slot.state = s.atc.slot.state = state;
            fx.jobs.clear();
            s.list_refreshing = false;
            apply(ActionKind::Reload);
            const auto names = fx.job_names();
            for (const char* job : {"tui-ofp", "tui-notes"})
                EXPECT_EQ(std::count(names.begin(), names.end(), job), state == SlotState::Failed ? 1 : 0)
                    << what << " " << job;
            if (state == SlotState::Failed) {
                EXPECT_EQ(s.ofp.slot.state, SlotState::Loading) << what;
                EXPECT_EQ(s.note.slot.state, SlotState::Loading) << what;
            }
        }
    }
}

}  // namespace
}  // namespace kelvra
