// The NTM tab: its loads against the stand-in hub (what each source asks, the codes prompt, and
// the move to the airport view on a hub without the flight's NOTAMs by phase), the header of each
// source, both forms of the flight's NOTAMs, and the body cache.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include "client/hub_client.hpp"
#include "support/hub_runner.hpp"
#include "tui/actions.hpp"
#include "tui/detail_fixture.hpp"
#include "tui/messages.hpp"
#include "tui/tabs/ntm.hpp"

namespace kelvra {
namespace {

using test::at;
using test::line_text;
using test::sample_fixture_text;
using test::Tabs;
using test::texts_of;
using Texts = test::Texts;
using Names = std::vector<std::string>;
using K = ActionKind;

// The queries expected below rest on this fixture: EDDF to LOWW through EDGG, EDMM and LOVV at
// cruise level 360.
OperationalFlightPlan plan_4711() {
    std::ifstream in(std::string(KELVRA_SOURCE_DIR) + "/tests/hub/fixtures/flights/4711-ofp.json");
    std::stringstream text;
    text << in.rdbuf();
    return jio::read_record<OperationalFlightPlan>(text.str());
}

// Joins a real HubClient to the test hub, with fake effects that hold each job until run() is
// called. A test can therefore look at the queued job and the loading slot before the request goes
// out.
class NtmLoads : public ::testing::Test {
protected:
    // The loads need a selected flight, so one is given the fixture's id and the board rows are
    // built from it. The plan is only read here; the app state does not have it until with_plan().
    void SetUp() override {
        s.effects = &fx;
        s.client = std::make_shared<const HubClient>(HubClient::new_tenant(hub.url(), hub.tenant_key()));
        s.horizon = Horizon::All;
        auto f = test::flight(4711, "2026-06-15T06:30:00Z");
        f.id = *Uuid::parse(test::kFlight4711);
        test::load_flights(s, {f});
        rebuild_board_rows(s, fx.utc, std::nullopt);
        s.tab = DetailTab::Ntm;
        plan = plan_4711();
    }
    // Puts a copy of the plan in the slot, so a later change to the member needs another call to
    // be seen.
    void with_plan() {
        s.ofp.slot.state = SlotState::Loaded;
        s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan);
    }
    // Runs the started jobs, applies what they sent, and gives the queries of GET /v1/notams.
    Names run() {
        // The request log is cleared first so that the result covers this run alone. Applying a
        // message may queue a new job, which then waits for the next call. Requests to other paths
        // are not returned, so an empty result does not mean that the hub was not asked.
        hub->requests().clear();
        fx.run_jobs();
        for (auto& m : s.ui_receiver.drain()) apply_message(s, std::move(m));
        Names queries;
        for (const auto& r : hub->requests().matching("GET", "/v1/notams")) queries.push_back(r.query);
        return queries;
    }
    // Members are destroyed in reverse order, so fx outlives s, which holds a pointer to it, and
    // the hub outlives them both.
    test::RunningHub hub;
    test::FakeEffects fx;
    AppState s;
    OperationalFlightPlan plan;
};

TEST_F(NtmLoads, EachSourceAsksForItsPlaces) {
    // The source is the number behind NotamSource: 1 asks for airports and 2 for FIRs. Codes stand
    // for what the prompt would have set, and update asks past the hub's stored answer.
    struct Case {
        const char* name;
        std::uint8_t source;
        std::function<void(OperationalFlightPlan&)> change;
        std::optional<Names> codes;
        bool update;
        const char* job;
        const char* query;
    };
    // The comma between codes travels as %2C, and an update adds max_age=0. The upper level is the
    // plan's cruise level, 360, but 999 when the plan has none or the codes were typed. Typed
    // codes replace the plan's places, so the last case works without a departure.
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
    const OperationalFlightPlan original = plan;
    for (const auto& c : cases) {
        // Each case starts from the untouched plan, or a destination removed in one would be
        // missing in the next.
        plan = original;
        if (c.change) c.change(plan);
        with_plan();
        s.ntm.source = static_cast<NotamSource>(c.source);
        s.ntm.codes = c.codes;
        fx.jobs.clear();
        load_notams(s, c.update);
        EXPECT_EQ(fx.job_names(), Names{c.job}) << c.name;
        // The slot is loading as soon as the job is queued, and loaded only once run() has applied
        // the answer.
        EXPECT_TRUE(s.ntm.area.loading()) << c.name;
        EXPECT_EQ(run(), Names{c.query}) << c.name;
        EXPECT_EQ(s.ntm.area.state, SlotState::Loaded) << c.name;
    }
}

// A load that lacks what it needs queues no job and fails the slot at once with the reason as its
// error.
TEST_F(NtmLoads, WithoutWhatToAskTheSlotSaysWhy) {
    struct Case {
        std::uint8_t source;
        bool plan_loaded;
        bool selected;
        const char* text;
    };
    // The unselected cases come last because the board rows, once cleared, are not rebuilt. The
    // third case also has a plan without FIRs, so it shows that a missing selection is reported
    // ahead of missing FIRs.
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
        const auto generation = s.ntm.area.generation;
        load_notams(s, false);
        EXPECT_TRUE(fx.jobs.empty()) << c.text;
        EXPECT_EQ(s.ntm.area.state, SlotState::Failed) << c.text;
        EXPECT_EQ(s.ntm.area.error, c.text);
        // The generation has to grow on a refusal as well, as the slot's content has changed.
        EXPECT_GT(s.ntm.area.generation, generation);
    }
    // With no selection source 0 sets the flight slot's error too, while the loop saw the area
    // slot's generation grow for it.
    EXPECT_EQ(s.ntm.flight.error, "No flight selected");
    with_plan();
    // A refused load waits for no flight.
    EXPECT_EQ(s.ntm.area.awaited, std::nullopt);
}

TEST_F(NtmLoads, FlightSourceFallsBackToAirportsOnAnOldHub) {
    test_hub::Override old;
    old.status = 404;
    old.body = "";
    // The override is for the path pattern, so it covers the route for whichever flight id is
    // asked.
    hub->set_override("GET", "/v1/flights/{id}/notams/by-phase", old);
    with_plan();
    apply_action(s, Action{K::UpdateNotams});  // the flight source first
    EXPECT_EQ(fx.job_names(), Names{"tui-notams-flight"});
    // The flight request is answered with 404, and applying that answer moves the source to
    // airports and queues their load. Nothing has gone to /v1/notams yet; the second run sends
    // that request.
    EXPECT_EQ(run(), Names{});
    EXPECT_TRUE(s.ntm.flight_unavailable);
    EXPECT_EQ(s.ntm.source, NotamSource::Airport);
    EXPECT_EQ(s.ntm.flight.state, SlotState::Empty);
    EXPECT_EQ(fx.job_names(), Names{"tui-notams-airport"});
    EXPECT_EQ(run(), Names{"airports=EDDF%2CLOWW"});

    // From FIR the source cycles back to airports now, and the flight source is skipped.
    s.ntm.source = NotamSource::Fir;
    apply_action(s, Action{K::CycleNotamSource});
    EXPECT_EQ(s.ntm.source, NotamSource::Airport);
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
    EXPECT_EQ(s.ntm.codes_prompt, "");
    // The lower-case repeat is dropped after upper-casing, so three typed words give two codes.
    for (char32_t c : std::u32string(U"LSZH, EDDF lszh")) apply_action(s, Action{K::CodesInput, c});
    // A side picks between the flight's own airports. Submitting typed codes has to put it back to
    // All.
    s.ntm.airport_side = AirportSide::Arr;
    apply_action(s, Action{K::CodesSubmit});
    EXPECT_FALSE(s.ntm.codes_prompt);
    EXPECT_EQ(s.ntm.codes, (Names{"LSZH", "EDDF"}));
    EXPECT_EQ(s.ntm.airport_side, AirportSide::All);
    EXPECT_EQ(run(), Names{"airports=LSZH%2CEDDF"});

    apply_action(s, Action{K::OpenCodesPrompt});
    // Reopening offers the codes in force, joined by commas, for editing.
    EXPECT_EQ(s.ntm.codes_prompt, "LSZH,EDDF");
    // Separators alone give an empty list, which clears the codes. The next query is for the
    // flight's own airports again, not for none.
    s.ntm.codes_prompt = " , ,";
    apply_action(s, Action{K::CodesSubmit});
    EXPECT_FALSE(s.ntm.codes);
    EXPECT_EQ(run(), Names{"airports=EDDF%2CLOWW"});

    // The prompt holds at most 100 bytes: B makes it 100, and C is ignored.
    s.ntm.codes_prompt = std::string(99, 'A');
    apply_action(s, Action{K::CodesInput, U'B'});
    apply_action(s, Action{K::CodesInput, U'C'});
    ASSERT_TRUE(s.ntm.codes_prompt);
    EXPECT_EQ(s.ntm.codes_prompt->size(), 100u);
    EXPECT_EQ(s.ntm.codes_prompt->back(), 'B');
}

// The fetch time stays unset, so the age in seconds is what the header goes by.
NotamLocation place(const char* code, std::int64_t age, bool refreshed, bool stale = false) {
    NotamLocation l;
    l.code = code;
    l.age_seconds = age;
    l.refreshed = refreshed;
    l.stale = stale;
    return l;
}

TEST_F(Tabs, LiveHeaderLabelsCodesAndDataAges) {
    s.ntm.source = NotamSource::Airport;
    auto label = [&] { return line_text(notam_header_lines(s, fx.utc).at(0)); };
    EXPECT_EQ(label(), "Kind: ● Live airports  All (DEP+ARR)  [f] DEP/ARR");
    load_plan();
    ASSERT_TRUE(s.ofp.slot.value);
    auto plan = *s.ofp.slot.value;
    // The plan in the slot is shared and constant, so the new destination goes into a copy that
    // then replaces it.
    plan.destination = "KJFK";
    s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan);
    s.ntm.relevant_only = s.ntm.flight_unavailable = true;
    EXPECT_EQ(label(),
              "Kind: ● Live airports  All (EDDF+KJFK)  [f] DEP/ARR   high impact only   (Flight mode needs hub 3.53+)");
    s.ntm.airport_side = AirportSide::Dep;
    EXPECT_EQ(label(), "Kind: ● Live airports  DEP: EDDF   [f] ARR/All   high impact only");
    s.ntm.airport_side = AirportSide::Arr;
    s.ntm.relevant_only = false;
    EXPECT_EQ(label(), "Kind: ● Live airports  ARR: KJFK   [f] All/DEP");
    // Typed codes take the place of the side in the label, although the side is still set to
    // arrivals.
    s.ntm.codes = Texts{"LSZH"};
    EXPECT_EQ(label(), "Kind: ● Live airports  LSZH   [n] → FIR");
    s.ntm.source = NotamSource::Fir;
    s.ntm.codes = Texts{"LSAS", "EDGG"};
    EXPECT_EQ(label(), "Kind: ● Live FIRs  LSAS,EDGG   [n] → Flight");
    s.ntm.codes.reset();
    EXPECT_EQ(label(), "Kind: ● Live FIRs  the route's   [n] → Flight");

    EXPECT_EQ(line_text(notam_header_lines(s, fx.utc).at(1)), "Live NOTAMs, not the flight's briefing   [c] other codes");
    s.ntm.codes_prompt = "LSZH,";
    EXPECT_EQ(line_text(notam_header_lines(s, fx.utc).at(1)),
              "Codes: LSZH,█   Enter search · empty = the flight's · Esc cancel");
    s.ntm.codes_prompt = "";
    EXPECT_EQ(line_text(notam_header_lines(s, fx.utc).at(1)), "Codes: █   Enter search · empty = the flight's · Esc cancel");
    // Without an answer there are four header lines. An answer adds the data line at index 2, and
    // the count becomes five.
    EXPECT_EQ(notam_header_lines(s, fx.utc).size(), 4u);  // no answer, no data line

    const Palette& p = current_palette();
    struct Case {
        NotamLocation location;
        const char* text;
        Color colour;
    };
    // Under 60 seconds a refreshed place is "just fetched"; at 60 it is 1 min old. Past 900
    // seconds the colour turns to the warning one, though 901 still reads as 15 min because the
    // minutes are rounded down. A failed refresh is critical even at 5 seconds. LSZH is neither
    // end of the flight, so it has no DEP or ARR.
    const Case ages[] = {
        {place("EDDF", 59, true), "DEP EDDF just fetched", p.ok},
        {place("EDDF", 60, true), "DEP EDDF 1 min old", p.dim},
        {place("LSZH", 900, false), "LSZH 15 min old", p.dim},
        {place("LSZH", 901, false), "LSZH 15 min old", p.warn},
        {place("KJFK", 5, true, true), "ARR KJFK STALE 5 s (refresh failed)", p.critical},
    };
    for (const auto& c : ages) {
        Notams answer;
        answer.served_from = "store";
        answer.locations = {c.location};
        area(answer);
        const Line data = notam_header_lines(s, fx.utc).at(2);
        EXPECT_EQ(line_text(data), std::string("Data: ") + c.text + "   [u] update");
        ASSERT_GE(data.size(), 3u);
        EXPECT_EQ(data[2].style.fg, c.colour) << c.text;
    }
    Notams two;
    two.served_from = "store";
    two.locations = {place("EDDF", 30, true), place("LSZH", 1000, false)};
    // The fetch at 05:40Z gives 20 minutes by the fixture's clock, where the 1000 seconds alone
    // would have given 16.
    two.locations[1].fetched_at = at("2026-06-15T05:40:00Z");  // the fetch time wins over the age
    area(two);
    EXPECT_EQ(line_text(notam_header_lines(s, fx.utc).at(2)),
              "Data: DEP EDDF just fetched  ·  LSZH 20 min old   [u] update");
    // The comparison is exact: "Store" is not "store" and counts as a live answer, and a missing
    // value means the age is unknown. Neither offers the update key.
    for (auto [served, text] : {std::pair<std::optional<std::string>, const char*>{"Store", "live from the source"},
                                {std::nullopt, "age unknown (hub before 3.49)"}}) {
        two.served_from = served;
        area(two);
        EXPECT_EQ(line_text(notam_header_lines(s, fx.utc).at(2)), std::string("Data: ") + text);
    }
    EXPECT_EQ(notam_header_lines(s, fx.utc).size(), 5u);
}

TEST_F(Tabs, FlightHeaderPlanLineAndBriefingRules) {
    s.tab = DetailTab::Ntm;
    // Loading with no answer yet still draws the full header, so the table does not jump when the
    // NOTAMs arrive.
    s.ntm.flight.state = SlotState::Loading;
    EXPECT_EQ(texts_of(notam_header_lines(s, fx.utc)),
              (Texts{"Kind: ● Flight   [n] → Live airports   current plan  [b] briefing   all  [f] relevant only",
                     "No plan NOTAMs yet", "REL   SEV   NUMBER      CATEGORY        Q      PART    VALID (FROM → TO)",
                     line_text(rule_line())}));
    FlightNotams answer;
    answer.source = "ead";
    answer.revision = NotamRevision{"4711", "7", std::nullopt, true};
    // The end of the briefing's validity is missing and shows as "?".
    answer.briefing = NotamBriefingRules{std::nullopt, at("2026-06-14T04:00:00Z"), std::nullopt};
    flight_answer(answer);
    // Both hints name the state the key leads to, so switching both on swaps their words: [b] now
    // offers the current plan and [f] all.
    s.ntm.briefed_plan = s.ntm.flight_filter = true;
    const Texts t = texts_of(notam_header_lines(s, fx.utc));
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], "Kind: ● Flight   [n] → Live airports   briefing  [b] current plan   relevant only  [f] all");
    EXPECT_EQ(t[1], "Plan 4711 as of 7, the briefing: its NOTAMs, fixed when HALVO calculated it");
    EXPECT_EQ(t[2].rfind("Briefing rules: valid 14 04:00Z → ? (STD −2 h to", 0), 0u) << t[2];
    // Without a revision the sentence depends on the form chosen: the briefing form explains why
    // there is none, the plan form just says there is nothing yet. As soon as the answer has a
    // section, its source is named instead.
    answer.revision.reset();
    flight_answer(answer);
    EXPECT_EQ(texts_of(notam_header_lines(s, fx.utc)).at(1),
              "No briefing yet: the flight was not released before departure");
    s.ntm.briefed_plan = false;
    EXPECT_EQ(texts_of(notam_header_lines(s, fx.utc)).at(1), "No plan NOTAMs yet");
    answer.sections.resize(1);
    flight_answer(answer);
    EXPECT_EQ(texts_of(notam_header_lines(s, fx.utc)).at(1), "The flight's briefing (ead)");
}

TEST_F(Tabs, NtmTabOfFlight4711InBothFormsAndLive) {
    s.tab = DetailTab::Ntm;
    load_plan();
    // The section ages follow the clock, so the golden files belong to this time.
    fx.utc = at("2026-06-15T06:10:00Z");
    auto answer = jio::read_record<FlightNotams>(sample_fixture_text("flights/4711-notams-by-phase.json"));
    // The same answer is shown first without briefing rules and then with them, together with two
    // excluded NOTAMs, one of which has no Q-code. The relevant-only filter set in between stays
    // on for the briefing form.
    answer.briefing.reset();
    flight_answer(answer);
    golden("detail-ntm-plan-4711.txt", panel(110, 44));
    s.ntm.flight_filter = true;
    golden("detail-ntm-plan-relevant-4711.txt", panel(110, 44));

    answer.briefing = NotamBriefingRules{std::nullopt, at("2026-06-15T04:30:00Z"), at("2026-06-15T11:00:00Z")};
    answer.excluded = {ExcludedNotam{"en_route", "EDGG", std::nullopt, "QKKKK", "checklist"},
                       ExcludedNotam{"departure", "EDDF", std::nullopt, std::nullopt, "outside_time_window"}};
    flight_answer(answer);
    golden("detail-ntm-briefing-4711.txt", panel(110, 44));

    s.ntm.source = NotamSource::Airport;
    area(jio::read_record<Notams>(sample_fixture_text("notams/airports-EDDF-LOWW.json")));
    golden("detail-ntm-airports-4711.txt", panel(110, 30));
}

// No validity is set, so these NOTAMs have no start and end in PERM. The number includes the
// location, which lets a row be recognised by its text.
Notam live_notam(const char* location, std::optional<std::string> q_code, std::optional<std::string> schedule = {}) {
    Notam n;
    n.number = std::string("A1/26 ") + location;
    n.location = location;
    n.q_code = std::move(q_code);
    n.schedule = std::move(schedule);
    n.text = "RWY CLSD";
    return n;
}

TEST_F(Tabs, LiveViewFiltersAndItsRows) {
    s.ntm.source = NotamSource::Airport;
    Notams answer;
    // The double space in the schedule is there to be reduced to one in the "Active:" line.
    answer.notams = {live_notam("EDDF", std::nullopt, "DAILY  0600-0800"), live_notam("LOWW", "QFAXX")};
    area(answer);
    // No plan: no place matches a side, and no time is known.
    s.ntm.airport_side = AirportSide::Dep;
    EXPECT_EQ(texts_of(notam_tab_lines(s, fx.utc)), Texts{"No active NOTAMs"});
    s.ntm.airport_side = AirportSide::All;
    auto lines = texts_of(notam_tab_lines(s, fx.utc));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "      A1/26 EDDF  EDDF  —      ?     → PERM  FL000–999");
    EXPECT_EQ(lines[1], "  Active: DAILY 0600-0800");
    EXPECT_EQ(lines[2], "  RWY CLSD ");
    s.ntm.relevant_only = true;  // neither Q-code is high-impact; a missing one never is
    EXPECT_EQ(texts_of(notam_tab_lines(s, fx.utc)), Texts{"No active NOTAMs"});

    s.ntm.relevant_only = false;
    load_plan();
    // The plan makes LOWW the destination, so the arrival side now matches one NOTAM, and its
    // status can be worked out.
    s.ntm.airport_side = AirportSide::Arr;
    lines = texts_of(notam_tab_lines(s, fx.utc));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "      A1/26 LOWW  LOWW  QFAXX  ACT   → PERM  FL000–999");
    s.ntm.airport_side = AirportSide::All;
    const auto rows = notam_tab_lines(s, fx.utc);
    ASSERT_GE(rows.size(), 4u);
    ASSERT_GE(rows[3].size(), 5u);
    EXPECT_EQ(line_text(rows[0]).substr(0, 22), "      A1/26 LOWW  LOWW");  // the destination first
    EXPECT_EQ(rows[3][4].text, "ACT* ");
    EXPECT_EQ(rows[3][4].style.fg, current_palette().warn);
}

TEST_F(Tabs, NtmBodyIsBuiltOnlyWhenItsInputsChange) {
    s.ntm.source = NotamSource::Airport;
    area(Notams{});
    // What is compared is the identity of the built body, not its text: equal means that the
    // cached one was handed out again. An empty answer would read the same under both filter
    // settings.
    const auto first = notam_body(s, fx.utc);
    EXPECT_EQ(notam_body(s, fx.utc), first);  // two frames, one build
    s.ntm.relevant_only = true;
    const auto second = notam_body(s, fx.utc);
    s.ntm.relevant_only = false;
    const auto third = notam_body(s, fx.utc);
    EXPECT_NE(second, first);
    EXPECT_NE(third, second);  // one entry only: back to the first inputs builds again
    EXPECT_EQ(s.ntm.view_cache.in_use, 0);

    s.ntm.source = NotamSource::Flight;
    flight_answer(FlightNotams{});
    const auto flight = notam_body(s, fx.utc);
    // The clock is an input for the flight source, so the same second reuses the body and the next
    // one builds it anew.
    EXPECT_EQ(notam_body(s, fx.utc.plus_seconds(0)), flight);
    EXPECT_NE(notam_body(s, fx.utc.plus_seconds(1)), flight);  // the section ages follow the clock

    s.ntm.flight.state = SlotState::Loading;
    // Taken before the call, to show that the "Fetching" text is handed out without replacing the
    // last body in the cache.
    const auto cached = s.ntm.view_cache.lines;
    const auto fetching = notam_body(s, fx.utc);
    ASSERT_TRUE(fetching);
    EXPECT_EQ(texts_of(fetching->lines).at(0).rfind("Fetching the flight's NOTAMs…", 0), 0u);
    EXPECT_EQ(s.ntm.view_cache.lines, cached);  // a slot without an answer leaves the cache alone
}

}  // namespace
}  // namespace kelvra
