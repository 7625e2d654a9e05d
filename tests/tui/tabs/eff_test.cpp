// The EFF tab as text: its states and hints, and that the card does not read it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include "tui/detail_fixture.hpp"
#include "tui/exception_fixture.hpp"
#include "tui/readiness_rule.hpp"
#include "tui/tabs/eff.hpp"

namespace kelvra {
namespace {

using test::at;
using test::line_text;
using test::rule;
using test::sample_fixture_text;
using test::span_with;
using test::Tabs;
using test::texts_of;
using Texts = test::Texts;

// The tab's data joins two records, the readiness report and the latest package, in one
// FlightReadiness. Both are read from fixtures and put in the slot by hand, so the slot's state
// has to be set to Loaded as well.
TEST_F(Tabs, EffTabOfFlight4711) {
    s.tab = DetailTab::Eff;
    auto data = std::make_shared<FlightReadiness>();
    data->report = jio::read_record<ReadinessReport>(sample_fixture_text("eff/4711-readiness.json"));
    data->latest = jio::read_record<EffPackageSummary>(sample_fixture_text("eff/4711-latest.json"));
    s.eff.slot.state = SlotState::Loaded;
    s.eff.slot.value = data;
    golden("detail-eff-4711.txt", panel(100, 24));
}

// Follows one package through different rule results: the verdict, the state row and the key hint
// all come from the rules, so they are checked together for each set. The package has no file name
// at first, so no File row is drawn.
TEST_F(Tabs, EffTabVerdictPackageAndHint) {
    EffPackageSummary package;
    package.package_state = "active";
    package.created_at = at("2026-06-15T05:40:12Z");
    package.source_briefing_pdf = false;
    struct Case {
        std::vector<RuleResult> rules;
        const char* verdict;
        const char* state;
        const char* hint;
    };
    // The verdict names the blocking failures in the order the rules come in, hence "R10, R7" in
    // the last case. R3 failing without blocking leaves the flight READY. A blocking R3 rules out
    // a build, since only R7 and R10 can be overridden; when just those two fail, [P] is offered
    // with a reason. Stale appears only in the case with R10 failing and R14 warning.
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
        // Guards the unsigned subtraction below: with fewer than five lines, rows - 5 would wrap
        // round to a huge index.
        ASSERT_GE(t.size(), 5u);
        ASSERT_GE(lines[0].size(), 3u);
        EXPECT_EQ(t[0], std::string("── Readiness ── ") + c.verdict + "   (evaluated 05:39Z)");
        // Wrapping the verdict in std::string makes this compare the characters; two const char*
        // would be compared by address.
        EXPECT_EQ(lines[0][2].style.fg, std::string(c.verdict) == "READY" ? p.ok : p.critical);
        // The number of rule rows differs from case to case, so the package rows are counted from
        // the end: the hint is last, then going up a blank line, Briefing PDF, Built and State.
        const auto rows = t.size();
        EXPECT_EQ(t[rows - 1], c.hint);
        EXPECT_EQ(t[rows - 5], std::string("State           ") + c.state);
        EXPECT_EQ(t[rows - 3], "Briefing PDF    left out on request");
    }
    // A failing rule that does not block is drawn as failing, but named nowhere else.
    eff_data(cases[0].rules, package);
    const auto lines = eff_tab_lines(s);
    ASSERT_GT(lines.size(), 2u);
    ASSERT_TRUE(span_with(lines[2], "fail"));
    ASSERT_TRUE(span_with(lines[2], "Rule R3"));
    EXPECT_EQ(span_with(lines[2], "fail")->style.fg, p.critical);
    EXPECT_EQ(span_with(lines[2], "Rule R3")->style.fg, p.text);

    // The map says stale only when no rule does; no package, no package rows.
    s.eff_board.ready.state = SlotState::Loaded;
    EffReadyFlight entry;
    entry.stale = true;
    // The readiness list is keyed by flight id, so the entry must carry the id of the flight on
    // show for its stale mark to reach the tab.
    s.eff_board.ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>(
        std::map<Uuid, EffReadyFlight>{{*Uuid::parse(test::kFlight4711), entry}});
    package.source_briefing_pdf = true;
    package.file_name = "a.eff";
    // R1 alone says nothing of staleness, so "stale" can now come only from the list entry. With
    // the briefing PDF included its row disappears, and the file name brings in the File row.
    eff_data({rule("R1", "pass")}, package);
    EXPECT_EQ(texts_of(eff_tab_lines(s)),
              (Texts{"── Readiness ── READY   (evaluated 05:39Z)", "R1   pass        Rule R1", "", "── Package ",
                     "State           active · stale", "Built           2026-06-15 05:40Z", "File            a.eff", "",
                     "[P] build the package (press twice)  [D] save the latest  [R] reload"}));
    eff_data({rule("R1", "pass")}, std::nullopt);
    // Index 4 is where the State row stood in the list above.
    EXPECT_EQ(texts_of(eff_tab_lines(s)).at(4), "No package built yet");
}

// The override prompt is drawn above whatever the slot shows, so prompt and slot state are varied
// separately. At tick 3 the cursor block is visible; at tick 10 it is a space of the same width.
TEST_F(Tabs, EffTabPromptAndPlaceholders) {
    s.tick = 3;
    s.eff.slot.state = SlotState::Loading;
    s.eff.override_prompt = OverridePrompt{"crew briefed", 2, {"R7", "R10"}};
    EXPECT_EQ(texts_of(eff_tab_lines(s)),
              (Texts{"Override R7, R10: crew briefed█",
                     "Why may it be built anyway? Recorded with the package.  [Enter] build  [Esc] cancel", "",
                     "Loading EFF readiness… ⠸"}));
    s.tick = 10;
    // The prompt as first set up has a blank third line. Choice 0 puts the "left out" line there,
    // in the warning colour, and choice 1 the "included" one.
    s.eff.override_prompt->briefing_choice = 0;
    const auto lines = eff_tab_lines(s);
    ASSERT_GE(lines.size(), 3u);
    ASSERT_FALSE(lines[2].empty());
    EXPECT_EQ(line_text(lines[0]), "Override R7, R10: crew briefed ");
    EXPECT_EQ(line_text(lines[2]), "Briefing PDF: left out · [Tab] include");
    EXPECT_EQ(lines[2][0].style.fg, current_palette().warn);
    s.eff.override_prompt->briefing_choice = 1;
    EXPECT_EQ(line_text(eff_tab_lines(s).at(2)), "Briefing PDF: included · [Tab] leave out");
    // Without the prompt the placeholder has to be the tab's single line, so whole lists are
    // compared from here on.
    s.eff.override_prompt.reset();
    s.eff.slot.state = SlotState::Empty;
    EXPECT_EQ(texts_of(eff_tab_lines(s)), Texts{"Select a flight to load its EFF readiness"});
    s.eff.slot.state = SlotState::Failed;
    s.eff.slot.error = "flight not found";
    EXPECT_EQ(texts_of(eff_tab_lines(s)), Texts{"Error: flight not found"});
}

// A flight the window's readiness list does not hold (a search hit): the card's EFF chip says
// n/a, as its row's E cell is blank, whatever its EFF tab shows; its exception counts are the
// ones the exception board holds for it.
TEST_F(Tabs, CardOfAFlightOutsideTheWindow) {
    s.tab = DetailTab::Eff;
    auto data = std::make_shared<FlightReadiness>();
    data->report = jio::read_record<ReadinessReport>(sample_fixture_text("eff/4711-readiness.json"));
    data->latest = jio::read_record<EffPackageSummary>(sample_fixture_text("eff/4711-latest.json"));
    s.eff.slot.state = SlotState::Loaded;
    s.eff.slot.value = data;
    s.eff_board.ready.state = SlotState::Loaded;
    // The list is loaded but empty, which is a known absence of the flight and not a list still on
    // its way.
    s.eff_board.ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>();
    golden("detail-eff-4711-outside-the-window.txt", panel(100, 18));

    s.search_results = s.list_holds_hits = true;
    auto counted = test::exception_flight(1);
    // The summary is given flight 4711's id because the card finds its exception counts by flight
    // id.
    counted.canonical_id = *Uuid::parse(test::kFlight4711);
    counted.warn = 1;
    test::load_exception_flights_into(s, {counted});
    golden("detail-eff-4711-search-hit.txt", panel(100, 18));

    // Draws the card afresh on each call, so it sees the state as the last change left it. The
    // chips are on the card's second line.
    auto chip = [&] { return line_text(flight_card_lines(s, fx.utc, 200).at(1)); };
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* exceptions;
        const char* eff;
    };
    // The changes add up, since nothing is undone between cases, so their order matters. show_all
    // stays on after the first case, and the failed tab lasts until the next case sets it to
    // Loaded again. Only the last case, with the rows no longer search hits, turns a missing
    // summary from "n/a" into "no exceptions"; the EFF chip stays n/a throughout.
    const Case cases[] = {
        {"all the board lists", [&] { s.exceptions.show_all = true; }, "– exceptions n/a", "– EFF n/a"},
        {"no summary", [&] { test::load_exception_flights_into(s, {}); }, "– exceptions n/a", "– EFF n/a"},
        {"tab loading", [&] { s.eff.slot.state = SlotState::Loading; }, "– exceptions n/a", "– EFF n/a"},
        {"tab failed", [&] { s.eff.slot.state = SlotState::Failed; }, "– exceptions n/a", "– EFF n/a"},
        {"another flight's tab",
         [&] {
             s.eff.slot.state = SlotState::Loaded;
             s.detail_flight = FlightTarget{test::flight_uuid(9)};
         },
         "– exceptions n/a", "– EFF n/a"},
        {"window rows", [&] { s.list_holds_hits = false; }, "✓ no exceptions", "– EFF n/a"},
    };
    for (const auto& c : cases) {
        c.change();
        // Looks for a part of the line, because both chips share it.
        EXPECT_NE(chip().find(c.exceptions), std::string::npos) << c.what << ": " << chip();
        EXPECT_NE(chip().find(c.eff), std::string::npos) << c.what << ": " << chip();
    }
}

}  // namespace
}  // namespace kelvra
