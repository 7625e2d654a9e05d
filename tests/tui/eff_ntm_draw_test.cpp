// The EFF and NTM tabs as text: the EFF tab's states and hints, the NTM header of each
// source, both forms of the flight's NOTAMs, the body cache, and the EFF marks of list and card.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "tui/tabs/eff.hpp"
#include "tui/tabs/ntm.hpp"
#include "json-io/record.hpp"
#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"
#include "models/flight/ofp.hpp"
#include "models/ops/eff_readiness.hpp"
#include "support/golden_file.hpp"
#include "support/sample_flight.hpp"
#include "tui-kit/theme.hpp"
#include "tui/board_fixture.hpp"
#include "tui/board_rows.hpp"
#include "tui/readiness_rule.hpp"
#include "tui/draw_fixture.hpp"
#include "tui/eff/eff_messages.hpp"
#include "tui/exception_fixture.hpp"
#include "tui/fake_effects.hpp"
#include "tui/ui/detail_lines.hpp"
#include "tui/ui/draw.hpp"

namespace kelvra {
namespace {

using test::at;
using test::rule;
using Texts = std::vector<std::string>;

// A name that cannot be opened is not reported here: the stream stays empty and the caller gets an
// empty string, so a mistyped fixture shows up only where the text is parsed.
std::string read_fixture(const std::string& name) {
    std::ifstream in(std::string(KELVRA_SOURCE_DIR) + "/tests/hub/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Joins the span texts and drops the styles. Tests compare wording through this and look at a
// span's colour separately, so a mere colour change leaves the text expectations intact.
std::string text_of(const Line& line) {
    std::string out;
    for (const auto& span : line) out += span.text;
    return out;
}

Texts texts_of(const std::vector<Line>& lines) {
    Texts out;
    for (const auto& l : lines) out.push_back(text_of(l));
    return out;
}

// The span holding `piece`, for its style.
const Span* span_with(const Line& line, std::string_view piece) {
    // The first match wins. The returned pointer leads into `line`, so a caller has to keep the
    // lines in a local variable for as long as it uses the span; a temporary would leave it
    // dangling.
    for (const auto& span : line)
        if (span.text.find(piece) != std::string::npos) return &span;
    return nullptr;
}

// Builds the state the tabs read without running the event loop: one flight, selected, with a
// fixed clock. The helpers fill a single slot each, so a test chooses which answers have arrived
// and leaves the rest as they were.
class Tabs : public ::testing::Test {
protected:
    void SetUp() override {
        // The theme is shared by the whole process. Setting it here keeps the colour checks from
        // depending on a test that ran earlier.
        set_current_theme(Theme::dark);
        s.effects = &fx;
        fx.utc = at("2026-06-15T06:00:00Z");
        s.horizon = Horizon::All;
        auto f = test::flight(4711, "2026-06-15T06:30:00Z");
        // The id must be replaced before the flight is loaded. The readiness maps and the
        // exception entry further down are keyed by kFlight4711, and the selected row has to carry
        // the same id to be found in them.
        f.id = *Uuid::parse(test_support::kFlight4711);
        f.flight_number = "ZZ123";
        test::load_flights(s, {f});
        // Rows are derived from the loaded list, so this comes after load_flights. No loop runs
        // here that would rebuild them later.
        rebuild_board_rows(s, fx.utc, std::nullopt);
        s.detail_flight = FlightTarget{*f.id};
    }
    void load_plan() {
        s.ofp.slot.state = SlotState::Loaded;
        s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(
            jio::read_record<OperationalFlightPlan>(read_fixture("flights/4711-ofp.json")));
    }
    // Derives the verdict from the rules: the report is ready unless a blocking rule has failed.
    // R3 failing with blocking off therefore stays READY, while a blocking R3 turns it to NOT
    // READY. The loop has to run before the rules are moved into the report.
    void eff_data(std::vector<RuleResult> rules, std::optional<EffPackageSummary> latest) {
        auto data = std::make_shared<EffTabData>();
        data->report.ready = true;
        for (const auto& r : rules)
            if (r.blocking && r.status == "fail") data->report.ready = false;
        data->report.evaluated_at = at("2026-06-15T05:39:10Z");
        data->report.rules = std::move(rules);
        data->latest = std::move(latest);
        s.eff.slot.state = SlotState::Loaded;
        s.eff.slot.value = data;
    }
    void area(Notams answer) {
        s.ntm.area.state = SlotState::Loaded;
        s.ntm.area.value = std::make_shared<const Notams>(std::move(answer));
        // Each delivered answer raises the generation, so a body built for the previous answer can
        // be told from one that belongs to the new answer. Replacing the value alone would not
        // show that.
        ++s.ntm.area.generation;
    }
    void flight_answer(FlightNotams answer) {
        s.ntm.flight.state = SlotState::Loaded;
        s.ntm.flight.value = std::make_shared<const FlightNotams>(std::move(answer));
        ++s.ntm.flight.generation;
    }
    // Draws the whole detail panel, card included, into a buffer of w by h cells. Which tab
    // appears follows s.tab, so a test sets that first.
    std::string panel(std::uint16_t w, std::uint16_t h) {
        return test::render(w, h, [&](Buffer& b, const Rect& a) { draw_detail_panel(b, a, s); });
    }
    void golden(const std::string& name, const std::string& text) {
        test_support::expect_golden_file(std::string(KELVRA_SOURCE_DIR) + "/tests/tui/goldens/" + name, text);
    }
    test::FakeEffects fx;
    AppState s;
};

TEST_F(Tabs, EffTabOfFlight4711) {
    s.tab = DetailTab::Eff;
    // Fills the slot directly instead of through eff_data, because the report read from the
    // fixture brings its own verdict, which eff_data would compute anew.
    auto data = std::make_shared<EffTabData>();
    data->report = jio::read_record<ReadinessReport>(read_fixture("eff/4711-readiness.json"));
    data->latest = jio::read_record<EffPackageSummary>(read_fixture("eff/4711-latest.json"));
    s.eff.slot.state = SlotState::Loaded;
    s.eff.slot.value = data;
    golden("detail-eff-4711.txt", panel(100, 24));
}

TEST_F(Tabs, EffTabVerdictPackageAndHint) {
    EffPackageSummary package;
    package.package_state = "active";
    package.created_at = at("2026-06-15T05:40:12Z");
    package.source_briefing_pdf = false;
    // Each case gives the rules and the three texts that follow from them: the verdict in the
    // heading, the package state and the key hint in the last row.
    struct Case {
        std::vector<RuleResult> rules;
        const char* verdict;
        const char* state;
        const char* hint;
    };
    // First, a failing rule that does not block leaves READY. Second, R3 cannot be overridden, so
    // only reload is offered although R7 could be. Third, R10 and R7 can both be overridden, and
    // they are named in the order of the report, not by number. R14 at warn adds "stale" to the
    // state.
    const Case cases[] = {
        {{rule("R1", "pass"), rule("R3", "fail", false)}, "READY", "active",
         "[P] build the package (press twice)  [D] save the latest  [R] reload"},
        {{rule("R3", "fail"), rule("R7", "fail")}, "NOT READY: R3, R7", "active",
         "Cannot be built: R3; only R7 and R10 can be overridden  [R] reload"},
        {{rule("R10", "fail"), rule("R7", "fail"), rule("R14", "warn")}, "NOT READY: R10, R7", "active · stale",
         "[P] build in spite of R10, R7 (asks for a reason)  [R] reload"},
    };
    const Palette& p = current_palette();
    for (const auto& c : cases) {
        eff_data(c.rules, package);
        const auto lines = eff_tab_lines(s);
        const Texts t = texts_of(lines);
        EXPECT_EQ(t[0], std::string("── Readiness ── ") + c.verdict + "   (evaluated 05:39Z)");
        // The verdict is the third span of the heading, and only that span is checked for the ok
        // or critical colour.
        EXPECT_EQ(lines[0][2].style.fg, std::string(c.verdict) == "READY" ? p.ok : p.critical);
        // The cases have different numbers of rules, so the package rows are counted from the end:
        // hint at rows-1, a blank line at rows-2, Briefing PDF at rows-3, Built at rows-4 and
        // State at rows-5.
        const auto rows = t.size();
        EXPECT_EQ(t[rows - 1], c.hint);
        EXPECT_EQ(t[rows - 5], std::string("State           ") + c.state);
        EXPECT_EQ(t[rows - 3], "Briefing PDF    left out on request");
    }
    // A failing rule that does not block is drawn as failing, but named nowhere else.
    eff_data(cases[0].rules, package);
    // Row 0 is the heading and row 1 is R1, so row 2 is R3. The lines stay in a local variable
    // because span_with returns a pointer into them.
    const auto lines = eff_tab_lines(s);
    ASSERT_TRUE(span_with(lines[2], "fail"));
    EXPECT_EQ(span_with(lines[2], "fail")->style.fg, p.critical);
    EXPECT_EQ(span_with(lines[2], "Rule R3")->style.fg, p.text);

    // The map says stale only when no rule does; no package, no package rows.
    s.eff_ready.state = SlotState::Loaded;
    // The rules of this part hold no R14, so the readiness map is the only source left that can
    // mark the package stale.
    EffReadyFlight entry;
    entry.stale = true;
    s.eff_ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>(
        std::map<Uuid, EffReadyFlight>{{*Uuid::parse(test_support::kFlight4711), entry}});
    package.source_briefing_pdf = true;
    package.file_name = "a.eff";
    // With the PDF included and a file name set, the Briefing PDF row disappears and a File row
    // takes its place, which is why the whole text is compared here and not just rows counted from
    // the end.
    eff_data({rule("R1", "pass")}, package);
    EXPECT_EQ(texts_of(eff_tab_lines(s)),
              (Texts{"── Readiness ── READY   (evaluated 05:39Z)", "R1   pass        Rule R1", "", "── Package ",
                     "State           active · stale", "Built           2026-06-15 05:40Z", "File            a.eff", "",
                     "[P] build the package (press twice)  [D] save the latest  [R] reload"}));
    // Without a package the heading "Package" stays in row 3, and the message in row 4 stands
    // where the State row was.
    eff_data({rule("R1", "pass")}, std::nullopt);
    EXPECT_EQ(texts_of(eff_tab_lines(s))[4], "No package built yet");
}

TEST_F(Tabs, EffTabPromptAndPlaceholders) {
    // The tick drives the animation: at 3 the prompt ends in a block cursor and the loading text
    // shows this spinner sign, at 10 the cursor is a blank of the same width, so the line does not
    // change length.
    s.tick = 3;
    s.eff.slot.state = SlotState::Loading;
    s.eff.override_prompt = OverridePrompt{"crew briefed", 2, {"R7", "R10"}};
    // The prompt is drawn above the tab's own text and stays there while the readiness is loading.
    // As briefing_choice is not set yet, row 2 is blank.
    EXPECT_EQ(texts_of(eff_tab_lines(s)),
              (Texts{"Override R7, R10: crew briefed█",
                     "Why may it be built anyway? Recorded with the package.  [Enter] build  [Esc] cancel", "",
                     "Loading EFF readiness… ⠸"}));
    s.tick = 10;
    // Once a choice exists, row 2 becomes the PDF line. 0 means left out, drawn in the warning
    // colour, and 1 means included; the hint names the opposite choice as what Tab does.
    s.eff.override_prompt->briefing_choice = 0;
    const auto lines = eff_tab_lines(s);
    EXPECT_EQ(text_of(lines[0]), "Override R7, R10: crew briefed ");
    EXPECT_EQ(text_of(lines[2]), "Briefing PDF: left out · [Tab] include");
    EXPECT_EQ(lines[2][0].style.fg, current_palette().warn);
    s.eff.override_prompt->briefing_choice = 1;
    EXPECT_EQ(text_of(eff_tab_lines(s)[2]), "Briefing PDF: included · [Tab] leave out");
    // The prompt has to go first, otherwise its rows would precede the placeholder and the
    // comparison with a single line would fail.
    s.eff.override_prompt.reset();
    s.eff.slot.state = SlotState::Empty;
    EXPECT_EQ(texts_of(eff_tab_lines(s)), Texts{"Select a flight to load its EFF readiness"});
    s.eff.slot.state = SlotState::Failed;
    s.eff.slot.error = "flight not found";
    EXPECT_EQ(texts_of(eff_tab_lines(s)), Texts{"Error: flight not found"});
}

// Leaves fetched_at unset, so the age shown comes from age_seconds. A test that wants the fetch
// time to count sets it afterwards.
NotamLocation place(const char* code, std::int64_t age, bool refreshed, bool stale = false) {
    NotamLocation l;
    l.code = code;
    l.age_seconds = age;
    l.refreshed = refreshed;
    l.stale = stale;
    return l;
}

// Walks the label through its sources and filters in one state, so each expectation builds on the
// settings before it. The plan supplies the codes for DEP and ARR; without it the label can only
// say DEP+ARR.
TEST_F(Tabs, LiveHeaderLabelsCodesAndDataAges) {
    s.ntm.source = NotamSource::Airport;
    auto label = [&] { return text_of(notam_header_lines(s, fx.utc)[0]); };
    EXPECT_EQ(label(), "Kind: ● Live airports  All (DEP+ARR)  [f] DEP/ARR");
    load_plan();
    // The slot holds a pointer to a const plan, so the test changes a copy and puts a new pointer
    // in place. KJFK as destination is what later gives the KJFK entry its ARR prefix.
    auto plan = *s.ofp.slot.value;
    plan.destination = "KJFK";
    s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan);
    s.ntm.relevant_only = s.ntm.flight_unavailable = true;
    EXPECT_EQ(label(),
              "Kind: ● Live airports  All (EDDF+KJFK)  [f] DEP/ARR   high impact only   (Flight mode needs hub 3.53+)");
    // flight_unavailable is still set from above, yet the label for a single side carries no note
    // about the hub. The [f] hint lists the two other choices, starting with the next one.
    s.ntm.airport_side = AirportSide::Dep;
    EXPECT_EQ(label(), "Kind: ● Live airports  DEP: EDDF   [f] ARR/All   high impact only");
    s.ntm.airport_side = AirportSide::Arr;
    s.ntm.relevant_only = false;
    EXPECT_EQ(label(), "Kind: ● Live airports  ARR: KJFK   [f] All/DEP");
    // Codes typed by the user take the place of the plan's airports. The side filter then has no
    // part in the label, so the [f] hint is gone as well, although airport_side is still Arr.
    s.ntm.codes = Texts{"LSZH"};
    EXPECT_EQ(label(), "Kind: ● Live airports  LSZH   [n] → FIR");
    s.ntm.source = NotamSource::Fir;
    s.ntm.codes = Texts{"LSAS", "EDGG"};
    EXPECT_EQ(label(), "Kind: ● Live FIRs  LSAS,EDGG   [n] → Flight");
    s.ntm.codes.reset();
    EXPECT_EQ(label(), "Kind: ● Live FIRs  the route's   [n] → Flight");

    EXPECT_EQ(text_of(notam_header_lines(s, fx.utc)[1]), "Live NOTAMs, not the flight's briefing   [c] other codes");
    s.ntm.codes_prompt = "LSZH,";
    EXPECT_EQ(text_of(notam_header_lines(s, fx.utc)[1]),
              "Codes: LSZH,█   Enter search · empty = the flight's · Esc cancel");
    // An empty text is an open prompt in which nothing has been typed, not a closed one. Only an
    // optional without a value brings back the plain hint line.
    s.ntm.codes_prompt = "";
    EXPECT_EQ(text_of(notam_header_lines(s, fx.utc)[1]), "Codes: █   Enter search · empty = the flight's · Esc cancel");
    EXPECT_EQ(notam_header_lines(s, fx.utc).size(), 4u);  // no answer, no data line

    const Palette& p = current_palette();
    struct Case {
        NotamLocation location;
        const char* text;
        Color colour;
    };
    // The limits are tried from both sides. 59 s is just fetched and 60 s is 1 min old. 900 s and
    // 901 s both read 15 min, but the colour compares seconds, so only 901 warns. A stale entry is
    // critical even at 5 s. LSZH is neither end of the plan and gets no prefix.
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
        const Line data = notam_header_lines(s, fx.utc)[2];
        EXPECT_EQ(text_of(data), std::string("Data: ") + c.text + "   [u] update");
        // The third span carries the age colour; the label, place and key hint are not part of
        // this check.
        EXPECT_EQ(data[2].style.fg, c.colour) << c.text;
    }
    Notams two;
    two.served_from = "store";
    two.locations = {place("EDDF", 30, true), place("LSZH", 1000, false)};
    // From 05:40 to the clock's 06:00 is 20 minutes, whereas the 1000 seconds of age_seconds would
    // read 16, so the expected text shows which of the two was used.
    two.locations[1].fetched_at = at("2026-06-15T05:40:00Z");  // the fetch time wins over the age
    area(two);
    EXPECT_EQ(text_of(notam_header_lines(s, fx.utc)[2]),
              "Data: DEP EDDF just fetched  ·  LSZH 20 min old   [u] update");
    // Ages are drawn only when served_from is exactly "store". "Store" with a capital letter
    // already counts as another source, and a missing value means that the age cannot be told.
    for (auto [served, text] : {std::pair<std::optional<std::string>, const char*>{"Store", "live from the source"},
                                {std::nullopt, "age unknown (hub before 3.49)"}}) {
        two.served_from = served;
        area(two);
        EXPECT_EQ(text_of(notam_header_lines(s, fx.utc)[2]), std::string("Data: ") + text);
    }
    EXPECT_EQ(notam_header_lines(s, fx.utc).size(), 5u);
}

TEST_F(Tabs, FlightHeaderPlanLineAndBriefingRules) {
    s.tab = DetailTab::Ntm;
    // No answer has been delivered yet, so the header says that there are no plan NOTAMs instead
    // of drawing a plan line, while the column heads and the rule are already in place.
    s.ntm.flight.state = SlotState::Loading;
    EXPECT_EQ(texts_of(notam_header_lines(s, fx.utc)),
              (Texts{"Kind: ● Flight   [n] → Live airports   current plan  [b] briefing   all  [f] relevant only",
                     "No plan NOTAMs yet", "REL   SEV   NUMBER      CATEGORY        Q      PART    VALID (FROM → TO)",
                     text_of(rule_line())}));
    FlightNotams answer;
    answer.source = "ead";
    answer.revision = NotamRevision{"4711", "7", std::nullopt, true};
    // The start is given and the end is missing, so the line shows "?" after the arrow. The
    // comparison covers only the beginning of that line.
    answer.briefing = NotamBriefingRules{std::nullopt, at("2026-06-14T04:00:00Z"), std::nullopt};
    flight_answer(answer);
    s.ntm.briefed_plan = s.ntm.flight_filter = true;
    const Texts t = texts_of(notam_header_lines(s, fx.utc));
    EXPECT_EQ(t[0], "Kind: ● Flight   [n] → Live airports   briefing  [b] current plan   relevant only  [f] all");
    EXPECT_EQ(t[1], "Plan 4711 as of 7, the briefing: its NOTAMs, fixed when HALVO calculated it");
    EXPECT_EQ(t[2].rfind("Briefing rules: valid 14 04:00Z → ? (STD −2 h to", 0), 0u) << t[2];
    // The slot keeps its own copy of the answer, so each change made here has to be delivered
    // again through flight_answer to reach the header.
    answer.revision.reset();
    flight_answer(answer);
    EXPECT_EQ(texts_of(notam_header_lines(s, fx.utc))[1],
              "No briefing yet: the flight was not released before departure");
    s.ntm.briefed_plan = false;
    EXPECT_EQ(texts_of(notam_header_lines(s, fx.utc))[1], "No plan NOTAMs yet");
    // One section, even an empty one, is enough to count as an answer. With no revision to name,
    // the header falls back to the source, here "ead".
    answer.sections.resize(1);
    flight_answer(answer);
    EXPECT_EQ(texts_of(notam_header_lines(s, fx.utc))[1], "The flight's briefing (ead)");
}

TEST_F(Tabs, NtmTabOfFlight4711InBothFormsAndLive) {
    s.tab = DetailTab::Ntm;
    load_plan();
    // The clock is set before the first drawing, because the ages of the sections are counted from
    // it and would otherwise differ from the golden files.
    fx.utc = at("2026-06-15T06:10:00Z");
    auto answer = jio::read_record<FlightNotams>(read_fixture("flights/4711-notams-by-phase.json"));
    // Without the briefing rules the answer is drawn in its plan form. The same answer gets rules
    // and excluded entries further down, which gives the briefing form from otherwise equal data.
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

    // The live answer sits in a slot of its own. Switching the source is enough to show it, and
    // the flight's answer stays loaded beside it.
    s.ntm.source = NotamSource::Airport;
    area(jio::read_record<Notams>(read_fixture("notams/airports-EDDF-LOWW.json")));
    golden("detail-ntm-airports-4711.txt", panel(110, 30));
}

// Sets no validity and no levels, so the rows show the defaults: PERM as the end and FL000–999 as
// the range. The number contains the location, which makes a row easy to recognise.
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
    // The two spaces in the schedule are deliberate input: the row below expects them drawn as
    // one. The first entry has a schedule but no Q-code, the second a Q-code but no schedule.
    answer.notams = {live_notam("EDDF", std::nullopt, "DAILY  0600-0800"), live_notam("LOWW", "QFAXX")};
    area(answer);
    // No plan: no place matches a side, and no time is known.
    s.ntm.airport_side = AirportSide::Dep;
    EXPECT_EQ(texts_of(notam_tab_lines(s, fx.utc)), Texts{"No active NOTAMs"});
    s.ntm.airport_side = AirportSide::All;
    auto lines = texts_of(notam_tab_lines(s, fx.utc));
    EXPECT_EQ(lines[0], "      A1/26 EDDF  EDDF  —      ?     → PERM  FL000–999");
    EXPECT_EQ(lines[1], "  Active: DAILY 0600-0800");
    EXPECT_EQ(lines[2], "  RWY CLSD ");
    s.ntm.relevant_only = true;  // neither Q-code is high-impact; a missing one never is
    EXPECT_EQ(texts_of(notam_tab_lines(s, fx.utc)), Texts{"No active NOTAMs"});

    s.ntm.relevant_only = false;
    load_plan();
    // The plan now tells which place is the arrival, so LOWW alone remains. It has no schedule and
    // therefore no Active row, which makes three lines.
    s.ntm.airport_side = AirportSide::Arr;
    lines = texts_of(notam_tab_lines(s, fx.utc));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "      A1/26 LOWW  LOWW  QFAXX  ACT   → PERM  FL000–999");
    s.ntm.airport_side = AirportSide::All;
    const auto rows = notam_tab_lines(s, fx.utc);
    EXPECT_EQ(text_of(rows[0]).substr(0, 22), "      A1/26 LOWW  LOWW");  // the destination first
    // LOWW fills rows 0 to 2, so row 3 is the head of EDDF. Its schedule adds the star to ACT and
    // the warning colour, because being inside the validity does not mean being active at this
    // hour.
    EXPECT_EQ(rows[3][4].text, "ACT* ");
    EXPECT_EQ(rows[3][4].style.fg, current_palette().warn);
}

TEST_F(Tabs, NtmBodyIsBuiltOnlyWhenItsInputsChange) {
    s.ntm.source = NotamSource::Airport;
    area(Notams{});
    // The tests below compare the returned handles, not the texts: equal handles mean that the
    // same build was used again, even where a new build would read the same.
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
    // The same second finds the cached body and the next second does not, so for the flight source
    // the time is part of what the cache compares.
    EXPECT_EQ(notam_body(s, fx.utc.plus_seconds(0)), flight);
    EXPECT_NE(notam_body(s, fx.utc.plus_seconds(1)), flight);  // the section ages follow the clock

    s.ntm.flight.state = SlotState::Loading;
    const auto cached = s.ntm.view_cache.lines;
    // Only the start of the row is compared. The slot still holds its old value here, but the
    // loading state decides what is drawn.
    EXPECT_EQ(texts_of(notam_body(s, fx.utc)->lines)[0].rfind("Fetching the flight's NOTAMs…", 0), 0u);
    EXPECT_EQ(s.ntm.view_cache.lines, cached);  // a slot without an answer leaves the cache alone
}

TEST_F(Tabs, EffMarkInTheListAndTheCardsChip) {
    struct Case {
        std::optional<EffMark> mark;
        const char* cell;
    };
    const Case marks[] = {{EffMark::Ready, "✓"},         {EffMark::ReadyStale, "!"}, {EffMark::ReadyNoPackage, "·"},
                          {EffMark::NotReady, "✗"},      {EffMark::NotReadyStale, "✗"}, {std::nullopt, " "}};
    for (const auto& c : marks) {
        // The mark is set on the loaded list and the rows are not rebuilt, so the drawing has to
        // take it from the list each time. Both not-ready marks share one sign; a stale package
        // makes no difference there.
        s.flight_list.flights[0].eff_mark = c.mark;
        const std::string list =
            test::render(74, 5, [&](Buffer& b, const Rect& a) { draw_flight_list(b, a, s); });
        // Cuts out the selected row, which begins with the frame and the cursor sign, up to its
        // line end. Its T-0:30 comes from the clock at 06:00 and the departure at 06:30.
        const std::string row = list.substr(list.find("│>"));
        EXPECT_EQ(row.substr(0, row.find('\n')),
                  std::string("│>   06:30Z  T-0:30 ZZ123   EDDF→LOWW D-AB471 A320 PLN ") + c.cell + " SCH             │");
    }

    auto chip = [&] { return text_of(flight_card_lines(s, fx.utc, 100)[1]); };
    // The readiness map has not been loaded yet, which the card shows as "…". That differs from
    // the last check, where the map is loaded but does not hold the flight and the card says n/a.
    EXPECT_NE(chip().find("EFF …"), std::string::npos);
    EffReadyFlight e;
    e.canonical_id = *Uuid::parse(test_support::kFlight4711);
    struct Chip {
        bool ready, package, stale;
        Texts failing;
        const char* text;
    };
    // Stale wins over built, and the names of failing rules take the place of the general "not
    // ready".
    const Chip chips[] = {
        {true, true, false, {}, "✓ EFF built"},  {true, true, true, {}, "EFF stale"},
        {true, false, false, {}, "EFF ready"},   {false, false, false, {}, "✗ EFF not ready"},
        {false, false, false, {"R2", "R3"}, "✗ EFF R2 R3"},
    };
    for (const auto& c : chips) {
        e.ready = c.ready;
        e.has_active_package = c.package;
        e.stale = c.stale;
        e.failing = c.failing;
        s.eff_ready.state = SlotState::Loaded;
        s.eff_ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>(
            std::map<Uuid, EffReadyFlight>{{e.canonical_id, e}});
        EXPECT_NE(chip().find(c.text), std::string::npos) << chip();
    }
    s.eff_ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>();
    EXPECT_NE(chip().find("EFF n/a"), std::string::npos) << chip();
}

// A flight the window's readiness list does not hold (a search hit): the card reads the
// verdict its EFF tab shows, and the exception counts the exception board holds for it.
TEST_F(Tabs, CardReadsWhatTheTabsKnowOfAFlightOutsideTheWindow) {
    s.tab = DetailTab::Eff;
    auto data = std::make_shared<EffTabData>();
    data->report = jio::read_record<ReadinessReport>(read_fixture("eff/4711-readiness.json"));
    data->latest = jio::read_record<EffPackageSummary>(read_fixture("eff/4711-latest.json"));
    s.eff.slot.state = SlotState::Loaded;
    s.eff.slot.value = data;
    s.eff_ready.state = SlotState::Loaded;
    // The map is loaded and empty, so the card cannot take the verdict from there and turns to the
    // data of the EFF tab.
    s.eff_ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>();
    golden("detail-eff-4711-outside-the-window.txt", panel(100, 18));

    s.search_results = s.list_holds_hits = true;
    auto counted = test::exception_flight(1);
    // The entry is made for another flight and then given this flight's id, which is how the card
    // finds the counts for its search hit.
    counted.canonical_id = *Uuid::parse(test_support::kFlight4711);
    counted.warn = 1;
    test::load_exception_flights_into(s, {counted});
    golden("detail-eff-4711-search-hit.txt", panel(100, 18));

    // A width of 200 leaves room for all chips of the line, so a missing text is not caused by
    // cutting.
    auto chip = [&] { return text_of(flight_card_lines(s, fx.utc, 200)[1]); };
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* exceptions;
        const char* eff;
    };
    // The order matters, because each change stays in force for the cases after it. Exceptions are
    // n/a from the first case on, until the list holds window rows again and a missing entry means
    // that there are none. The EFF chip turns to n/a when the tab's data belongs to another
    // flight.
    const Case cases[] = {
        {"all the board lists", [&] { s.exc_show_all = true; }, "– exceptions n/a", "✓ EFF built"},
        {"no summary", [&] { test::load_exception_flights_into(s, {}); }, "– exceptions n/a", "✓ EFF built"},
        {"tab loading", [&] { s.eff.slot.state = SlotState::Loading; }, "– exceptions n/a", "– EFF …"},
        {"tab failed", [&] { s.eff.slot.state = SlotState::Failed; }, "– exceptions n/a", "– EFF n/a"},
        {"another flight's tab", [&] {
             s.eff.slot.state = SlotState::Loaded;
             s.detail_flight = FlightTarget{test::flight_uuid(9)};
         }, "– exceptions n/a",
         "– EFF n/a"},
        {"window rows", [&] { s.list_holds_hits = false; }, "✓ no exceptions", "– EFF n/a"},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_NE(chip().find(c.exceptions), std::string::npos) << c.what << ": " << chip();
        EXPECT_NE(chip().find(c.eff), std::string::npos) << c.what << ": " << chip();
    }
}

}  // namespace
}  // namespace kelvra
