// The exception board's actions, results and loaders, with the jobs they would start.
#include <gtest/gtest.h>

#include "client/hub_client.hpp"
#include "core/failure.hpp"
#include "tui/actions.hpp"
#include "tui/board_rows.hpp"
#include "tui/exception_fixture.hpp"
#include "tui/exceptions/exception_actions.hpp"
#include "tui/exceptions/exception_loaders.hpp"
#include "tui/fake_effects.hpp"
#include "tui/messages.hpp"

namespace kelvra {
namespace {

using test::at;
using test::exception_flight;
using Names = std::vector<std::string>;
using K = ActionKind;

// Fixture whose jobs are recorded by the fake effects instead of run, so a test checks which jobs
// an action starts and then plays the hub's answer itself with apply_message. The clock stands at
// 07:00 UTC and the board starts open.
class ExceptionBoard : public ::testing::Test {
protected:
    void SetUp() override {
        test::use_fake_world(s, fx);
        fx.utc = at("2026-06-15T07:00:00Z");
        s.exceptions.open = true;
    }
    // Flights 1..n on the board's list, the first selected, nothing started yet.
    void flights(int n) {
        std::vector<FlightExceptionSummary> list;
        // Numbering starts at 1, so index i holds flight i + 1 with i + 1 warnings; selected 2
        // means ZZ3.
        for (int i = 1; i <= n; ++i) list.push_back(exception_flight(i));
        test::load_exception_flights_into(s, std::move(list));
    }
    void apply(K kind) { apply_action(s, Action{kind}); }
    std::exception_ptr failure(const char* text) {
        // Answers carry their error as an exception_ptr beside an empty value, so this makes the
        // second half of such a pair.
        return std::make_exception_ptr(Failure(FailureKind::Other, text));
    }
    test::FakeEffects fx;
    AppState s;
};

TEST_F(ExceptionBoard, OpeningResetsTheBoardAndLoadsItsFlights) {
    s.exceptions.open = false;
    // Every field is given a leftover value first, so that the checks below prove a reset and not
    // a default.
    s.exceptions.selected = 4;
    s.exceptions.history_cursor = 3;
    s.exceptions.history_top = 2;
    s.exceptions.detail_focused = true;
    s.exceptions.status = "old";
    apply(K::OpenExceptionBoard);
    EXPECT_TRUE(s.exceptions.open);
    EXPECT_FALSE(s.exceptions.detail_focused);
    // One sum covers three resets: a leftover 4, 3 or 2 would show in it.
    EXPECT_EQ(s.exceptions.selected + s.exceptions.history_cursor + s.exceptions.history_top, 0u);
    EXPECT_FALSE(s.exceptions.status);
    EXPECT_TRUE(s.exceptions.flights.loading());
    EXPECT_EQ(fx.job_names(), Names{"tui-exception-flights"});

    // Made dirty again, because closing has to clear the focus and cursor by itself.
    s.exceptions.detail_focused = true;
    s.exceptions.history_cursor = 3;
    apply(K::CloseExceptionBoard);
    EXPECT_FALSE(s.exceptions.open);
    EXPECT_FALSE(s.exceptions.detail_focused);
    EXPECT_EQ(s.exceptions.history_cursor, 0u);
}

TEST_F(ExceptionBoard, SelectionMovesClampAndLoadTheDetailOnce) {
    flights(3);
    // A nonzero cursor shows whether a press counts as a change of flight: it stays 2 when the
    // selection cannot move and goes to 0 when it does.
    s.exceptions.history_cursor = 2;
    apply(K::ExceptionUp);  // already at the top: the detail is still asked for
    EXPECT_EQ(s.exceptions.selected, 0u);
    EXPECT_EQ(s.exceptions.history_cursor, 2u);
    EXPECT_EQ(fx.job_names(), Names{"tui-exception-detail"});
    apply(K::ExceptionUp);  // the same flight is loading: no second request
    EXPECT_EQ(fx.jobs.size(), 1u);
    // From index 0 the three presses give 1, 2 and 2. The first two each ask for a new flight's
    // detail; the third is clamped and finds flight 3 already loading, so the job count goes from
    // 1 to 3.
    apply(K::ExceptionDown);
    apply(K::ExceptionDown);
    apply(K::ExceptionDown);
    EXPECT_EQ(s.exceptions.selected, 2u);
    EXPECT_EQ(s.exceptions.history_cursor, 0u);
    EXPECT_EQ(s.exceptions.detail.awaited, FlightTarget{test::flight_uuid(3)});
    EXPECT_EQ(fx.jobs.size(), 3u);
    s.exceptions.detail.state = SlotState::Failed;  // a failed detail is asked again
    // The selection is still clamped at 2, so the fourth job comes from the failed state alone and
    // not from a move.
    apply(K::ExceptionDown);
    EXPECT_EQ(fx.jobs.size(), 4u);
}

TEST_F(ExceptionBoard, CursorMovesAndPagesKeepTheViewInRange) {
    // Each case sets the row count, the visible rows, the cursor and the first visible row, then
    // gives the cursor and first row wanted after one action.
    struct Case {
        std::size_t rows, page, cursor, top;
        K action;
        std::size_t want_cursor, want_top;
    };
    // A page moves the cursor by one row less than the page size, so one row stays in view: 24
    // goes to 15, then to 6, with a page of 10. The top moves just far enough to show the cursor:
    // End on 25 rows gives 25 - 10 = 15, and stepping from row 9 to 10 gives 1. A top of 3 over 5
    // rows falls back to 0, since all of them fit.
    const Case cases[] = {
        {25, 10, 0, 0, K::ExceptionEnd, 24, 15},
        {25, 10, 24, 15, K::ExceptionPageUp, 15, 15},
        {25, 10, 15, 15, K::ExceptionPageUp, 6, 6},
        {25, 10, 0, 0, K::ExceptionPageDown, 9, 0},
        {25, 10, 9, 0, K::ExceptionDetailDown, 10, 1},
        {25, 10, 20, 15, K::ExceptionHome, 0, 0},
        {25, 10, 24, 15, K::ExceptionDetailDown, 24, 15},
        {25, 10, 0, 0, K::ExceptionDetailUp, 0, 0},
        {25, 0, 0, 0, K::ExceptionPageDown, 1, 1},  // not drawn yet: a page is one row
        {5, 10, 0, 3, K::ExceptionEnd, 4, 0},       // the window never runs past the end
        {0, 10, 0, 0, K::ExceptionEnd, 0, 0},
    };
    // The detail loaded below belongs to the selected flight, so one has to be on the list first.
    flights(1);
    for (const auto& c : cases) {
        // Rows, page, cursor and top are all set anew, so no case depends on the one before it.
        test::load_exception_detail_into(s, test::exception_rows(static_cast<int>(c.rows)));
        s.exceptions.history_page = c.page;
        s.exceptions.history_cursor = c.cursor;
        s.exceptions.history_top = c.top;
        apply(c.action);
        EXPECT_EQ(s.exceptions.history_cursor, c.want_cursor) << c.rows << " rows, action " << int(c.action);
        EXPECT_EQ(s.exceptions.history_top, c.want_top) << c.rows << " rows, action " << int(c.action);
    }
}

TEST_F(ExceptionBoard, AcknowledgementNeedsTwoPressesOnTheSameFlight) {
    flights(3);
    // The first press just arms and asks. The count in the prompt is the selected flight's own, 1
    // for flight 1.
    apply(K::AckExceptionFlight);
    EXPECT_TRUE(s.exceptions.ack_armed);
    EXPECT_EQ(s.exceptions.status, "Press A again to acknowledge all 1 open exception(s) of ZZ1");
    apply(K::ExceptionDown);  // any other action disarms
    EXPECT_FALSE(s.exceptions.ack_armed);
    EXPECT_FALSE(s.exceptions.status);
    apply(K::AckExceptionFlight);
    // The arming records the flight's id, so the second press is tied to that flight and not to a
    // position in the list.
    EXPECT_EQ(s.exceptions.ack_armed_flight, test::flight_uuid(2));
    // Home disarms as well, but it moves the exception cursor and not the flight selection: flight
    // 2 is still selected, as the status below shows.
    apply(K::ExceptionHome);
    apply(K::AckExceptionFlight);  // armed again, not sent
    EXPECT_TRUE(s.exceptions.ack_armed);
    // The moves above started detail jobs; clearing them leaves the acknowledgement as the one job
    // to check.
    fx.jobs.clear();
    apply(K::AckExceptionFlight);
    EXPECT_FALSE(s.exceptions.ack_armed);
    EXPECT_EQ(s.exceptions.status, "Acknowledging 2 for ZZ2…");
    EXPECT_EQ(fx.job_names(), Names{"tui-ack-flight"});

    s.exceptions.flights.state = SlotState::Loading;  // nothing to acknowledge: the arming stays as it was
    s.exceptions.ack_armed = true;
    apply(K::AckExceptionFlight);
    EXPECT_TRUE(s.exceptions.ack_armed);
    // The single job is the acknowledgement already sent; the press during loading added none.
    EXPECT_EQ(fx.jobs.size(), 1u);
}

TEST_F(ExceptionBoard, OpenAllAndHorizonStartAgainFromTheTop) {
    flights(3);
    // Both actions change which flights the list holds, so an old position would point at an
    // unrelated flight. The same starting mess is set for each action in turn.
    for (const K kind : {K::ToggleExceptionOpenAll, K::CycleExceptionHorizon}) {
        s.exceptions.selected = 2;
        s.exceptions.history_cursor = 4;
        s.exceptions.detail_focused = true;
        // Without this the second action's check would also see the first action's job.
        fx.jobs.clear();
        apply(kind);
        EXPECT_EQ(s.exceptions.selected + s.exceptions.history_cursor, 0u);
        EXPECT_FALSE(s.exceptions.detail_focused);
        EXPECT_EQ(fx.job_names(), Names{"tui-exception-flights"});
    }
    EXPECT_TRUE(s.exceptions.show_all);
    // One press has moved the horizon to Today; from All the cycle wraps round to Next6h.
    EXPECT_EQ(s.exceptions.horizon, Horizon::Today);
    s.exceptions.horizon = Horizon::All;
    apply(K::CycleExceptionHorizon);
    EXPECT_EQ(s.exceptions.horizon, Horizon::Next6h);

    // A plain reload keeps the view, so unlike the two actions above it keeps the selection too.
    // The list is loaded again first because those actions left it waiting for an answer.
    flights(3);
    s.exceptions.selected = 2;
    apply(K::ReloadExceptions);
    EXPECT_EQ(s.exceptions.selected, 2u);
}

// The board holds flights 1 to 4; flight 3 needs no attention and flight 4 departs in two days.
class Jump : public ExceptionBoard {
protected:
    void SetUp() override {
        // The base setup comes first, since the rebuild below needs its clock.
        ExceptionBoard::SetUp();
        auto busy = [](int n, const char* std_text) {
            auto f = test::flight(n, std_text);
            // One critical exception is what lets a flight through the attention filter; flight 3
            // is built without it.
            f.exceptions_critical = 1;
            return f;
        };
        test::load_flights(s, {busy(1, "2026-06-15T08:00:00Z"), busy(2, "2026-06-15T09:00:00Z"),
                               test::flight(3, "2026-06-15T10:00:00Z"), busy(4, "2026-06-17T10:00:00Z")});
        s.horizon = Horizon::Next12h;
        s.attention_only = true;
        // The rows are derived from the flights and both filters, so this has to follow them. It
        // leaves ZZ1 and ZZ2: flight 3 fails the attention filter and flight 4 lies outside the
        // twelve hours.
        rebuild_board_rows(s, fx.utc, std::nullopt);
    }
    void jump_to(std::optional<std::int64_t> halvo) {
        // The canonical id stays that of flight 1 whatever halvo is, so landing on ZZ2 or ZZ3
        // shows that the jump matches by halvo id.
        auto f = exception_flight(1);
        f.halvo_id = halvo;
        test::load_exception_flights_into(s, {f});
        // A successful jump closes the board and a failed one leaves a status, so both are set
        // back to allow several jumps in one test.
        s.exceptions.open = true;
        s.exceptions.status.reset();
        apply(K::JumpToExceptionFlight);
    }
    // Dereferences the selected flight, so a flight has to be selected when this is called.
    std::string selected_number() const { return selected_flight(s)->flight_number.value_or("?"); }
};

TEST_F(Jump, FindsTheFlightWideningTheFilterOnlyWhenNeeded) {
    jump_to(2);
    EXPECT_FALSE(s.exceptions.open);
    EXPECT_EQ(selected_number(), "ZZ2");
    // Flight 2 was already among the visible rows, so the filter is left alone.
    EXPECT_TRUE(s.attention_only);

    jump_to(3);  // hidden by the attention filter: found after widening, which stays
    EXPECT_FALSE(s.exceptions.open);
    EXPECT_EQ(selected_number(), "ZZ3");
    EXPECT_FALSE(s.attention_only);
    // Widening drops both limits together, even though the attention filter alone was hiding
    // flight 3.
    EXPECT_EQ(s.horizon, Horizon::All);
}

TEST_F(Jump, SaysWhenTheFlightIsOutsideEveryWindowOrUnmapped) {
    // No flight 77 exists even with the filters wide open, so the jump fails and the filters and
    // rows end as they began. The exception board stays open to show the reason.
    jump_to(77);
    EXPECT_TRUE(s.exceptions.open);
    EXPECT_EQ(s.exceptions.status, "Flight 77 is not in the flight list's time window");
    EXPECT_TRUE(s.attention_only);
    EXPECT_EQ(s.horizon, Horizon::Next12h);
    EXPECT_EQ(test::board_numbers(s), (Names{"ZZ1", "ZZ2"}));

    // A missing id and one too large for 32 bits (2^40) get the same answer as a flight without a
    // mapping.
    for (const std::optional<std::int64_t> halvo : {std::optional<std::int64_t>(), std::optional<std::int64_t>(1LL << 40)}) {
        jump_to(halvo);
        EXPECT_EQ(s.exceptions.status, "This flight has no HALVO mapping any more, so it cannot be opened");
    }
    // With an empty list there is no selected flight at all, and the action must cope with that
    // and say the same.
    test::load_exception_flights_into(s, {});
    apply(K::JumpToExceptionFlight);
    EXPECT_EQ(s.exceptions.status, "This flight has no HALVO mapping any more, so it cannot be opened");
    EXPECT_TRUE(s.exceptions.open);
}

TEST_F(ExceptionBoard, NewListClampsTheSelectionAndEmptiesBothPanes) {
    flights(10);
    // Index 6 is valid for ten flights but not for the three that arrive, so it has to fall to 2,
    // the last one.
    s.exceptions.selected = 6;
    // Both panes hold leftovers from the old list, in different states, to show that the new list
    // clears them whatever they held.
    s.exceptions.detail.state = SlotState::Loaded;
    s.exceptions.history.state = SlotState::Failed;
    s.exceptions.history.awaited = FlightTarget{test::flight_uuid(5)};
    FlightSummaryResponse answer;
    for (int i = 1; i <= 3; ++i) answer.flights.push_back(exception_flight(i));
    // The total comes from the pagination and not from the flights received, so 250 stands beside
    // a list of three.
    answer.pagination.total = 250;
    // The request number comes from ask(), so the answer counts as the newest. The empty view in
    // the middle has to equal the view the board starts with, or the answer would be dropped.
    apply_message(s, UiMessage{ExceptionFlightsLoaded{{answer, nullptr}, {}, s.exceptions.flights.requests.ask()}});
    EXPECT_EQ(s.exceptions.selected, 2u);
    EXPECT_EQ(s.exceptions.flights_total, 250);
    EXPECT_EQ(s.exceptions.history.state, SlotState::Empty);
    EXPECT_FALSE(s.exceptions.history.awaited);
    EXPECT_TRUE(s.exceptions.detail.loading());
    // The detail asked for is that of the clamped selection, index 2, which is flight 3.
    EXPECT_EQ(s.exceptions.detail.awaited, FlightTarget{test::flight_uuid(3)});
    EXPECT_EQ(fx.job_names(), Names{"tui-exception-detail"});

    fx.jobs.clear();
    // A failed list leaves no flight to select: the selection goes to 0, the detail is emptied and
    // no detail job starts. The last known total stays.
    apply_message(s, UiMessage{ExceptionFlightsLoaded{
                         {std::nullopt, failure("hub down")}, {}, s.exceptions.flights.requests.ask()}});
    EXPECT_EQ(s.exceptions.selected, 0u);
    EXPECT_EQ(s.exceptions.flights.state, SlotState::Failed);
    EXPECT_EQ(s.exceptions.flights.error, "hub down");
    EXPECT_EQ(s.exceptions.flights_total, 250);
    EXPECT_EQ(s.exceptions.detail.state, SlotState::Empty);
    EXPECT_TRUE(fx.jobs.empty());
}

TEST_F(ExceptionBoard, DetailAndHistoryAreKeptOnlyForWhatThePaneAwaits) {
    flights(2);
    load_exception_detail(s);
    // Both detail answers below carry this same number, so the flight id alone decides: flight 2's
    // is dropped and flight 1's is kept.
    const RequestNo detail = s.exceptions.detail.requests.newest;
    apply_message(
        s, UiMessage{ExceptionDetailLoaded{test::flight_uuid(2), {test::exception_rows(2), nullptr}, false, detail}});
    EXPECT_TRUE(s.exceptions.detail.loading());
    apply_message(
        s, UiMessage{ExceptionDetailLoaded{test::flight_uuid(1), {test::exception_rows(2), nullptr}, false, detail}});
    ASSERT_EQ(s.exceptions.detail.state, SlotState::Loaded);
    ASSERT_TRUE(s.exceptions.detail.value);
    EXPECT_EQ(s.exceptions.detail.value->size(), 2u);

    EXPECT_FALSE(load_exception_history(s));  // the history view is off
    s.exceptions.history_view = true;
    // With two rows, cursor 9 is clamped to row 1, whose id is that of 1001.
    s.exceptions.history_cursor = 9;  // past the end: the last exception
    EXPECT_TRUE(load_exception_history(s));
    EXPECT_EQ(s.exceptions.history.awaited, FlightTarget{test::flight_uuid(1001)});
    const RequestNo history = s.exceptions.history.requests.newest;
    // This answer is for row 0 while the pane awaits row 1, so the pane goes on loading although
    // the request number is right.
    apply_message(s, UiMessage{ExceptionHistoryLoaded{
                         test::flight_uuid(1000), {std::vector<EvidenceEvent>(3), nullptr}, history}});
    EXPECT_TRUE(s.exceptions.history.loading());
    apply_message(s,
                  UiMessage{ExceptionHistoryLoaded{test::flight_uuid(1001), {std::nullopt, failure("gone")}, history}});
    EXPECT_EQ(s.exceptions.history.error, "gone");
    // A failed history is not retried for the same exception, unlike a failed detail, which the
    // next move asks for again.
    EXPECT_FALSE(load_exception_history(s));  // not asked again for the same exception
    s.exceptions.history_cursor = 0;
    EXPECT_TRUE(load_exception_history(s));
    s.exceptions.open = false;
    // Row 1 differs from the row 0 just asked for, so the refusal below can come only from the
    // closed board.
    s.exceptions.history_cursor = 1;
    EXPECT_FALSE(load_exception_history(s));
    // The two successful history loads each started a job and the three refused ones started none.
    EXPECT_EQ(fx.job_names(), (Names{"tui-exception-detail", "tui-exception-history", "tui-exception-history"}));
}

TEST_F(ExceptionBoard, AcknowledgedReloadsListAndHeaderOrSaysWhy) {
    flights(2);
    // The number in the status is the count the hub returned. Acknowledging changes both the list
    // and the header's figures, so both are asked for again.
    apply_message(s, UiMessage{FlightAcknowledged{{std::uint64_t{4}, nullptr}}});
    EXPECT_EQ(s.exceptions.status, "Acknowledged 4 exception(s)");
    EXPECT_EQ(fx.job_names(), (Names{"tui-exception-flights", "tui-header-info"}));
    fx.jobs.clear();
    apply_message(s, UiMessage{FlightAcknowledged{{std::nullopt, failure("timed out")}}});
    EXPECT_EQ(s.exceptions.status, "Could not acknowledge: timed out");
    // Nothing changed on the hub as far as the board knows, so a failure reloads nothing.
    EXPECT_TRUE(fx.jobs.empty());
}

TEST_F(ExceptionBoard, StreamRefreshReloadsOnlyAnOpenBoard) {
    s.exceptions.open = false;
    // A closed board starts no job for incoming events; opening it loads the flights anyway.
    refresh_exceptions_after_events(s);
    EXPECT_TRUE(fx.jobs.empty());
    s.exceptions.open = true;
    refresh_exceptions_after_events(s);
    EXPECT_EQ(fx.job_names(), Names{"tui-exception-flights"});
}

}  // namespace
}  // namespace kelvra

namespace kelvra {
namespace {

// An answer for a view of the board that is no longer shown (another horizon, or with or
// without the acknowledged exceptions) is dropped; the answer for the view shown is kept.
TEST_F(ExceptionBoard, AnswersForAViewNoLongerShownAreDropped) {
    FlightSummaryResponse answer;
    answer.flights = {exception_flight(1), exception_flight(2)};
    load_exception_flights(s);
    // Taken before the horizon changes, so it describes the view of the first request.
    const ExceptionView before{s.exceptions.horizon, s.exceptions.show_all};
    apply(K::CycleExceptionHorizon);
    // Tagged with the newest request, so that only the view tells them apart.
    const auto newest = [&] { return s.exceptions.flights.requests.newest; };
    apply_message(s, UiMessage{ExceptionFlightsLoaded{{answer, nullptr}, before, newest()}});
    EXPECT_TRUE(s.exceptions.flights.loading());
    // A late failure has to be dropped too, or it would replace the loading state of the current
    // view with an error.
    apply_message(s, UiMessage{ExceptionFlightsLoaded{{std::nullopt, failure("late")}, before, newest()}});
    EXPECT_TRUE(s.exceptions.flights.loading());

    apply(K::ToggleExceptionOpenAll);
    const ExceptionView shown{s.exceptions.horizon, s.exceptions.show_all};
    // The horizon matches here and just the show_all flag differs, so both parts of the view have
    // to be compared.
    apply_message(s, UiMessage{ExceptionFlightsLoaded{{answer, nullptr}, {s.exceptions.horizon, false}, newest()}});
    EXPECT_TRUE(s.exceptions.flights.loading());
    apply_message(s, UiMessage{ExceptionFlightsLoaded{{answer, nullptr}, shown, newest()}});
    ASSERT_EQ(s.exceptions.flights.state, SlotState::Loaded);
    // Accepting the list has started the detail of its first flight, which the rest of the test
    // answers.
    ASSERT_TRUE(s.exceptions.detail.loading());

    // The first flight's exceptions as the view without the acknowledged ones gave them.
    const RequestNo detail = s.exceptions.detail.requests.newest;
    // Flight and request number are right, but the flag says the rows were asked for without the
    // acknowledged ones, so they are dropped while the board shows all.
    apply_message(
        s, UiMessage{ExceptionDetailLoaded{test::flight_uuid(1), {test::exception_rows(1), nullptr}, false, detail}});
    EXPECT_TRUE(s.exceptions.detail.loading());
    apply_message(
        s, UiMessage{ExceptionDetailLoaded{test::flight_uuid(1), {test::exception_rows(2), nullptr}, true, detail}});
    ASSERT_EQ(s.exceptions.detail.state, SlotState::Loaded);
    // The dropped answer had one row and the kept one two, so the size tells which was stored.
    EXPECT_EQ(s.exceptions.detail.value->size(), 2u);
}

}  // namespace
}  // namespace kelvra
