// Notes, SIGMETs, the OFP refresh and the route map: the actions, the results they wait
// for, and the jobs they start.
#include <gtest/gtest.h>

#include "client/hub_client.hpp"
#include "core/failure.hpp"
#include "models/flight/ofp.hpp"
#include "tui/actions.hpp"
#include "tui/board_fixture.hpp"
#include "tui/board_rows.hpp"
#include "tui/fake_effects.hpp"
#include "tui/messages.hpp"
#include "tui/tabs/ofp.hpp"
#include "tui/selection.hpp"

namespace kelvra {
namespace {

using Names = std::vector<std::string>;
using K = ActionKind;

// Produces the error half of an Outcome, which tests pair with std::nullopt as the value. The kind
// is fixed at Other, so where two errors lead to different popups, the text alone makes the
// difference.
std::exception_ptr failure(const char* text) { return std::make_exception_ptr(Failure(FailureKind::Other, text)); }

// Sets just the two values whose changes the refresh popup lists in these tests, block fuel and
// SID. With std::nullopt the plan has no SID, and the popup writes that as "—".
OperationalFlightPlan plan(double block, std::optional<std::string> sid) {
    OperationalFlightPlan p;
    p.mass_unit = "kg";
    p.fuel.block.mass = block;
    if (sid) p.procedures.sid = Procedure{*sid, std::nullopt};
    return p;
}

// Plays both sides of the TUI by hand: act() sends in a key's action, fx.jobs records what it
// started, and the test then hands back the result as a message. A test can therefore choose the
// order in which answers arrive, including late ones and ones for another flight.
class Live : public ::testing::Test {
protected:
    // Also called by tests at the start of a case or halfway through, so it replaces the whole
    // AppState. Of fx it clears only the jobs; other records, such as opened addresses, must be
    // cleared by the test that uses them.
    void SetUp() override {
        s = AppState();
        s.effects = &fx;
        s.client = std::make_shared<const HubClient>(HubClient::new_tenant("http://127.0.0.1:9", "kv_secret"));
        s.horizon = Horizon::All;
        test::load_flights(s, {test::flight(1, "2026-06-15T08:00:00Z"), test::flight(2, "2026-06-15T09:00:00Z")});
        rebuild_board_rows(s, fx.utc, std::nullopt);
        s.selected_row = 0;
        // Selecting flight 1 starts its own load jobs. They are cleared next so that the job lists
        // in the tests hold only what the tested action started.
        load_selected_tabs(s);
        fx.jobs.clear();
    }
    FlightTarget target(int n) const { return FlightTarget{test::flight_uuid(n)}; }
    void act(K kind, char32_t ch = 0) { apply_action(s, Action{kind, ch}); }
    // Writes the slot directly instead of sending a message, so the plan counts as already on
    // screen before a refresh and no load handling runs.
    void ofp_shown(double block, std::optional<std::string> sid = std::nullopt) {
        s.ofp.slot.state = SlotState::Loaded;
        s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan(block, std::move(sid)));
    }
    // A refresh answer and a loaded plan both travel as TabLoaded for the Ofp tab. Only the type
    // inside the Outcome tells them apart: RefreshOutcome here, OperationalFlightPlan in
    // ofp_loaded().
    void refreshed(int n, Outcome<RefreshOutcome> result) {
        apply_message(s, UiMessage{TabLoaded{DetailTab::Ofp, target(n), std::move(result)}});
    }
    // A recalculation is the case in which the source gives the plan a new id, so only then is
    // there a previous one: 4702 becomes 4712.
    static Outcome<RefreshOutcome> ok(bool recalculated = false) {
        RefreshOutcome r;
        r.source.id = "4712";
        r.recalculated = recalculated;
        if (recalculated) r.previous_source_id = "4702";
        return {r, nullptr};
    }
    void ofp_loaded(Outcome<OperationalFlightPlan> result) {
        apply_message(s, UiMessage{TabLoaded{DetailTab::Ofp, target(1), std::move(result)}});
    }
    // Declared before s because s.effects points to it: members are destroyed in reverse order, so
    // the pointer stays valid as long as the state exists.
    test::FakeEffects fx;
    AppState s;
};

TEST_F(Live, ARefreshPopsUpWhatChanged) {
    struct Case {
        const char* name;
        bool shown_before;
        OperationalFlightPlan after;
        const char* popup;
    };
    // Each case starts from 8000 kg and ABC1D if a plan was shown. 8000.4 kg counts as unchanged,
    // so a difference of a fraction of a kilogram is not reported. With no earlier plan there is
    // nothing to compare, and the popup says only that the refresh happened.
    const Case cases[] = {
        {"changed", true, plan(8100, std::nullopt), "OFP refreshed:\n\nBlock fuel: 8000 kg → 8100 kg\nSID: ABC1D → —"},
        {"same", true, plan(8000.4, "ABC1D"), "OFP refreshed — no changes detected."},
        {"nothing shown", false, plan(8100, std::nullopt), "OFP refreshed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Starts away from the OFP tab so that the switch to it, checked after the answer, is
        // really caused by the refresh.
        s.tab = DetailTab::Atc;
        if (c.shown_before) ofp_shown(8000, "ABC1D");
        act(K::RefreshOfp);
        EXPECT_TRUE(s.ofp.refreshing);
        EXPECT_EQ(s.status_line, "Refreshing OFP for flight " + test::flight_uuid(1).to_string() + "…");
        act(K::RefreshOfp);  // one refresh at a time
        EXPECT_EQ(fx.job_names(), Names{"tui-refresh"});
        fx.jobs.clear();
        // The confirmation carries no plan. It starts the tui-ofp load, and the popup has to wait
        // for that result because the comparison needs the new plan.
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
        // The plan kept for the comparison goes together with the flag and the status text. If
        // before_refresh stayed, the next ordinary load would be compared too and pop up again.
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
    // From the events tab the view stays where it is and tui-events joins the jobs, whereas from
    // the ATC tab a refresh moves to the OFP tab. The recalculated answer supplies both ids for
    // the status line.
    refreshed(1, ok(true));
    EXPECT_EQ(s.tab, DetailTab::Evt);
    EXPECT_EQ(fx.job_names(), (Names{"tui-eff-ready-one", "tui-ofp", "tui-events"}));
    EXPECT_TRUE(s.evt.slot.loading());
    EXPECT_EQ(s.status_line, "OFP recalculated: HALVO 4702 is now HALVO 4712 — loading changes…");
}

TEST_F(Live, ARefreshFailsWithAPopup) {
    // The 409 text is replaced by an explanation for the dispatcher, while other errors are shown
    // as they came. There is no SetUp() between the passes: the second refresh can start only
    // because the first failure cleared the refreshing flag.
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
    // Here the refresh itself succeeds and the load after it fails. The popup has to say both, or
    // the dispatcher would think the refresh had not happened.
    act(K::RefreshOfp);
    refreshed(1, ok());
    ofp_loaded({std::nullopt, failure("504 from the hub")});
    EXPECT_EQ(s.popup->text, "OFP refreshed, but couldn't load the updated detail: 504 from the hub");
}

TEST_F(Live, ARefreshOfAFlightLeftBehindPopsNothingUp) {
    // Moving away first, then the answer.
    act(K::RefreshOfp);
    // Moves the selection from row 0 to flight 2. The flag drops at once, without waiting for the
    // answer, so the newly selected flight can be refreshed.
    act(K::ListDown);
    EXPECT_FALSE(s.ofp.refreshing);
    refreshed(1, ok());
    EXPECT_FALSE(s.ofp.refreshing);
    // The answer for a flight no longer selected, with the flag still standing.
    s.ofp.refreshing = true;
    refreshed(1, ok());
    EXPECT_FALSE(s.ofp.refreshing || s.ofp.before_refresh);
    // Stands in for the wait after a move in the list: the deadline is dropped and flight 2's tabs
    // are loaded directly. The plan that then arrives is an ordinary load and must not be taken
    // for the end of flight 1's refresh.
    s.settle_deadline.reset();
    load_selected_tabs(s);
    apply_message(s, UiMessage{TabLoaded{DetailTab::Ofp, target(2), Outcome<OperationalFlightPlan>{plan(1, std::nullopt), nullptr}}});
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
        // In this order flight 2 is already confirmed and waits for its plan when flight 1
        // answers. The flag must survive that, since it stays set until the plan has arrived and
        // not just until the confirmation.
        if (second_confirmed_first) refreshed(2, ok());
        refreshed(1, ok());
        EXPECT_TRUE(s.ofp.refreshing);
        // In the other order flight 1 answers while flight 2's own refresh is still unconfirmed.
        // If that answer cleared the flag, the extra key press would start a second job for flight
        // 2.
        if (!second_confirmed_first) {
            fx.jobs.clear();
            act(K::RefreshOfp);  // still one refresh at a time
            EXPECT_TRUE(fx.jobs.empty());
            refreshed(2, ok());
        }
        // No plan of flight 2 was on screen before its refresh, so the popup is the short text
        // without a comparison.
        apply_message(s, UiMessage{TabLoaded{DetailTab::Ofp, target(2), Outcome<OperationalFlightPlan>{plan(1, std::nullopt), nullptr}}});
        ASSERT_TRUE(s.popup);
        EXPECT_EQ(s.popup->text, "OFP refreshed.");
        EXPECT_FALSE(s.status_line);
    }
}

TEST_F(Live, ALateAnswerTakesOnlyItsOwnRefreshingTextAlong) {
    const std::string first = "Refreshing OFP for flight " + test::flight_uuid(1).to_string() + "…";
    act(K::RefreshOfp);
    act(K::ListDown);
    // Moving away clears the flag but leaves the text, because the refresh of flight 1 is still
    // under way. Its answer is what removes the text.
    EXPECT_EQ(s.status_line, first);
    refreshed(1, ok());
    EXPECT_FALSE(s.status_line);  // no refresh runs any more

    SetUp();
    act(K::RefreshOfp);
    act(K::ListDown);
    // Another message has since replaced the refreshing text. The late answer may remove only the
    // text that belongs to its own refresh, and its failure raises no popup because flight 1 is no
    // longer selected.
    s.status_line = "Flight list refresh failed: timed out";
    refreshed(1, {std::nullopt, failure("connection refused")});
    EXPECT_EQ(s.status_line, "Flight list refresh failed: timed out");
    EXPECT_FALSE(s.popup);
}

TEST_F(Live, NotesAreTypedSavedAndReadAgain) {
    act(K::NoteSubmit);  // no prompt open: nothing
    act(K::AddNote);
    // An empty string means the prompt is open with nothing typed; a closed prompt is
    // std::nullopt. Code that tests only for emptiness would confuse the two.
    ASSERT_EQ(s.note.prompt, "");
    // The last character is one char32_t but takes two bytes in UTF-8. One backspace has to remove
    // both, turning "Gate ché" into "Gate ch" and not into a broken string.
    for (char32_t c : std::u32string(U"Gate ché")) act(K::NoteInput, c);
    act(K::NoteBackspace);
    EXPECT_EQ(s.note.prompt, "Gate ch");
    act(K::NoteSubmit);
    EXPECT_FALSE(s.note.prompt);
    EXPECT_EQ(fx.job_names(), Names{"tui-add-note"});
    fx.jobs.clear();

    act(K::AddNote);
    act(K::NoteInput, U' ');
    act(K::NoteSubmit);  // blank: dropped
    act(K::AddNote);
    act(K::NoteInput, U'x');
    act(K::NoteCancel);
    EXPECT_TRUE(fx.jobs.empty());

    apply_message(s, UiMessage{TabLoaded{DetailTab::Note, target(2), Outcome<FlightNoteRow>{FlightNoteRow{}, nullptr}}});
    EXPECT_TRUE(fx.jobs.empty());  // another flight's note waits for its selection
    apply_message(s, UiMessage{TabLoaded{DetailTab::Note, target(1), Outcome<FlightNoteRow>{FlightNoteRow{}, nullptr}}});
    EXPECT_EQ(fx.job_names(), Names{"tui-notes"});
    EXPECT_TRUE(s.note.slot.loading());
    EXPECT_FALSE(s.popup);
    // The failure belongs to flight 2 while flight 1 is selected, and it still pops up. Unlike a
    // late refresh answer, a note that was not saved is reported whichever flight is shown, as its
    // text would otherwise be lost unnoticed.
    apply_message(s, UiMessage{TabLoaded{DetailTab::Note, target(2), Outcome<FlightNoteRow>{std::nullopt, failure("403 read-only key")}}});
    ASSERT_TRUE(s.popup);
    EXPECT_EQ(s.popup->title, "Note");
    EXPECT_EQ(s.popup->text, "Failed to save note: 403 read-only key");
}

TEST_F(Live, SigmetsLoadForTheReportsFirs) {
    struct Case {
        const char* name;
        bool weather;
        int firs;
        const char* failed;
    };
    // A null in the last column means the request can be made. Otherwise it is the error expected
    // in the slot, which is set without starting a job.
    const Case cases[] = {
        {"no weather", false, 0, "Weather is not loaded yet"},
        {"no FIRs", true, 0, "This flight has no FIRs"},
        {"25 FIRs", true, 25, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.weather) {
            FlightWeatherReport report;
            for (int i = 0; i < c.firs; ++i) report.firs.push_back("F" + std::to_string(i));
            s.wx.weather.state = SlotState::Loaded;
            s.wx.weather.value = std::make_shared<const FlightWeatherReport>(report);
        }
        act(K::ToggleSigmets);
        EXPECT_TRUE(s.wx.show_sigmets);
        if (c.failed) {
            EXPECT_EQ(s.wx.sigmets.state, SlotState::Failed);
            EXPECT_EQ(s.wx.sigmets.error, c.failed);
            // Nothing is on its way, so the slot must not wait for an answer.
            EXPECT_FALSE(s.wx.sigmets.awaited);
            EXPECT_TRUE(fx.jobs.empty());
        } else {
            EXPECT_EQ(fx.job_names(), Names{"tui-sigmets"});
            EXPECT_TRUE(s.wx.sigmets.loading());
        }
        act(K::ToggleSigmets);
        EXPECT_FALSE(s.wx.show_sigmets);
    }
    // A loaded list is kept when the SIGMETs are shown again.
    apply_message(s, UiMessage{TabLoaded{DetailTab::Wx, target(1), Outcome<std::vector<Sigmet>>{std::vector<Sigmet>{{"F0", "TS"}}, nullptr}}});
    // The loop's last pass left the SIGMETs hidden and their load for flight 1 still awaited, so
    // the message above filled the slot. The next key press therefore shows them again from that
    // list.
    fx.jobs.clear();
    act(K::ToggleSigmets);
    EXPECT_TRUE(fx.jobs.empty());
    EXPECT_EQ(s.wx.sigmets.value->size(), 1u);
}

TEST_F(Live, EnteringTheEventsAndWeatherTabsLoadsThem) {
    s.tab = DetailTab::Wb;
    act(K::NextTab);
    EXPECT_EQ(fx.job_names(), Names{"tui-events"});
    apply_message(s, UiMessage{TabLoaded{DetailTab::Evt, target(2), Outcome<std::vector<StatusChangeEntry>>{std::vector<StatusChangeEntry>{}, nullptr}}});
    EXPECT_TRUE(s.evt.slot.loading());  // not the awaited flight
    apply_message(s, UiMessage{TabLoaded{DetailTab::Evt, target(1), Outcome<std::vector<StatusChangeEntry>>{std::vector<StatusChangeEntry>(3), nullptr}}});
    EXPECT_EQ(s.evt.slot.state, SlotState::Loaded);
    // One tab lies between events and weather, and passing through it starts no job. The job list
    // is not cleared here, so it shows both loads in order.
    act(K::NextTab);
    act(K::NextTab);
    EXPECT_EQ(fx.job_names(), (Names{"tui-events", "tui-wx"}));
    apply_message(s, UiMessage{TabLoaded{DetailTab::Wx, target(1), Outcome<FlightWeatherReport>{std::nullopt, failure("no weather")}}});
    EXPECT_EQ(s.wx.weather.error, "no weather");
    // A new selection on the WX tab loads the weather with the OFP and notes.
    fx.jobs.clear();
    // Forgetting the detail flight makes flight 1 count as newly selected. The events are not
    // loaded this time because their tab is not the open one.
    s.detail_flight.reset();
    load_selected_tabs(s);
    EXPECT_EQ(fx.job_names(), (Names{"tui-ofp", "tui-notes", "tui-wx"}));
}

TEST_F(Live, TheRouteMap) {
    const std::string id = test::flight_uuid(1).to_string();
    struct Case {
        const char* name;
        const char* web_app;
        bool key_allowed, answers;
        std::optional<std::string> open_error;
        std::vector<std::string> opened, launched;
        Popup popup;
    };
    const Case cases[] = {
        {"nothing answers", "http://127.0.0.1:5173//", true, false, std::nullopt, {}, {},
         error_popup("Map", "Nothing answers at http://127.0.0.1:5173, so the route map is not running there. Start "
                            "the web application's development server there, then press M again.")},
        {"with the key", "https://ops.example/", true, true, std::nullopt,
         {"https://ops.example/map/" + id + "#token=kv_secret"}, {},
         info_popup("Map", "Opening map for flight " + id + "…")},
        {"without the key", "https://maps.example", false, true, std::nullopt, {},
         {"https://maps.example/map/" + id},
         info_popup("Map", "Opening map for flight " + id +
                               " at https://maps.example without your API key: that address comes from "
                               "KELVRA_WEB_APP_URL and is not this profile's server. Sign in on the page, or set the "
                               "map address in the profile (profile add --web-app-url).")},
        {"no browser", "https://ops.example", true, true, "xdg-open: not found",
         {"https://ops.example/map/" + id + "#token=kv_secret"}, {},
         error_popup("Map", "Failed to open browser: xdg-open: not found")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is shared by all cases, and fx keeps adding to its lists, so both are emptied
        // to leave only this case's addresses.
        fx.opened.clear();
        fx.launched.clear();
        fx.answers = c.answers;
        fx.open_error = c.open_error;
        s.web_app = WebAppLink{c.web_app, c.key_allowed};
        act(K::OpenRouteMap);
        EXPECT_EQ(fx.opened, c.opened);
        EXPECT_EQ(fx.launched, c.launched);
        ASSERT_TRUE(s.popup);
        EXPECT_EQ(s.popup->title, c.popup.title);
        EXPECT_EQ(s.popup->text, c.popup.text);
        EXPECT_EQ(s.popup->kind, c.popup.kind);
    }
    s.flight_list.flights[0].id.reset();  // known only by its halvo number
    s.web_app = WebAppLink{"https://ops.example", true};
    fx.open_error.reset();
    fx.opened.clear();
    act(K::OpenRouteMap);
    // Without a UUID the path falls back to the flight's number, here 1.
    EXPECT_EQ(fx.opened, Names{"https://ops.example/map/1#token=kv_secret"});
    // selected_row is still 0 but no longer points at a row, so the action has to check the rows
    // before it reads one.
    s.board_rows.clear();
    act(K::OpenRouteMap);
    EXPECT_EQ(s.popup->text, "No flight selected");
}

}  // namespace
}  // namespace kelvra
