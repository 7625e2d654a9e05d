// The hub search: hits as board rows, the board it empties, and the hits it keeps.
#include <gtest/gtest.h>

#include <functional>

#include "client/hub_client.hpp"
#include "core/failure.hpp"
#include "models/flight/source_flights.hpp"
#include "tui/actions.hpp"
#include "tui/board_fixture.hpp"
#include "tui/board_rows.hpp"
#include "tui/fake_effects.hpp"
#include "tui/jobs.hpp"
#include "tui/messages.hpp"

namespace kelvra {
namespace {

using K = ActionKind;
using Names = std::vector<std::string>;

TEST(SearchHits, SourceIdAsHalvoNumber) {
    // The whole text must be a number that fits 32 signed bits. A leading sign and leading zeros
    // are accepted; a leading space, a sign alone, letters and one step beyond either end give
    // nothing. The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an
    // int and so cannot be negated as one.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"+42", 42},          {"4x2", std::nullopt},         {"", std::nullopt},
        {"99999999999", std::nullopt}, {"-5", -5},           {"2147483647", 2147483647},
        {"2147483648", std::nullopt},  {"-2147483648", std::int32_t{-2147483647 - 1}},
        {"+", std::nullopt},  {" 42", std::nullopt},         {"0042", 42},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(halvo_number_of(text), number) << '"' << text << '"';
}

TEST(SearchHits, BecomeRowsInTheHubsOrder) {
    FlightSearchResult result;
    FlightSearchHit replaced;
    replaced.source_id = "4711";
    replaced.flight_id = test::flight_uuid(1);
    // Released decides the plan status on its own: the row becomes Released although the hit is
    // superseded as well.
    replaced.superseded = true;
    replaced.released = true;
    replaced.flight_number = "ZZ123";
    replaced.departure = "EDDF";
    replaced.destination = "LOWW";
    replaced.registration = "D-ABCD";
    replaced.aircraft_type = "A320";
    replaced.std = test::at("2026-06-15T08:00:00Z");
    // A hit with nothing but a source id that is no number: the row gets neither id and no route,
    // counts as Planned, and still takes its place in the list and in the total.
    FlightSearchHit source_only;
    source_only.source_id = "x";
    result.flights = {replaced, source_only};

    const BoardFlightList list = board_list_from(result);
    EXPECT_EQ(list.total, 2);
    EXPECT_FALSE(list.truncated);
    ASSERT_EQ(list.rows.size(), 2u);
    const BoardFlightRow& a = list.rows[0];
    EXPECT_EQ(a.id, test::flight_uuid(1));
    EXPECT_EQ(a.halvo_id, 4711);
    EXPECT_EQ(a.flight_number, "ZZ123");
    EXPECT_EQ(a.dep, "EDDF");
    EXPECT_EQ(a.dest, "LOWW");
    EXPECT_EQ(a.aircraft_reg, "D-ABCD");
    EXPECT_EQ(a.aircraft_type, "A320");
    EXPECT_EQ(a.std, test::at("2026-06-15T08:00:00Z"));
    EXPECT_EQ(a.plan_status, BoardPlanStatus::Released);
    EXPECT_FALSE(a.phase);
    EXPECT_FALSE(a.eff_mark);
    const BoardFlightRow& b = list.rows[1];
    EXPECT_FALSE(b.id);
    EXPECT_FALSE(b.halvo_id);
    EXPECT_FALSE(b.flight_number || b.dep || b.dest || b.std);
    EXPECT_EQ(b.plan_status, BoardPlanStatus::Planned);
    EXPECT_EQ(b.exceptions_critical + b.exceptions_warn, 0);
}

class Search : public ::testing::Test {
protected:
    void SetUp() override {
        test::use_fake_world(s, fx);
        fx.utc = test::at("2026-06-15T07:00:00Z");
        test::load_flights(s, {test::flight(1, "2026-06-15T08:00:00Z"), test::flight(2, "2026-06-15T09:00:00Z")});
        // The visible rows are derived from the flight list, so they are built here once; tests
        // that expect an untouched board rely on these two rows.
        rebuild_board_rows(s, fx.utc, std::nullopt);
    }
    // Goes through the same actions as typing does, one per character, so opening, filling and
    // submitting the prompt are all exercised. The cast turns a single byte into a code point,
    // which holds for ASCII text only.
    void search(const std::string& text) {
        apply_action(s, Action{K::OpenSearch});
        for (char c : text) apply_action(s, Action{K::SearchInput, static_cast<char32_t>(c)});
        apply_action(s, Action{K::SearchSubmit});
    }
    static BoardFlightList hits() {
        BoardFlightList list;
        // At 20:00 this flight is 13 hours after the fixture's clock, outside a six hour horizon,
        // so it can be seen only once the search has widened the filter. Without its UUID it is
        // known by its halvo number alone.
        list.rows = {test::flight(4799, "2026-06-15T20:00:00Z")};
        list.rows[0].id.reset();
        list.total = 1;
        return list;
    }
    test::FakeEffects fx;
    AppState s;
};

TEST_F(Search, SubmitEmptiesTheBoardAndWidensTheFilter) {
    // Filter, selection and detail are all moved off their starting values, so that the checks
    // below show the search resetting them.
    s.horizon = Horizon::Next6h;
    s.attention_only = true;
    s.selected_row = 1;
    s.detail_flight = FlightTarget{test::flight_uuid(2)};
    search(" ZZ4799");
    EXPECT_FALSE(s.prompts.search);
    // The job is only queued, not run; the answer is delivered by hand further down under the
    // newest request number.
    EXPECT_EQ(fx.job_names(), (Names{"tui-search"}));
    EXPECT_TRUE(s.flight_list.loading());
    EXPECT_TRUE(s.flight_list.flights.empty());
    EXPECT_TRUE(s.board_rows.empty());
    EXPECT_EQ(s.selected_row, 0u);
    EXPECT_FALSE(s.detail_flight);
    EXPECT_TRUE(s.search_results);
    EXPECT_FALSE(s.attention_only);
    EXPECT_EQ(s.horizon, Horizon::All);

    apply_message(s, UiMessage{FlightsLoaded{{hits(), nullptr}, s.flight_list.requests.newest}});
    EXPECT_EQ(test::board_numbers(s), (Names{"ZZ4799"}));
    // The new selection is followed by the detail, whose target is the number as text because the
    // hit has no UUID.
    EXPECT_EQ(s.detail_flight, FlightTarget{std::string("4799")});
}

TEST_F(Search, EmptyTextDoesNothing) {
    // Submitting nothing closes the prompt, yet starts no job, does not enter search mode and
    // leaves the two rows in place.
    search("");
    EXPECT_FALSE(s.prompts.search);
    EXPECT_TRUE(fx.jobs.empty());
    EXPECT_FALSE(s.search_results);
    EXPECT_EQ(s.board_rows.size(), 2u);
}

// A refresh started before the search must not put the window's flights under "search".
TEST_F(Search, LateRefreshLeavesTheHitsAlone) {
    refresh_flights(s);
    // Kept before the search asks for its own number, so that the late answer can be sent under
    // the old one.
    const RequestNo refresh = s.flight_list.requests.newest;
    search("ZZ4799");
    apply_message(s, UiMessage{FlightsLoaded{{hits(), nullptr}, s.flight_list.requests.newest}});
    s.marks.alerts = true;
    BoardFlightList window;
    window.rows = {test::flight(1, "2026-06-15T08:00:00Z", "cancelled")};
    apply_message(s, UiMessage{FlightsRefreshed{{window, nullptr}, refresh}});
    EXPECT_FALSE(s.list_refreshing);
    EXPECT_EQ(test::board_numbers(s), (Names{"ZZ4799"}));
    EXPECT_TRUE(s.marks.unseen.empty());
    EXPECT_FALSE(s.marks.bell_pending);

    // Drops the jobs queued so far, leaving only those that Reload starts to be compared.
    fx.jobs.clear();
    apply_action(s, Action{K::Reload});
    EXPECT_FALSE(s.search_results);
    EXPECT_EQ(fx.job_names(), (Names{"tui-flights-refresh", "tui-header-info", "tui-eff-ready"}));
}

// Leaving search mode with R: the window's flights replace the hits without being compared
// with them, and the filter of before the search comes back.
TEST_F(Search, LeavingWithReloadBringsBackTheFilterAndMarksNothing) {
    s.horizon = Horizon::Next6h;
    s.attention_only = true;
    s.marks.alerts = true;
    search("ZZ1");
    // A superseded hit of flight 1: another STD, another plan status, no exception counts.
    BoardFlightList found;
    // Flight 1 appears twice with different times, one of them released. If the window's list were
    // compared with these hits, its changed status and critical exception would mark the flight
    // and ring.
    found.rows = {test::flight(1, "2026-06-14T23:00:00Z"), test::flight(1, "2026-06-15T08:00:00Z")};
    found.rows[0].plan_status = BoardPlanStatus::Released;
    apply_message(s, UiMessage{FlightsLoaded{{found, nullptr}, s.flight_list.requests.newest}});
    search("ZZ2");  // a second search keeps the filter of before the first
    apply_message(s, UiMessage{FlightsLoaded{{found, nullptr}, s.flight_list.requests.newest}});
    EXPECT_EQ(s.horizon, Horizon::All);

    fx.jobs.clear();
    apply_action(s, Action{K::Reload});
    EXPECT_FALSE(s.search_results);
    EXPECT_EQ(s.horizon, Horizon::Next6h);
    EXPECT_TRUE(s.attention_only);
    EXPECT_EQ(fx.job_names(), (Names{"tui-flights-refresh", "tui-header-info", "tui-eff-ready"}));

    BoardFlightList window;
    // Half an hour ahead with one critical exception, it passes both restored filters. Flight 2
    // lies within six hours too but needs no attention, so ZZ1 alone is shown.
    auto f1 = test::flight(1, "2026-06-15T07:30:00Z");
    f1.plan_status = BoardPlanStatus::Recalculated;
    f1.exceptions_critical = 1;
    window.rows = {f1, test::flight(2, "2026-06-15T09:00:00Z")};
    // Set to false first, so that finding it true afterwards proves that replacing the hits asked
    // for it.
    s.list_recenter = false;
    apply_message(s, UiMessage{FlightsRefreshed{{window, nullptr}, s.flight_list.requests.newest}});
    EXPECT_EQ(test::board_numbers(s), (Names{"ZZ1"}));  // attention only, next 6 h
    EXPECT_TRUE(s.marks.unseen.empty());
    EXPECT_TRUE(s.marks.recent_changes.empty());
    EXPECT_FALSE(s.marks.bell_pending);
    EXPECT_TRUE(s.list_recenter);
    // This flag describes the rows in the list, while search_results describes the mode, which had
    // already ended at Reload.
    EXPECT_FALSE(s.list_holds_hits);

    // The next refresh compares window with window again.
    f1.exceptions_critical = 2;
    // The list holds its own copy of the row, so raising the count in f1 has to be written back.
    // Going from 1 to 2 critical exceptions then marks and rings.
    window.rows[0] = f1;
    refresh_flights(s);
    apply_message(s, UiMessage{FlightsRefreshed{{window, nullptr}, s.flight_list.requests.newest}});
    EXPECT_EQ(s.marks.unseen.size(), 1u);
    EXPECT_TRUE(s.marks.bell_pending);
}

TEST_F(Search, ATenantSwitchAlsoEndsSearchModeWithTheFilterOfBefore) {
    s.horizon = Horizon::Today;
    search("ZZ1");
    // Called directly instead of through the Reload action; it restores the filter as well and
    // then forgets the saved one.
    reload_board(s);
    EXPECT_FALSE(s.search_results);
    EXPECT_EQ(s.horizon, Horizon::Today);
    EXPECT_FALSE(s.filter_before_search);
}

}  // namespace
}  // namespace kelvra

namespace kelvra {
namespace {

// A list answer names the request it answers (the window's, or a search's); one the board
// no longer waits for is dropped, whether it brings flights or a failure.
TEST_F(Search, ListAnswersTheBoardNoLongerWaitsForAreDropped) {
    // What a case hands back: the number its answer will carry, and whether that answer brings
    // search hits or the window's flights.
    struct Asked {
        RequestNo request;
        bool hits;
    };
    struct Case {
        const char* what;
        std::function<Asked()> steps;  // what the board does; the answer it then gets
        bool kept;
    };
    // Reads the number at the moment of the call, so a case that calls it before a further step
    // keeps the older number.
    const auto newest = [&] { return s.flight_list.requests.newest; };
    // The steps refer to the fixture's state by reference and therefore act on whatever state the
    // loop has just put there.
    const Case cases[] = {
        {"a window list asked before a search", [&] {
             reload_board(s);
             const RequestNo window = newest();
             search("ZZ4799");
             return Asked{window, false};
         }, false},
        {"an earlier search's hits", [&] {
             search("ZZ1");
             const RequestNo first = newest();
             search("ZZ4799");
             return Asked{first, true};
         }, false},
        {"a search's hits after R left search mode", [&] {
             search("ZZ4799");
             const RequestNo hits = newest();
             apply_action(s, Action{K::Reload});
             return Asked{hits, true};
         }, false},
        {"the window list after R left search mode", [&] {
             search("ZZ4799");
             apply_action(s, Action{K::Reload});
             return Asked{newest(), false};
         }, true},
        {"the last search's hits", [&] {
             search("ZZ1");
             search("ZZ4799");
             return Asked{newest(), true};
         }, true},
    };
    for (const bool failed : {false, true})
        for (const auto& c : cases) {
            // Ten runs, five cases each with flights and with a failure, share one fixture.
            // Replacing the state also drops its pointer to the fake effects, so SetUp has to run
            // again before the steps.
            s = AppState{};
            SetUp();
            const Asked asked = c.steps();
            // Taken before the answer arrives: kept or dropped, an answer must not change the
            // mode.
            const bool searching = s.search_results;
            // Starts with neither value nor error; exactly one of them is filled in below.
            FlightsLoaded answer{{std::nullopt, nullptr}, asked.request};
            if (failed)
                answer.result.error = std::make_exception_ptr(Failure(FailureKind::Unreachable, "connecting to x"));
            else
                answer.result.value =
                    asked.hits ? hits() : BoardFlightList{{test::flight(7, "2026-06-15T10:00:00Z")}, 1, false};
            apply_message(s, UiMessage{std::move(answer)});
            EXPECT_EQ(s.search_results, searching) << c.what;
            // After a dropped answer the board is still waiting for its newest request. Even an
            // outdated failure must not end the loading state.
            if (!c.kept) {
                EXPECT_TRUE(s.flight_list.loading()) << c.what << (failed ? " (failed)" : "");
                EXPECT_TRUE(s.board_rows.empty()) << c.what;
                EXPECT_FALSE(s.list_holds_hits) << c.what;
            } else if (failed) {
                EXPECT_EQ(s.flight_list.state, SlotState::Failed) << c.what;
            } else {
                // The two possible answers carry different flights, ZZ4799 for hits and ZZ7 for
                // the window, so the number on the board tells which list was taken.
                EXPECT_EQ(test::board_numbers(s), (Names{asked.hits ? "ZZ4799" : "ZZ7"})) << c.what;
                EXPECT_EQ(s.list_holds_hits, asked.hits) << c.what;
            }
        }
}

}  // namespace
}  // namespace kelvra
