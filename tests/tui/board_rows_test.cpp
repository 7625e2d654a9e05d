// The board's filter, order and default selection, and the jump search.
#include <gtest/gtest.h>

#include "tui/board_rows.hpp"
#include "tui/board_fixture.hpp"

namespace kelvra {
namespace {

using test::at;
using test::board_numbers;
using test::flight;

using Names = std::vector<std::string>;

// Next6h starts two hours before now: at 12:00:00 it runs from 10:00:00 to 18:00:00 with both ends
// included. ZZ2 is one second too early and ZZ4 one second too late. ZZ5 has no time, passes each
// of the three horizons and stands last.
TEST(BoardRows, HorizonWindowsAreInclusiveToTheSecond) {
    const UtcTime now = at("2026-06-15T12:00:00Z");
    AppState s;
    s.horizon = Horizon::Next6h;
    test::load_flights(s, {flight(1, "2026-06-15T10:00:00Z"), flight(2, "2026-06-15T09:59:59Z"),
                           flight(3, "2026-06-15T18:00:00Z"), flight(4, "2026-06-15T18:00:01Z"),
                           flight(5, ""), flight(6, "2026-06-16T00:00:00Z"), flight(7, "2026-06-16T00:00:01Z")});
    rebuild_board_rows(s, now, std::nullopt);
    EXPECT_EQ(board_numbers(s), (Names{"ZZ1", "ZZ3", "ZZ5"}));
    // Only the end moves, to 00:00:00 of the next day: ZZ6 on that second comes in, ZZ7 one second
    // later does not, and ZZ2 is still too early.
    s.horizon = Horizon::Next12h;
    rebuild_board_rows(s, now, std::nullopt);
    EXPECT_EQ(board_numbers(s), (Names{"ZZ1", "ZZ3", "ZZ4", "ZZ6", "ZZ5"}));
    s.horizon = Horizon::All;
    rebuild_board_rows(s, now, std::nullopt);
    EXPECT_EQ(board_numbers(s), (Names{"ZZ2", "ZZ1", "ZZ3", "ZZ4", "ZZ6", "ZZ7", "ZZ5"}));
}

// Today is the calendar day of now, not a span around it: at 23:30Z a flight 40 minutes ahead is
// off the board, while one from 00:00:00 that morning is on it.
TEST(BoardRows, TodayIsTheUtcDate) {
    AppState s;
    s.horizon = Horizon::Today;
    test::load_flights(s, {flight(1, "2026-06-16T00:10:00Z"), flight(2, "2026-06-15T23:59:59Z"),
                           flight(3, "2026-06-15T00:00:00Z"), flight(4, "2026-06-14T23:50:00Z")});
    rebuild_board_rows(s, at("2026-06-15T23:30:00Z"), std::nullopt);
    EXPECT_EQ(board_numbers(s), (Names{"ZZ3", "ZZ2"}));
    const auto w = horizon_window(Horizon::Today, at("2026-06-16T00:30:00Z"));
    // Both ends are optional, so they must be checked before they are dereferenced below.
    ASSERT_TRUE(w.start && w.end);
    EXPECT_EQ(w.start->to_rfc3339(), "2026-06-16T00:00:00Z");
    // The end is the last second of the day and not the next midnight, because the bounds are
    // inclusive.
    EXPECT_EQ(w.end->to_rfc3339(), "2026-06-16T23:59:59Z");
}

// Descending is not the ascending board reversed: ZZ2 and ZZ4 share 10:00 and keep their list
// order both ways, and ZZ1 and ZZ5 without a time stay at the end both ways.
TEST(BoardRows, SortTiesKeepListOrderAndTimelessRowsGoLast) {
    AppState s;
    s.horizon = Horizon::All;
    test::load_flights(s, {flight(1, ""), flight(2, "2026-06-15T10:00:00Z"), flight(3, "2026-06-15T08:00:00Z"),
                           flight(4, "2026-06-15T10:00:00Z"), flight(5, "")});
    rebuild_board_rows(s, at("2026-06-15T07:00:00Z"), std::nullopt);
    EXPECT_EQ(board_numbers(s), (Names{"ZZ3", "ZZ2", "ZZ4", "ZZ1", "ZZ5"}));
    s.sort_ascending = false;
    rebuild_board_rows(s, at("2026-06-15T07:00:00Z"), std::nullopt);
    EXPECT_EQ(board_numbers(s), (Names{"ZZ2", "ZZ4", "ZZ3", "ZZ1", "ZZ5"}));
}

// Now is 12:00, so the default is the first row in board order that departs no earlier than about
// 11:30 and is not cancelled; a missing phase does not count as cancelled. In the first case row 0
// is a second too old and row 1 is cancelled, which leaves row 2. When no row qualifies the last
// one is taken, and an empty board gives 0.
TEST(BoardRows, DefaultSelection) {
    struct Case {
        const char* name;
        std::vector<BoardFlightRow> flights;
        bool ascending;
        std::size_t expected;
    } cases[] = {
        {"first not cancelled from half an hour ago",
         {flight(1, "2026-06-15T11:29:59Z"), flight(2, "2026-06-15T11:30:00Z", "cancelled"),
          flight(3, "2026-06-15T11:45:00Z", nullptr), flight(4, "2026-06-15T13:00:00Z")},
         true, 2},
        {"only cancelled later", {flight(1, "2026-06-15T10:00:00Z"), flight(2, "2026-06-15T13:00:00Z", "cancelled")},
         true, 1},
        {"all departed: the last row", {flight(1, "2026-06-15T10:00:00Z"), flight(2, "2026-06-15T10:30:00Z")}, true, 1},
        {"timeless rows never qualify", {flight(1, "2026-06-15T10:00:00Z"), flight(2, "")}, true, 1},
        {"descending: the latest first", {flight(1, "2026-06-15T12:30:00Z"), flight(2, "2026-06-15T14:00:00Z")},
         false, 0},
        {"empty board", {}, true, 0},
    };
    for (auto& c : cases) {
        AppState s;
        s.horizon = Horizon::All;
        s.sort_ascending = c.ascending;
        // Row 7 lies outside each of these boards, so an index the rebuild failed to set would
        // show up in the comparison.
        s.selected_row = 7;
        test::load_flights(s, c.flights);
        rebuild_board_rows(s, at("2026-06-15T12:00:00Z"), std::nullopt);
        EXPECT_EQ(s.selected_row, c.expected) << c.name;
    }
}

TEST(BoardRows, KeptFlightStaysSelectedOrTheIndexIsCut) {
    AppState s;
    s.horizon = Horizon::All;
    test::load_flights(s, {flight(1, "2026-06-15T08:00:00Z"), flight(2, "2026-06-15T09:00:00Z"),
                           flight(3, "2026-06-15T10:00:00Z")});
    rebuild_board_rows(s, at("2026-06-15T07:00:00Z"), std::nullopt);
    s.selected_row = 2;
    s.sort_ascending = false;
    // kept_flight is evaluated before the rebuild starts, so it still sees the old rows, where row
    // 2 is ZZ3. Descending order then puts ZZ3 at row 0 and the selection follows it.
    rebuild_board_rows(s, at("2026-06-15T07:00:00Z"), kept_flight(s));
    EXPECT_EQ(s.selected_row, 0u);
    // Attention on: the kept flight needs none, the index is cut to the smaller board.
    s.flight_list.flights[2].plan_status = BoardPlanStatus::Modified;
    // Row 2 of the descending board is ZZ1, while flights[2] above is ZZ3, since sorting leaves
    // the flight list itself alone. The filter keeps just ZZ3, so ZZ1 cannot be found again and
    // index 2 becomes 0.
    s.selected_row = 2;
    s.attention_only = true;
    rebuild_board_rows(s, at("2026-06-15T07:00:00Z"), kept_flight(s));
    EXPECT_EQ(board_numbers(s), (Names{"ZZ3"}));
    EXPECT_EQ(s.selected_row, 0u);
}

TEST(BoardRows, AttentionAndUnseen) {
    // Each case changes one field of a row that needs no attention by itself, so the answer
    // depends on that field alone.
    auto needs = [](auto change) {
        BoardFlightRow row = flight(1, "2026-06-15T08:00:00Z");
        change(row);
        return row_needs_attention(row);
    };
    EXPECT_FALSE(needs([](BoardFlightRow&) {}));
    EXPECT_TRUE(needs([](BoardFlightRow& r) { r.plan_status = BoardPlanStatus::Recalculated; }));
    EXPECT_FALSE(needs([](BoardFlightRow& r) { r.plan_status = BoardPlanStatus::Released; }));
    EXPECT_TRUE(needs([](BoardFlightRow& r) { r.exceptions_warn = 1; }));
    EXPECT_TRUE(needs([](BoardFlightRow& r) { r.eff_mark = EffMark::ReadyStale; }));
    EXPECT_TRUE(needs([](BoardFlightRow& r) { r.eff_mark = EffMark::NotReadyStale; }));
    EXPECT_FALSE(needs([](BoardFlightRow& r) { r.eff_mark = EffMark::ReadyNoPackage; }));
    EXPECT_TRUE(needs([](BoardFlightRow& r) { r.phase = "cancelled"; }));
    // The phase is compared with its exact case.
    EXPECT_FALSE(needs([](BoardFlightRow& r) { r.phase = "Cancelled"; }));

    AppState s;
    s.attention_only = true;
    test::load_flights(s, {flight(1, "2026-06-15T08:00:00Z"), flight(2, "2026-06-16T08:00:00Z")});
    // Neither flight needs attention through its own fields; the unseen mark is what brings ZZ1
    // onto the filtered board.
    s.marks.unseen[FlightKey{test::flight_uuid(1)}] = {};
    s.marks.unseen[FlightKey{test::flight_uuid(2)}] = {};
    rebuild_board_rows(s, at("2026-06-15T08:00:00Z"), std::nullopt);
    EXPECT_EQ(board_numbers(s), (Names{"ZZ1"}));  // unseen but outside the window stays off

    // Without an id and a halvo number there is no key to look up, so the row counts as seen.
    BoardFlightRow no_key = flight(3, "");
    no_key.id.reset();
    no_key.halvo_id.reset();
    EXPECT_FALSE(is_unseen(s.marks.unseen, no_key));
    BoardFlightRow by_number = flight(1, "");
    by_number.id.reset();
    EXPECT_FALSE(is_unseen(s.marks.unseen, by_number));  // a number key never equals a UUID key
}

// Ids decide when both rows have one: different ids mean different flights although both halvo
// numbers are 1. Once an id is missing the halvo numbers are compared, and with nothing left to
// compare the rows are not the same flight.
TEST(BoardRows, SameFlightByIdThenHalvoNumber) {
    BoardFlightRow a = flight(1, ""), b = flight(1, "");
    EXPECT_TRUE(same_flight(a, b));
    b.id = test::flight_uuid(9);
    EXPECT_FALSE(same_flight(a, b));
    b.id.reset();
    EXPECT_TRUE(same_flight(a, b));
    b.halvo_id.reset();
    EXPECT_FALSE(same_flight(a, b));
}

// The query is trimmed and its case ignored, and part of a value is enough, as "zz12" is for
// ZZ123. A route may be typed with "-", ">" or no separator, but only from departure to
// destination.
TEST(JumpSearch, MatchesNumberRegistrationAirportsAndRoutes) {
    BoardFlightRow row = flight(123, "");
    for (const char* q : {"zz12", " ZZ123 ", "d-ab123", "eddf", "loww", "eddfloww", "EDDF-LOWW", "eddf>loww"})
        EXPECT_TRUE(board_row_matches(row, q)) << q;
    // A blank query matches nothing, although an empty text is contained in every string.
    for (const char* q : {"", "  ", "loww>eddf", "x"}) EXPECT_FALSE(board_row_matches(row, q)) << q;
    row.dest.reset();
    // Without a destination there is no route to compare, so a query with a separator fails even
    // when the departure fits.
    EXPECT_FALSE(board_row_matches(row, "eddf>"));
}

// The search starts behind the selected row: from row 0, "zz1" finds ZZ1X at row 2 although row 0
// matches too. From row 2 it wraps to row 0, and from row 1 "zz2" comes round to row 1 itself.
TEST(JumpSearch, WrapsAndTriesTheSelectionLast) {
    std::vector<BoardFlightRow> flights{flight(1, ""), flight(2, ""), flight(3, "")};
    flights[2].flight_number = "ZZ1X";
    const std::vector<std::size_t> rows{0, 1, 2};
    EXPECT_EQ(find_next_match(flights, rows, 0, "zz1"), 2u);
    EXPECT_EQ(find_next_match(flights, rows, 2, "zz1"), 0u);
    EXPECT_EQ(find_next_match(flights, rows, 1, "zz2"), 1u);
    // Only rows on the board are searched, so ZZ2 in the flight list is not found when no row
    // points to it.
    EXPECT_EQ(find_next_match(flights, {}, 0, "zz2"), std::nullopt);
}

}  // namespace
}  // namespace kelvra
