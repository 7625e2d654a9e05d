// The board's EFF readiness and packages: the window, the map and its marks, the override
// check, the two presses of P, and the popups that end a download or a build.
#include <gtest/gtest.h>

#include "client/hub_client.hpp"
#include "core/error_chain.hpp"
#include "core/failure.hpp"
#include "models/ops/eff_readiness.hpp"
#include "tui/actions.hpp"
#include "tui/board_fixture.hpp"
#include "tui/board_rows.hpp"
#include "tui/readiness_rule.hpp"
#include "tui/eff/eff_jobs.hpp"
#include "tui/eff/eff_results.hpp"
#include "tui/eff/eff_state.hpp"
#include "tui/fake_effects.hpp"
#include "tui/keys.hpp"
#include "tui/stream/stream_refresh.hpp"
#include "tui/messages.hpp"

namespace kelvra {
namespace {

using test::at;
using test::rule;
using test::flight;
using test::flight_uuid;
using Names = std::vector<std::string>;
using K = ActionKind;

// Loads flights into an AppState with fake effects, then checks how readiness answers, key presses
// and build results change the map, the marks, the status line and the popups. Load functions
// start named jobs and stamp each request with a number from eff_board.ready.requests; the answer
// carries that number back through apply_message, which uses it to tell newer news from older.
// Tests either apply an answer at once or hold it and land it later, in an order of their choice.
// Keys go through map_key and apply_action, so what a key does depends on the tab, the prompt and
// any pending build.
EffReadyFlight ready_entry(int n, bool stale, bool has_package = true) {
    EffReadyFlight e;
    e.canonical_id = flight_uuid(n);
    e.ready = true;
    e.has_active_package = has_package;
    e.stale = stale;
    return e;
}

class Eff : public ::testing::Test {
protected:
    void SetUp() override {
        test::use_fake_world(s, fx);
        fx.utc = at("2026-06-15T07:00:00Z");
        s.horizon = Horizon::All;
        s.marks.alerts = true;
        // ZZ1 departs in 5 h, ZZ2 in 7 h; ZZ3 is known only by its halvo number.
        auto third = flight(3, "2026-06-15T10:00:00Z");
        third.id.reset();
        test::load_flights(s, {flight(1, "2026-06-15T12:00:00Z"), flight(2, "2026-06-15T14:00:00Z"), third});
        // The rows have to be built before select(), which searches board_rows and would otherwise
        // find nothing to choose.
        rebuild_board_rows(s, fx.utc, std::nullopt);
        select(1);
    }
    // Takes the halvo number and looks it up among the visible rows; when no row has it, the
    // selection stays as it was.
    void select(int n) {
        for (std::size_t i = 0; i < s.board_rows.size(); ++i)
            if (s.flight_list.flights[s.board_rows[i]].halvo_id == n) s.selected_row = i;
    }
    // Lands a window answer without any job. Asking for a number here makes this answer the newest
    // request, so it is not passed over in favour of an earlier one.
    void readiness(std::vector<EffReadyFlight> list) {
        EffReadyLoaded m;
        m.result.value = std::move(list);
        m.request = s.eff_board.ready.requests.ask();
        apply_message(s, UiMessage{std::move(m)});
    }
    // The answer the job of a request asked now sends, its result still to be filled in.
    template <class M>
    M answer_of_started_job() {
        // Exactly one job may be waiting. Tests that call this several times in a row also count
        // on run_jobs() emptying the list.
        EXPECT_EQ(fx.jobs.size(), 1u);
        fx.run_jobs();
        auto messages = s.ui_receiver.drain();
        EXPECT_EQ(messages.size(), 1u);
        M m = std::get<M>(std::move(messages.at(0).payload));
        // Only the request number matters here, so whatever the job brought back is dropped. The
        // test fills in its own result and decides when the answer lands.
        m.result = {};
        return m;
    }
    EffReadyLoaded asked_window() {
        // load_eff_ready() starts nothing while this flag is set, so it is cleared to let several
        // window requests be open at once.
        s.eff_board.ready_loading = false;
        load_eff_ready(s);
        return answer_of_started_job<EffReadyLoaded>();
    }
    // One-flight requests need no flag cleared first: two for the same flight can be open
    // together. The flight must be in the list with a hub id and an STD, or no job starts.
    EffReadyFlightLoaded asked_flight(int n) {
        load_eff_ready_flight(s, FlightTarget{flight_uuid(n)});
        return answer_of_started_job<EffReadyFlightLoaded>();
    }
    // Puts the EFF tab in the state it has after a finished load, with a report made of just these
    // rules. The override check reads its rules from this slot.
    void tab_loaded(std::vector<RuleResult> rules) {
        s.tab = DetailTab::Eff;
        s.eff.slot.state = SlotState::Loaded;
        auto data = std::make_shared<FlightReadiness>();
        data->report.rules = std::move(rules);
        s.eff.slot.value = data;
    }
    // False means either that the key maps to no action in the current state or that apply_action
    // returned false.
    bool press(Key key) {
        const auto action = map_key(key, s);
        return action && apply_action(s, *action);
    }
    static Key letter(char c) { return Key{KeyCode::character, static_cast<char32_t>(c), 0, false}; }
    // Indexes the flight list, not the board rows: flights were loaded in the order 1, 2, 3, so
    // flight n sits at n - 1.
    std::optional<EffMark> mark(int n) const { return s.flight_list.flights[static_cast<std::size_t>(n - 1)].eff_mark; }
    test::FakeEffects fx;
    AppState s;
};

TEST(EffWindow, TwoHoursBackSevenDaysAheadAndTheBoardsBounds) {
    struct Case {
        const char *from, *to, *now, *want_from, *want_to;
    };
    // With the clock at 12:00 the window opens at 10:00 and reaches at most seven days from there,
    // to 10:00 on the 17th. The board's bounds can only narrow it: 06:00+02:00 becomes 04:00 UTC
    // in the second case. Unreadable or blank bounds count as absent. An end at 09:59:59 lies
    // before the opening and one at exactly 10:00 leaves no length, so both give no window.
    const Case cases[] = {
        {"2026-06-01T00:00:00", "2026-06-20T00:00:00Z", "2026-06-10T12:00:00Z", "2026-06-10T10:00:00+00:00",
         "2026-06-17T10:00:00+00:00"},
        {"2026-06-11T06:00:00+02:00", "2026-06-12T00:00:00.5Z", "2026-06-10T12:00:00Z", "2026-06-11T04:00:00+00:00",
         "2026-06-12T00:00:00.500+00:00"},
        {"not a time", "", "2026-06-10T12:00:00Z", "2026-06-10T10:00:00+00:00", "2026-06-17T10:00:00+00:00"},
        {"", "2026-06-10T09:59:59Z", "2026-06-10T12:00:00Z", nullptr, nullptr},
        {"", "2026-06-10T10:00:00Z", "2026-06-10T12:00:00Z", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto w = eff_ready_window(c.from, c.to, at(c.now));
        // A null want_from marks the cases where no window is expected.
        if (!c.want_from) {
            EXPECT_FALSE(w) << c.to;
            continue;
        }
        ASSERT_TRUE(w) << c.from;
        EXPECT_EQ(w->from.to_rfc3339_offset(), c.want_from);
        EXPECT_EQ(w->to.to_rfc3339_offset(), c.want_to);
    }
}

TEST_F(Eff, OneWindowLoadAtATimeAndAnEmptyWindowClearsTheMarks) {
    load_eff_ready(s);
    // The second call is dropped because the first load is still open, hence a single job name
    // below.
    load_eff_ready(s);
    EXPECT_EQ(fx.job_names(), Names{"tui-eff-ready"});
    EXPECT_TRUE(s.eff_board.ready.loading());
    readiness({ready_entry(1, false)});
    EXPECT_FALSE(s.eff_board.ready_loading);
    EXPECT_EQ(mark(1), EffMark::Ready);
    load_eff_ready(s);
    EXPECT_EQ(s.eff_board.ready.state, SlotState::Loaded);  // the old marks stay while it reloads
    EXPECT_EQ(fx.job_names(), (Names{"tui-eff-ready", "tui-eff-ready"}));

    // The reload started above never lands, so its flag is cleared by hand and its job thrown
    // away.
    s.eff_board.ready_loading = false;
    fx.jobs.clear();
    auto asked_before = asked_flight(1);
    asked_before.result.value = std::vector<EffReadyFlight>{ready_entry(1, false)};
    // The clock stands at 07:00, so the window opens at 05:00 and a board ending one second
    // earlier leaves it empty. No job is started, yet the map becomes a loaded, empty one, so old
    // marks do not linger.
    s.window_to_text = "2026-06-15T04:59:59Z";
    load_eff_ready(s);
    EXPECT_TRUE(fx.jobs.empty());
    EXPECT_EQ(s.eff_board.ready.state, SlotState::Loaded);
    ASSERT_TRUE(s.eff_board.ready.value);
    EXPECT_TRUE(s.eff_board.ready.value->empty());
    EXPECT_FALSE(mark(1));
    EXPECT_FALSE(s.eff_board.ready_loading);
    apply_message(s, UiMessage{std::move(asked_before)});  // the empty window is newer news
    EXPECT_TRUE(s.eff_board.ready.value->empty());
}

TEST_F(Eff, MapUpdatesKeepTheLaterEntryReplaceOneFlightAndSurviveAFailedReload) {
    EffReadyFlight later = ready_entry(1, false);
    later.ready = false;
    // Flight 1 comes twice, first ready and then not ready; the later entry wins, so its mark is
    // NotReady.
    readiness({ready_entry(1, false), later, ready_entry(2, false)});
    EXPECT_EQ(mark(1), EffMark::NotReady);
    EXPECT_EQ(mark(2), EffMark::Ready);

    EffReadyFlightLoaded gone = asked_flight(2);
    // The answer to the request for flight 2 lists only flight 9. Flight 2 is therefore gone from
    // the hub's list and loses its entry, and flight 9, which was not asked about, is not added.
    gone.result.value = std::vector<EffReadyFlight>{ready_entry(9, false)};
    apply_message(s, UiMessage{std::move(gone)});
    ASSERT_TRUE(s.eff_board.ready.value);
    EXPECT_EQ(s.eff_board.ready.value->count(flight_uuid(2)), 0u);
    EXPECT_FALSE(mark(2));

    EffReadyFlightLoaded failed = asked_flight(1);
    failed.result.error = std::make_exception_ptr(Failure(FailureKind::Other, "hub away"));
    apply_message(s, UiMessage{std::move(failed)});
    EXPECT_EQ(s.status_line, "EFF readiness of the flight not updated: hub away");

    // A failed reload keeps the map and only reports on the status line. One entry is left: flight
    // 1, since flight 2 was removed above and flight 9 never came in.
    EffReadyLoaded reload;
    reload.request = s.eff_board.ready.requests.ask();
    reload.result.error = std::make_exception_ptr(Failure(FailureKind::Other, "hub away"));
    apply_message(s, UiMessage{std::move(reload)});
    EXPECT_EQ(s.status_line, "EFF readiness refresh failed: hub away");
    ASSERT_TRUE(s.eff_board.ready.value);
    EXPECT_EQ(s.eff_board.ready.value->size(), 1u);

    // With no earlier map to fall back on, the same failure goes into the slot itself as state and
    // error text.
    s.eff_board.ready = {};
    EffReadyLoaded first;
    first.request = s.eff_board.ready.requests.ask();
    first.result.error = std::make_exception_ptr(Failure(FailureKind::Other, "hub away"));
    apply_message(s, UiMessage{std::move(first)});
    EXPECT_EQ(s.eff_board.ready.state, SlotState::Failed);
    EXPECT_EQ(s.eff_board.ready.error, "hub away");
}

// Window answers (W) tag flights 1 and 2 with their name, one-flight answers (F) flight 1
// ("-": the flight has no entry any more). Whatever order the answers land in, each flight
// shows the answer to the request asked last that has landed.
TEST_F(Eff, EachFlightKeepsTheAnswerToItsNewestRequestWhateverOrderTheyLandIn) {
    struct Case {
        std::vector<std::string> asked, landed;
        const char *flight1, *flight2;  // "" for no entry
    };
    // Take W1 then F1 asked, with F1 landing first: the late W1 is older news for flight 1, which
    // keeps F1, but it still updates flight 2 to W1. With F1- the removal has to be remembered as
    // well, or the late W1 would bring flight 1 back. In the last case F2 lands first, W1 then
    // changes only flight 2, and F1 changes nothing.
    const Case cases[] = {
        {{"F1", "F2"}, {"F2", "F1"}, "F2", "W0"},
        {{"F1", "F2"}, {"F1", "F2"}, "F2", "W0"},
        {{"W1", "F1"}, {"F1", "W1"}, "F1", "W1"},
        {{"W1", "F1"}, {"W1", "F1"}, "F1", "W1"},
        {{"W1", "F1-"}, {"F1-", "W1"}, "", "W1"},
        {{"W1", "F1"}, {"W1"}, "W1", "W1"},
        {{"F1", "W1"}, {"W1", "F1"}, "W1", "W1"},
        {{"F1", "W1"}, {"F1", "W1"}, "W1", "W1"},
        {{"F1", "W1", "F2"}, {"F2", "W1", "F1"}, "F2", "W1"},
    };
    const auto entry = [](int n, const std::string& tag) {
        EffReadyFlight e = ready_entry(n, false);
        e.flight_number = tag;
        return e;
    };
    // An absent entry reads as an empty string and an entry without a flight number as a question
    // mark, so the two cannot be confused.
    const auto tag_of = [&](int n) -> std::string {
        const auto found = s.eff_board.ready.value->find(flight_uuid(n));
        return found == s.eff_board.ready.value->end() ? "" : found->second.flight_number.value_or("?");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.asked) + " landing " + ::testing::PrintToString(c.landed));
        // Each case starts from a fresh board with W0 landed, so both flights have an entry and a
        // W0 in the result means no later answer touched that flight.
        s.eff_board = {};
        auto w0 = asked_window();
        w0.result.value = std::vector<EffReadyFlight>{entry(1, "W0"), entry(2, "W0")};
        apply_message(s, UiMessage{std::move(w0)});
        std::map<std::string, UiMessage> answers;
        // All requests are made before any answer lands, so the asking order comes from this loop
        // alone and the landing order from the one after it.
        for (const auto& name : c.asked) {
            if (name[0] == 'W') {
                auto m = asked_window();
                m.result.value = std::vector<EffReadyFlight>{entry(1, name), entry(2, name)};
                answers.emplace(name, UiMessage{std::move(m)});
            } else {
                auto m = asked_flight(1);
                m.result.value = std::vector<EffReadyFlight>{};
                // A trailing dash leaves the list empty, which is how the hub says the flight has
                // no entry any more.
                if (name.back() != '-') m.result.value->push_back(entry(1, name));
                answers.emplace(name, UiMessage{std::move(m)});
            }
        }
        for (const auto& name : c.landed) apply_message(s, std::move(answers.at(name)));
        ASSERT_EQ(s.eff_board.ready.state, SlotState::Loaded);
        EXPECT_EQ(tag_of(1), c.flight1);
        EXPECT_EQ(tag_of(2), c.flight2);
    }
}

// Alerts come from the change between two loads: a flight that was not stale and now is gets
// marked unseen. The bell also needs the departure to be near, which 5 h is and 7 h is not.
TEST_F(Eff, AStalePackageNearDepartureMarksAndRingsFartherOnlyMarks) {
    readiness({ready_entry(1, false), ready_entry(2, false)});  // the first load after a list is silent
    EXPECT_TRUE(s.marks.unseen.empty());
    EXPECT_FALSE(s.marks.bell_pending);

    readiness({ready_entry(1, false), ready_entry(2, true)});  // 7 h before departure
    EXPECT_EQ(s.marks.unseen.count(FlightKey{flight_uuid(2)}), 1u);
    EXPECT_FALSE(s.marks.bell_pending);

    // Flight 2 was already stale in the previous load, so flight 1 is the only change here and the
    // one that rings.
    readiness({ready_entry(1, true), ready_entry(2, true)});  // 5 h before departure
    EXPECT_EQ(s.marks.unseen.count(FlightKey{flight_uuid(1)}), 1u);
    EXPECT_TRUE(s.marks.bell_pending);
    EXPECT_EQ(s.flight_list.flights[s.board_rows[s.selected_row]].halvo_id, 1);  // the selection stayed
}

// Four calls, one job. Flight 3 has no hub id, flight 7 is not in the list, and flight 2 has just
// lost its STD, so each of these returns without asking the hub.
TEST_F(Eff, OneFlightReloadNeedsAHubFlightWithAnStd) {
    load_eff_ready_flight(s, FlightTarget{flight_uuid(1)});
    load_eff_ready_flight(s, FlightTarget{std::string("3")});
    load_eff_ready_flight(s, FlightTarget{flight_uuid(7)});
    s.flight_list.flights[1].std.reset();
    load_eff_ready_flight(s, FlightTarget{flight_uuid(2)});
    EXPECT_EQ(fx.job_names(), Names{"tui-eff-ready-one"});
}

TEST_F(Eff, EffEventsReloadTheWindowAndTheTabShowingTheirFlight) {
    struct Case {
        DetailTab tab;
        FlightTarget shown;
        std::vector<Uuid> named;
        Names jobs;
    };
    // The window reloads in each case. The tab reloads only when it is the EFF tab and its flight
    // is among those named, in whatever position; a flight shown by its halvo number matches no
    // hub id.
    const Case cases[] = {
        {DetailTab::Eff, FlightTarget{flight_uuid(1)}, {flight_uuid(2), flight_uuid(1)}, {"tui-eff-ready", "tui-eff-tab"}},
        {DetailTab::Ofp, FlightTarget{flight_uuid(1)}, {flight_uuid(1)}, {"tui-eff-ready"}},
        {DetailTab::Eff, FlightTarget{flight_uuid(1)}, {flight_uuid(2)}, {"tui-eff-ready"}},
        {DetailTab::Eff, FlightTarget{std::string("3")}, {flight_uuid(1)}, {"tui-eff-ready"}},
    };
    for (const auto& c : cases) {
        fx.jobs.clear();
        // The window job of the previous case never landed; with its flag still set, the next
        // reload would be skipped.
        s.eff_board.ready_loading = false;
        s.tab = c.tab;
        s.detail_flight = c.shown;
        refresh_eff_after_events(s, c.named);
        EXPECT_EQ(fx.job_names(), c.jobs);
    }
}

TEST_F(Eff, OverrideCheckOpensThePromptOnlyForR7AndR10) {
    struct Case {
        std::vector<RuleResult> rules;
        bool handled;
        const char* status;
        std::vector<std::string> prompt_rules;
    };
    // Handled means the press of P is used up, by opening the prompt or by saying why nothing can
    // be built. One failing rule outside R7 and R10 is enough to refuse, and the message lists
    // only such rules, so R10 is not named in the third case. In the last one R3 does not block
    // and R7 only warns, so P is left to its usual course.
    const Case cases[] = {
        {{rule("R1", "pass"), rule("R7", "fail")}, true, nullptr, {"R7"}},
        {{rule("R3", "fail"), rule("R7", "fail")}, true, "Not built: R3 fails, and only R7 and R10 can be overridden",
         {}},
        {{rule("R3", "fail"), rule("R5", "fail"), rule("R10", "fail")}, true,
         "Not built: R3, R5 fail, and only R7 and R10 can be overridden", {}},
        {{rule("R3", "fail", false), rule("R7", "warn")}, false, nullptr, {}},
    };
    for (const auto& c : cases) {
        s.eff.override_prompt.reset();
        s.status_line.reset();
        tab_loaded(c.rules);
        EXPECT_EQ(open_override_prompt(s), c.handled);
        // The status line must stay unset when the prompt opens, so it is compared as an optional
        // rather than as text.
        EXPECT_EQ(s.status_line, c.status ? std::optional<std::string>(c.status) : std::nullopt);
        EXPECT_EQ(s.eff.override_prompt.has_value(), !c.prompt_rules.empty());
        if (s.eff.override_prompt) {
            EXPECT_EQ(s.eff.override_prompt->rules, c.prompt_rules);
            EXPECT_EQ(s.eff.override_prompt->briefing_choice, 1);  // ZZ1 has a halvo number
        }
    }
    s.eff.slot.state = SlotState::Loading;
    EXPECT_FALSE(open_override_prompt(s));
}

TEST_F(Eff, TwoPressesOfPWithTheBriefingChoiceBetween) {
    const std::string label = "flight " + flight_uuid(1).to_string();
    // Off the EFF tab: no briefing choice, and D is a download that cancels.
    press(letter('p'));
    EXPECT_EQ(s.status_line, "Build EFF package for " + label + "? Press P again");
    press(letter('d'));
    EXPECT_FALSE(s.eff_board.pending_build);
    EXPECT_EQ(fx.job_names(), Names{"tui-eff"});
    EXPECT_EQ(s.status_line, "Downloading EFF package for " + label + "…");

    // On the EFF tab: P, D, P builds without the briefing PDF.
    fx.jobs.clear();
    s.tab = DetailTab::Eff;
    press(letter('p'));
    EXPECT_EQ(s.status_line, "Build EFF package for " + label + "? Briefing PDF: included · [D] leave out · [P] build");
    // While a build is pending on the EFF tab, D switches the briefing choice and keeps the build
    // pending; it starts no download.
    press(letter('d'));
    EXPECT_EQ(s.status_line, "Build EFF package for " + label + "? Briefing PDF: left out · [D] include · [P] build");
    press(letter('p'));
    EXPECT_TRUE(s.eff_board.package_building);
    EXPECT_EQ(s.status_line, "Building EFF package for " + label + " without the briefing PDF… (up to 2 min)");
    EXPECT_EQ(fx.job_names(), Names{"tui-eff-generate"});
    // The build job is queued but its result has not landed, so package_building still stands and
    // a further P only reports it.
    press(letter('p'));
    EXPECT_EQ(s.status_line, "A package is already being built");

    // P, an arrow, P asks again.
    s.eff_board.package_building = false;
    fx.jobs.clear();
    press(letter('p'));
    // A key that is neither P nor D drops the pending build, so the next P counts as a first press
    // and no job starts.
    press(Key{KeyCode::right});
    EXPECT_FALSE(s.eff_board.pending_build);
    press(letter('p'));
    EXPECT_TRUE(s.eff_board.pending_build);
    EXPECT_TRUE(fx.jobs.empty());
}

TEST_F(Eff, OverridePromptNeedsAReasonAndBuildsWithIt) {
    tab_loaded({rule("R7", "fail")});
    s.profile_name = "ops";
    press(letter('p'));
    ASSERT_TRUE(s.eff.override_prompt);
    // Tab switches the briefing choice from 1 to 0, which is why the build at the end goes out
    // without the PDF.
    press(Key{KeyCode::tab});
    EXPECT_EQ(s.eff.override_prompt->briefing_choice, 0);
    // Spaces alone do not count as a reason: Enter leaves the prompt open and the status line
    // names the rule.
    for (char c : std::string("   ")) press(letter(c));
    press(Key{KeyCode::enter});
    ASSERT_TRUE(s.eff.override_prompt);
    EXPECT_EQ(s.status_line, "A reason is needed to override R7");
    // The three spaces are still in the text, so the limit of 500 is reached after 497 of these
    // characters and the rest are ignored.
    for (int i = 0; i < 600; ++i) apply_action(s, Action{K::OverrideInput, U'x'});
    EXPECT_EQ(s.eff.override_prompt->text.size(), 500u);
    s.eff.override_prompt->text = "  crew briefed by phone ";
    press(Key{KeyCode::enter});
    EXPECT_FALSE(s.eff.override_prompt);
    EXPECT_TRUE(s.eff_board.package_building);
    EXPECT_EQ(s.status_line, "Building EFF package for flight " + flight_uuid(1).to_string() +
                                 " with an override of R7, without the briefing PDF… (up to 2 min)");
    EXPECT_EQ(fx.job_names(), Names{"tui-eff-generate"});
}

TEST_F(Eff, PackagePopupsAndTheLoadsAfterABuild) {
    readiness({ready_entry(1, false)});
    const FlightTarget target{flight_uuid(1)};
    const std::string label = "flight " + flight_uuid(1).to_string();

    ReadinessReport report;
    // Chosen to show filter and order in the popup: R1 passes and R3 does not block, so neither is
    // listed; the others come as fail, overridden, warn and not by rule number. Only R5 gets a
    // detail, so only its line has a colon and text.
    report.rules = {rule("R1", "pass"), rule("R2", "warn"), rule("R3", "fail", false), rule("R4", "overridden"),
                    rule("R5", "fail")};
    report.rules[4].detail = "no loadsheet";
    PackageBuilt refused{target, {}};
    refused.result.value = PackageBuildResult{report};
    s.eff_board.package_building = true;
    s.tab = DetailTab::Eff;
    s.eff.slot.state = SlotState::Loaded;
    apply_message(s, UiMessage{std::move(refused)});
    EXPECT_FALSE(s.eff_board.package_building);
    ASSERT_TRUE(s.popup);
    EXPECT_EQ(s.popup->title, "EFF package not built · " + label);
    EXPECT_EQ(s.popup->kind, Popup::Kind::Error);
    EXPECT_EQ(s.popup->text,
              "The flight is not ready; nothing was built.\n\n"
              "R5   fail        Rule R5: no loadsheet\n"
              "R4   overridden  Rule R4\n"
              "R2   warn        Rule R2\n");
    // Flight 1 is selected and the EFF tab is showing it, so the refusal reloads both its board
    // entry and the tab.
    EXPECT_EQ(fx.job_names(), (Names{"tui-eff-ready-one", "tui-eff-tab"}));

    PackageBuilt failed{target, {}};
    try {
        // with_context puts the outer text around the inner failure; the popup shows both,
        // outermost first, joined by a colon.
        with_context("package 3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91 was built",
                     [] { throw Failure(FailureKind::Other, "reading the EFF package"); });
    } catch (...) {
        failed.result.error = std::current_exception();
    }
    select(2);  // a result for a flight no longer selected reloads no tab
    fx.jobs.clear();
    apply_message(s, UiMessage{std::move(failed)});
    EXPECT_EQ(s.popup->title, "EFF package · " + label);
    EXPECT_EQ(s.popup->text, "package 3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91 was built: reading the EFF package");
    // The board entry is reloaded even after an error, since the package may have been built
    // before the failure, as the message here says.
    EXPECT_EQ(fx.job_names(), Names{"tui-eff-ready-one"});

    PackageDownloaded none;
    none.result.value = "No EFF package yet: [P] builds one";
    s.status_line = "Downloading…";
    // A download's text lands as an Info popup and takes the progress line off the status bar,
    // also when there was nothing to save.
    apply_message(s, UiMessage{std::move(none)});
    EXPECT_FALSE(s.status_line);
    EXPECT_EQ(s.popup->title, "EFF");
    EXPECT_EQ(s.popup->kind, Popup::Kind::Info);
    EXPECT_EQ(s.popup->text, "No EFF package yet: [P] builds one");
}

// Sizes round up to whole kilobytes: 2048 bytes are 2 KB, one byte more makes 3, and a single byte
// still shows as 1. The state is named only when it is not active. Its escape byte turns into a
// space, so a state sent by the hub cannot pass a control sequence such as clear-screen to the
// terminal.
TEST(EffSavedText, SizeInWholeKilobytesAndAStateOtherThanActive) {
    EXPECT_EQ(saved_package_text(1, "./a.eff", "active"), "Saved 1 KB to ./a.eff");
    EXPECT_EQ(saved_package_text(2048, "./a.eff", "active"), "Saved 2 KB to ./a.eff");
    EXPECT_EQ(saved_package_text(2049, "./a.eff", "superseded"), "Saved 3 KB to ./a.eff (package superseded)");
    EXPECT_EQ(saved_package_text(1, "./a.eff", "bad\x1b[2J"), "Saved 1 KB to ./a.eff (package bad [2J)");
}

}  // namespace
}  // namespace kelvra
