// Two requests for one slot, each answered with what the stand-in hub held when it was asked,
// the newer answer applied first: the older one changes nothing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <memory>

#include "client/endpoints/exception_endpoints.hpp"
#include "client/hub_client.hpp"
#include "models/ops/eff_readiness.hpp"
#include "support/hub_runner.hpp"
#include "support/sample_flight.hpp"
#include "tui/actions.hpp"
#include "tui/board_fixture.hpp"
#include "tui/eff/eff_state.hpp"
#include "tui/fake_effects.hpp"
#include "tui/hub_search.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/ntm.hpp"
#include "tui/tabs/tab_table.hpp"

namespace kelvra {
namespace {

using K = ActionKind;

// Checks that a slot keeps the answer to its latest request when answers arrive out of order. Each
// case asks twice, with the hub changed in between, holds both sets of answers back, and applies
// the newer before the older. The displayed text must be right after the newer answer and
// unchanged after the older one. A second test applies answers numbered 0 to a state that has
// asked for nothing.
constexpr const char* kFlight4713 = "4f8a2b63-9c1d-4e7f-b5a0-3d6e8c2f1b35";  // ZZ201, one critical

// A board on the sample day against its own stand-in hub, the bell on.
struct Board {
    // The state keeps a pointer to this object's own fx, so a Board must stay where it was built;
    // the tests hold it through a unique_ptr.
    Board() {
        s.effects = &fx;
        fx.utc = test::at("2026-06-15T06:30:00Z");
        s.client = std::make_shared<const HubClient>(HubClient::new_tenant(hub.url(), hub.tenant_key()));
        s.window_from_text = "2026-06-15T00:00:00Z";
        s.window_to_text = "2026-06-16T00:00:00Z";
        s.horizon = Horizon::All;
        // Alerts are on so that board_text can show a bell wrongly set by an old answer.
        s.marks.alerts = true;
    }
    // What the started jobs send, in the order they were started.
    std::vector<UiMessage> answers() {
        // The hub is asked here, so the content of the answers is fixed now, while the state stays
        // untouched until apply().
        fx.run_jobs();
        return s.ui_receiver.drain();
    }
    void apply(std::vector<UiMessage> messages) {
        for (auto& m : messages) apply_message(s, std::move(m));
    }
    // Applying an answer can start further jobs, so this repeats until none is left.
    void settle() {
        while (!fx.jobs.empty()) apply(answers());
    }
    // The board loaded, flight 4711 selected with its detail loaded.
    void loaded() {
        // The list has to be settled first, because go_to() searches the rows built from it.
        reload_board(s);
        settle();
        select(test::kFlight4711);
    }
    // The row of flight `id` selected and settled; its loads started.
    void go_to(const char* id) {
        // If no row has this id, the selection stays where it was.
        for (std::size_t i = 0; i < s.board_rows.size(); ++i)
            if (s.flight_list.flights[s.board_rows[i]].id == Uuid::parse(id)) s.selected_row = i;
        select_board_row(s);
        load_selected_tabs(s);
        load_tab_on_entry(s);
    }
    void select(const char* id) {
        go_to(id);
        settle();
    }
    // Every flight document, and the NOTAMs of places, fail while the older requests are asked.
    void documents_fail() {
        test_hub::Override failing;
        // A failure reads differently from "loaded", so an older answer that wrongly lands changes
        // the text. The overrides stay until clear_overrides().
        failing.status = 500;
        failing.body = R"({"error":"busy"})";
        for (const char* path : {"/v1/flights/{id}/{what}", "/v1/flights/{id}/{what}/{more}", "/v1/notams",
                                 "/v1/flights/eff-ready", "/v1/sources/halvo/flights"})
            hub->set_override("GET", path, failing);
    }
    // Goes straight to the hub through the client, so the board learns of it only from its next
    // request.
    void acknowledge_zz201() { acknowledge_flight_exceptions(*s.client, *Uuid::parse(kFlight4713), "other desk"); }
    FlightTarget target_4711() const { return FlightTarget{*Uuid::parse(test::kFlight4711)}; }

    test::RunningHub hub;
    test::FakeEffects fx;
    AppState s;
};

// The error is part of the text, so two different failures do not compare equal.
template <class T>
std::string slot_text(const Slot<T>& slot) {
    switch (slot.state) {
        case SlotState::Empty: return "empty";
        case SlotState::Loading: return "loading";
        case SlotState::Loaded: return "loaded";
        case SlotState::Failed: return "failed: " + slot.error;
    }
    // Reached only by a value outside the four states.
    return "?";
}

// Joins the flight list, the alert marks and the header in one line, so an old answer to one of
// several requests shows up. The open count is left out until the header has it.
std::string board_text(const AppState& s) {
    std::string out;
    for (const auto& f : s.flight_list.flights)
        if (f.flight_number == "ZZ201") out += fmt::format("ZZ201 crit {}", f.exceptions_critical);
    out += fmt::format(" · {} unseen · bell {}", s.marks.unseen.size(), s.marks.bell_pending ? "on" : "off");
    if (s.header.info && s.header.info->open_exceptions)
        out += fmt::format(" · {} open", *s.header.info->open_exceptions);
    return out;
}

// Each number is followed by a space, hence the trailing one in the expected "ZZ123 ZZ512 ". A
// slot that is not loaded falls back to its state text.
std::string exception_flights_text(const AppState& s) {
    const auto& slot = s.exceptions.flights;
    if (slot.state != SlotState::Loaded || !slot.value) return slot_text(slot);
    std::string out;
    for (const auto& f : *slot.value) out += f.flight_number.value_or("?") + " ";
    return out;
}

TEST(SlotRequests, AnOlderAnswerChangesNothing) {
    struct Case {
        const char* slot;
        std::function<void(Board&)> before;  // the board as it stands
        std::function<void(Board&)> ask;     // one request
        std::function<void(Board&)> older;   // the hub while the older one is asked
        std::function<void(Board&)> newer;   // what changes on the hub before the newer
        // Turns the part of the state under test into text, compared before and after the older
        // answer.
        std::function<std::string(const AppState&)> shown;
        std::string newer_shows;
    };
    const auto nothing = [](Board&) {};
    const auto clear = [](Board& b) { b.hub->clear_overrides(); };
    const auto fail = [](Board& b) { b.documents_fail(); };
    // Builds the case for a detail tab: the older request meets a failing hub, the newer a working
    // one. shown_tab is captured by value because the stored functions run after this lambda has
    // returned.
    const auto tab = [&](const char* name, DetailTab shown_tab, std::function<std::string(const AppState&)> shown) {
        return Case{name,
                    [shown_tab](Board& b) {
                        b.loaded();
                        b.s.tab = shown_tab;
                    },
                    [shown_tab](Board& b) { tab_spec(shown_tab).load_selected(b.s, b.target_4711()); },
                    fail,
                    clear,
                    std::move(shown),
                    "loaded"};
    };
    // Cases using nothing as the older step get two good answers that differ only by the
    // acknowledgement. The readiness case also prints the status line, so a message left by the
    // older failure would be noticed.
    const Case cases[] = {
        // R, another desk acknowledges ZZ201's critical exception, R again.
        {"window list", [](Board& b) { b.loaded(); }, [](Board& b) { apply_action(b.s, Action{K::Reload}); }, nothing,
         [](Board& b) { b.acknowledge_zz201(); }, board_text, "ZZ201 crit 0 · 0 unseen · bell off · 3 open"},
        {"search", [](Board& b) { b.loaded(); }, [](Board& b) { submit_search(b.s, "ZZ123"); }, fail, clear,
         [](const AppState& s) -> std::string { return s.flight_list.loaded() ? "hits" : s.flight_list.error; },
         "hits"},
        {"exception board view",
         [](Board& b) {
             b.loaded();
             apply_action(b.s, Action{K::OpenExceptionBoard});
             b.settle();
         },
         [](Board& b) { apply_action(b.s, Action{K::ReloadExceptions}); }, nothing,
         [](Board& b) { b.acknowledge_zz201(); }, exception_flights_text, "ZZ123 ZZ512 "},
        {"readiness list", nothing, [](Board& b) { apply_action(b.s, Action{K::Reload}); }, fail, clear,
         [](const AppState& s) { return slot_text(s.eff_board.ready) + (s.status_line ? " · " + *s.status_line : ""); },
         "loaded"},
        tab("OFP", DetailTab::Ofp, [](const AppState& s) { return slot_text(s.ofp.slot); }),
        tab("WB", DetailTab::Wb, [](const AppState& s) { return slot_text(s.wb.slot); }),
        tab("EVT", DetailTab::Evt, [](const AppState& s) { return slot_text(s.evt.slot); }),
        tab("NOTE", DetailTab::Note, [](const AppState& s) { return slot_text(s.note.slot); }),
        tab("WX", DetailTab::Wx, [](const AppState& s) { return slot_text(s.wx.weather); }),
        tab("EFF", DetailTab::Eff, [](const AppState& s) { return slot_text(s.eff.slot); }),
        {"NTM by phase",
         [](Board& b) {
             // Setting the tab directly starts no load; the request comes from the ask step.
             b.loaded();
             b.s.tab = DetailTab::Ntm;
         },
         [](Board& b) { load_notams(b.s, false); }, fail, clear,
         [](const AppState& s) { return slot_text(s.ntm.flight); }, "loaded"},
        {"NTM airports",
         [](Board& b) {
             b.loaded();
             b.s.tab = DetailTab::Ntm;
             b.s.ntm.source = NotamSource::Airport;
         },
         [](Board& b) { load_notams(b.s, false); }, fail, clear,
         [](const AppState& s) { return slot_text(s.ntm.area); }, "loaded"},
        // Leaving the flight while its ATC plan is slow, and coming back.
        {"ATC, the flight left and selected again",
         [](Board& b) {
             b.loaded();
             b.s.tab = DetailTab::Atc;
         },
         [](Board& b) {
             // Both requests are for flight 4711, so the target alone cannot tell the older answer
             // from the newer.
             b.go_to(test::kFlight4712);
             b.go_to(test::kFlight4711);
         },
         fail, clear, [](const AppState& s) { return slot_text(s.atc.slot); }, "loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // A new board with its own hub per case, so overrides and acknowledgements do not carry
        // over.
        auto b = std::make_unique<Board>();
        c.before(*b);
        // Drops jobs left by the preparation, so answers() returns only what ask started.
        b->fx.jobs.clear();
        c.older(*b);
        c.ask(*b);
        // Run before the hub changes, but not applied until the newer answers are in.
        auto older = b->answers();
        c.newer(*b);
        c.ask(*b);
        auto newer = b->answers();
        b->apply(std::move(newer));
        const std::string after_newer = c.shown(b->s);
        // Proves that the newer answer landed; without it, a slot that ignored both would pass.
        EXPECT_EQ(after_newer, c.newer_shows);
        b->apply(std::move(older));
        EXPECT_EQ(c.shown(b->s), after_newer);
    }
}

// Number 0 is every message's default: a slot that never asked must not take it for its own.
TEST(SlotRequests, AnAnswerToNoRequestLandsNowhere) {
    struct Case {
        const char* slot;
        UiMessage answer;
        // True if the answer changed the state, which must not happen.
        std::function<bool(const AppState&)> landed;
    };
    // The same flight is set as the detail flight below, so the OFP answer cannot be turned away
    // for its target, only for its number.
    const FlightTarget target{test::flight_uuid(1)};
    const Outcome<OperationalFlightPlan> plan{OperationalFlightPlan{}, nullptr};
    // The answers carry a null error and so count as successes. The totals 9 and 3 differ from the
    // empty state, which makes a landing visible.
    const Case cases[] = {
        {"window list",
         {FlightsLoaded{{BoardFlightList{}, nullptr}, 0}},
         [](const AppState& s) { return s.flight_list.state != SlotState::Empty; }},
        {"refreshed list",
         {FlightsRefreshed{{BoardFlightList{{}, 9, false}, nullptr}, 0}},
         [](const AppState& s) { return s.list_total == 9; }},
        {"header",
         {HeaderInfoLoaded{HeaderInfo{3, {}, {}}, 0}},
         [](const AppState& s) { return s.header.info.has_value(); }},
        {"exception board view",
         {ExceptionFlightsLoaded{{FlightSummaryResponse{}, nullptr}, ExceptionView{}, 0}},
         [](const AppState& s) { return s.exceptions.flights.state != SlotState::Empty; }},
        {"readiness list",
         {EffReadyLoaded{{std::vector<EffReadyFlight>{}, nullptr}, 0}},
         [](const AppState& s) { return s.eff_board.ready.state != SlotState::Empty; }},
        {"OFP",
         {TabLoaded{DetailTab::Ofp, target, plan, 0}},
         [](const AppState& s) { return s.ofp.slot.state != SlotState::Empty; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        test::FakeEffects fx;
        // A fresh state for each case, on which no request has been started.
        AppState s;
        test::use_fake_world(s, fx);
        s.detail_flight = target;
        apply_message(s, c.answer);
        EXPECT_FALSE(c.landed(s));
    }
}

}  // namespace
}  // namespace kelvra
