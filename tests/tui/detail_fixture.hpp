/*
 * Prepares application states and turns what is drawn from them into plain text that tests can
 * compare. Each fixture class owns an AppState and the fake effects it points to, and connects the
 * two in SetUp. Where flights are loaded, the board is rebuilt right afterwards, because its rows
 * are indexes into the flight list. Tests then fill the tab slots directly, or send messages and
 * actions through the same entry points as the application. Results are read back as a drawn panel
 * or as lines with their styles removed.
 */
#pragma once
// The fixtures the detail panel's and the tabs' tests share: the panel and tabs drawn over a board
// of one flight, the tabs' actions over two, and reading lines back as text.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "core/failure.hpp"
#include "json-io/record.hpp"
#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"
#include "models/flight/ofp.hpp"
#include "models/ops/eff_readiness.hpp"
#include "support/golden_file.hpp"
#include "support/hub_runner.hpp"
#include "support/sample_flight.hpp"
#include "tui-kit/theme.hpp"
#include "tui/actions.hpp"
#include "tui/board_fixture.hpp"
#include "tui/board_rows.hpp"
#include "tui/draw_fixture.hpp"
#include "tui/eff/eff_messages.hpp"
#include "tui/fake_effects.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/eff.hpp"
#include "tui/tabs/evt.hpp"
#include "tui/tabs/ofp.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra::test {

using Texts = std::vector<std::string>;

// The slot loaded with the record a sample fixture holds.
template <class T>
void load_from_fixture(Slot<T>& slot, const std::string& name) {
    // State and value are set together, so the slot looks as it does after a finished load. The
    // value is const and shared: a test that needs a variant copies the record, changes the copy
    // and stores a new pointer.
    slot.state = SlotState::Loaded;
    slot.value = std::make_shared<const T>(jio::read_record<T>(sample_fixture_text(name)));
}

// The detail panel of the state, drawn on a w x h screen.
inline std::string detail_panel_text(AppState& s, std::uint16_t w, std::uint16_t h) {
    // The state is not const because drawing writes to it, for example detail_scroll_max.
    return render(w, h, [&](Buffer& b, const Rect& a) { draw_detail_panel(b, a, s); });
}

inline std::string line_text(const Line& line) {
    std::string out;
    for (const auto& span : line) out += span.text;
    return out;
}

inline Texts texts_of(const std::vector<Line>& lines) {
    Texts out;
    for (const auto& l : lines) out.push_back(line_text(l));
    return out;
}

// The span holding `piece`, for its style.
inline const Span* span_with(const Line& line, std::string_view piece) {
    // The result points into the given line, which must therefore outlive it. Text that runs
    // across two spans is not found and gives nullptr.
    for (const auto& span : line)
        if (span.text.find(piece) != std::string::npos) return &span;
    return nullptr;
}

inline std::string golden(const char* name) {
    return std::string(KELVRA_SOURCE_DIR) + "/tests/tui/tabs/golden/" + name;
}

inline std::string text_of(const std::optional<Line>& header, const std::vector<Line>& lines) {
    std::string out;
    auto add = [&](const Line& line) {
        std::string text;
        // Spaces at the end of a line are cut, so padding does not matter in the comparison, while
        // leading spaces do.
        for (const auto& span : line) text += span.text;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += text + "\n";
    };
    if (header) add(*header);
    for (const auto& line : lines) add(line);
    return out;
}

// The kind cycles through six values and each entry is a minute later than the one before:
// change(7) is "modified" at 06:07:00Z. Only "appeared", at 4, 10 and so on, has no previous
// status. The number must not be negative, as it indexes the array.
inline StatusChangeEntry change(int i) {
    static const char* kinds[] = {"released", "modified", "unreleased", "recalculated", "appeared", "updated"};
    const char* kind = kinds[i % 6];
    return StatusChangeEntry{kind, i % 6 == 4 ? std::nullopt : std::optional<std::string>("planned"), kind,
                             test::at("2026-06-15T06:00:00Z").plus_seconds(i * 60).to_rfc3339()};
}

// A board whose jobs ask a stand-in hub of its own.
class HubTab : public ::testing::Test {
protected:
    void SetUp() override {
        s.effects = &fx;
        // The hub member is constructed before SetUp runs, so its address and key are already
        // known here.
        s.client = std::make_shared<const HubClient>(HubClient::new_tenant(hub.url(), hub.tenant_key()));
    }
    // Members are destroyed in reverse order: the state goes first, while the effects it points to
    // and the hub still exist.
    RunningHub hub;
    FakeEffects fx;
    AppState s;
};

// The panel over flight 4711 with its hub id; the OFP from the stand-in hub's fixture.
class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        s.effects = &fx;
        // With no time window the flight stays on the board whatever the fake clock says.
        s.horizon = Horizon::All;
        auto f = test::flight(4711, "2026-06-15T08:00:00Z");
        f.id = *Uuid::parse("9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13");
        f.flight_number = "ZZ123";
        test::load_flights(s, {f});
        rebuild_board_rows(s, fx.utc, std::nullopt);
        // Must be the id given to the flight above, as the panel finds its flight through it.
        s.detail_flight = FlightTarget{*f.id};
    }
    void load_ofp() { load_from_fixture(s.ofp.slot, "flights/4711-ofp.json"); }
    std::string panel(std::uint16_t w, std::uint16_t h) { return detail_panel_text(s, w, h); }
    test::FakeEffects fx;
    AppState s;
};

// The EFF and NTM tabs over flight 4711 departing in half an hour, in the dark theme.
class Tabs : public ::testing::Test {
protected:
    void SetUp() override {
        // The theme is kept outside the state, so it is set again for each test and does not
        // depend on what ran before.
        set_current_theme(Theme::dark);
        s.effects = &fx;
        // The clock has to be set before the rebuild below, which takes it as now.
        fx.utc = at("2026-06-15T06:00:00Z");
        s.horizon = Horizon::All;
        auto f = test::flight(4711, "2026-06-15T06:30:00Z");
        f.id = *Uuid::parse(test::kFlight4711);
        f.flight_number = "ZZ123";
        test::load_flights(s, {f});
        rebuild_board_rows(s, fx.utc, std::nullopt);
        s.detail_flight = FlightTarget{*f.id};
    }
    void load_plan() { load_from_fixture(s.ofp.slot, "flights/4711-ofp.json"); }
    // The report is ready unless a rule is both blocking and failed: a failed rule that does not
    // block leaves it ready, and so does an empty list. The rules are moved into the report only
    // after the loop has read them.
    void eff_data(std::vector<RuleResult> rules, std::optional<EffPackageSummary> latest) {
        auto data = std::make_shared<FlightReadiness>();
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
        // A second answer within one test thus differs from the first in its generation as well as
        // in its value.
        ++s.ntm.area.generation;
    }
    void flight_answer(FlightNotams answer) {
        s.ntm.flight.state = SlotState::Loaded;
        s.ntm.flight.value = std::make_shared<const FlightNotams>(std::move(answer));
        ++s.ntm.flight.generation;
    }
    std::string panel(std::uint16_t w, std::uint16_t h) { return detail_panel_text(s, w, h); }
    // Within this class the name hides the free function golden, which only builds the path; this
    // one also compares.
    void golden(const std::string& name, const std::string& text) {
        test::expect_golden_file(std::string(KELVRA_SOURCE_DIR) + "/tests/tui/tabs/golden/" + name, text);
    }
    test::FakeEffects fx;
    AppState s;
};

// The EVT, NOTE and WX tabs over one flight.
class LiveTabs : public ::testing::Test {
protected:
    void SetUp() override {
        s.effects = &fx;
        test::load_flights(s, {test::flight(1, "2026-06-15T08:00:00Z")});
        rebuild_board_rows(s, fx.utc, std::nullopt);
    }
    // With 0 the slot is loaded with an empty list, which is not the same as an empty slot.
    void events(int n) {
        std::vector<EvtRow> list;
        for (int i = 0; i < n; ++i) list.emplace_back(change(i));
        s.evt.slot.state = SlotState::Loaded;
        s.evt.slot.value = std::make_shared<const std::vector<EvtRow>>(std::move(list));
    }
    std::string evt() { return text_of(events_tab_header(s), events_tab_lines(s)); }
    std::string wx(std::uint16_t inner) {
        // No panel is drawn here, so the width the lines are laid out for is set by hand.
        s.detail_inner_width = inner;
        return text_of(std::nullopt, weather_tab_lines(s));
    }
    test::FakeEffects fx;
    AppState s;
};

inline std::exception_ptr failure(const char* text) { return std::make_exception_ptr(Failure(FailureKind::Other, text)); }

// Sets just the values a test compares between two plans; the rest keeps its defaults.
inline OperationalFlightPlan plan(double block, std::optional<std::string> sid) {
    OperationalFlightPlan p;
    p.mass_unit = "kg";
    p.fuel.block.mass = block;
    if (sid) p.procedures.sid = Procedure{*sid, std::nullopt};
    return p;
}

// The tabs' actions over two flights, the first selected and its tabs loaded, the jobs cleared.
class Live : public ::testing::Test {
protected:
    void SetUp() override {
        // The fresh state comes first, since assigning it later would wipe the effects and the
        // client set below.
        s = AppState();
        s.effects = &fx;
        s.client = std::make_shared<const HubClient>(HubClient::new_tenant("http://127.0.0.1:9", "kv_secret"));
        s.horizon = Horizon::All;
        test::load_flights(s, {test::flight(1, "2026-06-15T08:00:00Z"), test::flight(2, "2026-06-15T09:00:00Z")});
        rebuild_board_rows(s, fx.utc, std::nullopt);
        s.selected_row = 0;
        // Loading the tabs puts jobs into the fake effects; they are cleared next, so a test sees
        // only the jobs its own actions start.
        load_selected_tabs(s);
        fx.jobs.clear();
    }
    FlightTarget target(int n) const { return FlightTarget{test::flight_uuid(n)}; }
    void act(ActionKind kind, char32_t ch = 0) { apply_action(s, Action{kind, ch}); }
    void ofp_shown(double block, std::optional<std::string> sid = std::nullopt) {
        s.ofp.slot.state = SlotState::Loaded;
        s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan(block, std::move(sid)));
    }
    // The answer may be for flight 2 while flight 1 is selected, which lets a test deliver a late
    // result for another flight.
    void refreshed(int n, Outcome<RefreshOutcome> result) {
        apply_message(s, UiMessage{TabLoaded{DetailTab::Ofp, target(n), std::move(result)}});
    }
    static Outcome<RefreshOutcome> ok(bool recalculated = false) {
        RefreshOutcome r;
        r.source.id = "4712";
        r.recalculated = recalculated;
        if (recalculated) r.previous_source_id = "4702";
        return {r, nullptr};
    }
    void ofp_loaded(Outcome<OperationalFlightPlan> result) {
        // Carries the number of the newest request, so the answer counts as the one the slot is
        // waiting for.
        apply_message(s,
                      UiMessage{TabLoaded{DetailTab::Ofp, target(1), std::move(result), s.ofp.slot.requests.newest}});
    }
    test::FakeEffects fx;
    AppState s;
};

}  // namespace kelvra::test
