// Refresh comparison, unseen marks, the bell and EFF marks.
#include <gtest/gtest.h>

#include "client/hub_client.hpp"
#include "models/ops/eff_readiness.hpp"
#include "tui/board_fixture.hpp"
#include "tui/board_rows.hpp"
#include "tui/fake_effects.hpp"
#include "tui/flight_changes.hpp"
#include "tui/hub_search.hpp"
#include "tui/jobs.hpp"
#include "tui/messages.hpp"

namespace kelvra {
namespace {

using test::at;
using test::flight;

// The key that the comparison derives from a row made by flight(n), as long as that row still has
// its UUID.
FlightKey key(int n) { return FlightKey{test::flight_uuid(n)}; }

// One transition of a single flight: before shapes the old row, after shapes the new one. Zero
// bits means that no change entry is expected, in which case plan and rings are not looked at. The
// plan codes seen here are 0 for Planned, 2 for Modified and 3 for Recalculated; 4 is expected
// when the change carries no plan status.
struct ChangeCase {
    const char* name;
    void (*before)(BoardFlightRow&);
    void (*after)(BoardFlightRow&);
    bool touched;
    std::uint8_t bits;
    std::uint8_t plan;
    bool rings;
};

TEST(BoardChanges, BitsAndBellPerChange) {
    using P = BoardPlanStatus;
    // Losing the release rings, whether to Planned or to Recalculated, while Planned to Modified
    // only marks. Becoming Released, fewer critical exceptions and an STD that disappears count as
    // touched but carry no bit. More critical exceptions ring, more warnings do not. The phase is
    // compared with exact case, and a flight that stays cancelled is not reported again.
    const ChangeCase cases[] = {
        {"same", [](BoardFlightRow&) {}, [](BoardFlightRow&) {}, false, 0, 4, false},
        {"unrel", [](BoardFlightRow& f) { f.plan_status = P::Released; },
         [](BoardFlightRow& f) { f.plan_status = P::Planned; }, true,
         change_bit::plan_status, 0, true},
        {"rel", [](BoardFlightRow&) {}, [](BoardFlightRow& f) { f.plan_status = P::Released; }, true, 0, 4, false},
        {"mod", [](BoardFlightRow&) {}, [](BoardFlightRow& f) { f.plan_status = P::Modified; }, true,
         change_bit::plan_status, 2, false},
        {"rcl", [](BoardFlightRow& f) { f.plan_status = P::Released; },
         [](BoardFlightRow& f) { f.plan_status = P::Recalculated; }, true, change_bit::plan_status, 3, true},
        {"mod to rel", [](BoardFlightRow& f) { f.plan_status = P::Modified; },
         [](BoardFlightRow& f) { f.plan_status = P::Released; }, true, 0, 4, false},
        {"critical 2 to 3", [](BoardFlightRow& f) { f.exceptions_critical = 2; },
         [](BoardFlightRow& f) { f.exceptions_critical = 3; }, true, change_bit::more_exceptions, 4, true},
        {"critical 3 to 2", [](BoardFlightRow& f) { f.exceptions_critical = 3; },
         [](BoardFlightRow& f) { f.exceptions_critical = 2; }, true, 0, 4, false},
        {"warn 0 to 4", [](BoardFlightRow&) {}, [](BoardFlightRow& f) { f.exceptions_warn = 4; }, true,
         change_bit::more_exceptions, 4, false},
        {"cancelled", [](BoardFlightRow&) {}, [](BoardFlightRow& f) { f.phase = "cancelled"; }, true,
         change_bit::cancelled, 4, true},
        {"cancelled from none", [](BoardFlightRow& f) { f.phase.reset(); },
         [](BoardFlightRow& f) { f.phase = "cancelled"; }, true, change_bit::cancelled, 4, true},
        {"still cancelled", [](BoardFlightRow& f) { f.phase = "cancelled"; },
         [](BoardFlightRow& f) { f.phase = "cancelled"; }, false, 0, 4, false},
        {"Cancelled is not cancelled", [](BoardFlightRow&) {}, [](BoardFlightRow& f) { f.phase = "Cancelled"; }, true,
         0, 4, false},
        {"std moved", [](BoardFlightRow&) {}, [](BoardFlightRow& f) { f.std = at("2026-06-15T10:15:00Z"); }, true,
         change_bit::std_moved, 4, false},
        {"std vanished", [](BoardFlightRow&) {}, [](BoardFlightRow& f) { f.std.reset(); }, true, 0, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto was = flight(1, "2026-06-15T10:00:00Z");
        // The copy is taken before c.before changes the old row, so the three fields that the
        // before steps set are carried over by hand below. A new case whose before step sets
        // another field needs that field copied too; otherwise the difference shows up as a change
        // the case did not mean.
        auto now = was;
        c.before(was);
        now.plan_status = was.plan_status;
        now.exceptions_critical = was.exceptions_critical;
        now.phase = was.phase;
        c.after(now);
        const auto report = detect_flight_changes({was}, {now});
        // Touched lists a flight for a difference of any kind in this table, changes only for one
        // that sets a bit: critical 3 to 2 gives one touched key and no change.
        EXPECT_EQ(report.touched.size(), c.touched ? 1u : 0u);
        ASSERT_EQ(report.changes.size(), c.bits ? 1u : 0u);
        // Without bits the list of changes is empty, so reading entry 0 below would be out of
        // range.
        if (!c.bits) continue;
        EXPECT_EQ(report.changes[0].bits, c.bits);
        EXPECT_EQ(report.changes[0].new_plan_status, c.plan);
        // A new state for each case, so a bell left pending by one cannot satisfy the next.
        AppState s;
        s.marks.alerts = true;
        mark_unseen_and_ring(s, report.changes, at("2026-06-15T07:00:00Z"));
        EXPECT_EQ(s.marks.bell_pending, c.rings);
        EXPECT_EQ(s.marks.unseen.size(), 1u);
    }
}

TEST(BoardChanges, NewFlightsKeylessFlightsAndDisappearances) {
    // With neither id the row has no key and is left out of both lists. With only the halvo id the
    // key holds that number, here 4. Flight 9 is in the old list alone, and a disappearance is not
    // reported, so two entries remain, in the order of the new list.
    auto keyless = flight(3, "2026-06-15T10:00:00Z");
    keyless.id.reset();
    keyless.halvo_id.reset();
    auto halvo_only = flight(4, "2026-06-15T10:00:00Z");
    halvo_only.id.reset();
    const auto report = detect_flight_changes({flight(1, "2026-06-15T10:00:00Z"), flight(9, "")},
                                              {flight(2, ""), keyless, halvo_only, flight(1, "2026-06-15T10:00:00Z")});
    ASSERT_EQ(report.touched.size(), 2u);
    EXPECT_EQ(report.touched[0], key(2));
    EXPECT_EQ(report.touched[1], FlightKey{std::int32_t{4}});
    ASSERT_EQ(report.changes.size(), 2u);
    EXPECT_EQ(report.changes[0].bits, change_bit::new_flight);
    EXPECT_EQ(report.changes[0].new_plan_status, kNoPlanStatus);

    AppState s;
    s.marks.alerts = true;
    mark_unseen_and_ring(s, report.changes, at("2026-06-15T07:00:00Z"));
    EXPECT_FALSE(s.marks.bell_pending);  // a new flight never rings
    EXPECT_EQ(s.marks.unseen.size(), 2u);
}

TEST(BoardChanges, MarksMergeAcrossRefreshes) {
    AppState s;
    auto a = flight(1, "2026-06-15T10:00:00Z");
    auto b = flight(1, "2026-06-15T10:15:00Z");
    b.exceptions_warn = 2;
    b.exceptions_critical = 1;
    auto c = flight(1, "2026-06-15T10:30:00Z");
    c.exceptions_warn = 3;
    c.exceptions_critical = 4;
    c.plan_status = BoardPlanStatus::Modified;
    // The two steps add up in one mark: warnings go 0 to 2 to 3, an increase of 2 + 1 = 3, and
    // criticals 0 to 1 to 4, which is 1 + 3 = 4. The STD before and the marking time stay those of
    // the first step, the STD after and the plan status come from the latest, and the bits are
    // joined.
    mark_unseen_and_ring(s, detect_flight_changes({a}, {b}).changes, at("2026-06-15T07:00:00Z"));
    mark_unseen_and_ring(s, detect_flight_changes({b}, {c}).changes, at("2026-06-15T07:05:00Z"));
    ASSERT_EQ(s.marks.unseen.size(), 1u);
    const UnseenMark& m = s.marks.unseen.begin()->second;
    EXPECT_EQ(m.std_before, at("2026-06-15T10:00:00Z"));
    EXPECT_EQ(m.std_after, at("2026-06-15T10:30:00Z"));
    EXPECT_EQ(m.warning_increase, 3);
    EXPECT_EQ(m.critical_increase, 4);
    EXPECT_EQ(m.bits, change_bit::std_moved | change_bit::more_exceptions | change_bit::plan_status);
    EXPECT_EQ(m.plan_status, 2);
    EXPECT_EQ(m.marked_at, at("2026-06-15T07:00:00Z"));
    EXPECT_FALSE(s.marks.bell_pending);  // alerts off
}

TEST(BoardChanges, AlertsOffMarksButNeverRings) {
    AppState s;
    auto was = flight(1, "2026-06-15T10:00:00Z");
    auto now = was;
    // The same cancellation rings in the table above, where alerts are on; here only the mark may
    // appear.
    now.phase = "cancelled";
    mark_unseen_and_ring(s, detect_flight_changes({was}, {now}).changes, at("2026-06-15T07:00:00Z"));
    EXPECT_EQ(s.marks.unseen.size(), 1u);
    EXPECT_FALSE(s.marks.bell_pending);
}

TEST(BoardChanges, RecentChangesMoveTouchedKeysToTheEnd) {
    AppState s;
    const MonoTime t0{}, t1 = t0 + std::chrono::seconds(3);
    s.marks.recent_changes = {{key(1), t0}, {key(2), t0}, {key(3), t0}};
    std::vector<FlightKey> touched{key(2), key(4)};
    // Key 2 is taken out of its place and appended with the new time, so it appears once; key 4 is
    // simply appended. Keys 1 and 3 keep their order, which leaves 1, 3, 2, 4.
    record_recent_changes(s, std::move(touched), t1);
    ASSERT_EQ(s.marks.recent_changes.size(), 4u);
    EXPECT_EQ(s.marks.recent_changes[0].first, key(1));
    EXPECT_EQ(s.marks.recent_changes[1].first, key(3));
    EXPECT_EQ(s.marks.recent_changes[2], std::make_pair(key(2), t1));
    EXPECT_EQ(s.marks.recent_changes[3].first, key(4));
}

EffReadyFlight entry(int n, bool active, bool ready, bool stale) {
    EffReadyFlight e;
    e.canonical_id = test::flight_uuid(n);
    e.has_active_package = active;
    e.ready = ready;
    e.stale = stale;
    return e;
}

TEST(EffMarks, DerivedFromTheReadinessEntry) {
    struct Case { bool active, ready, stale; EffMark mark; };
    // Staleness matters only with an active package. Without one, a ready entry becomes
    // ReadyNoPackage and one that is not ready becomes plain NotReady, even though both are stale
    // here.
    const Case cases[] = {
        {true, false, false, EffMark::NotReady},  {true, false, true, EffMark::NotReadyStale},
        {true, true, false, EffMark::Ready},       {true, true, true, EffMark::ReadyStale},
        {false, true, true, EffMark::ReadyNoPackage}, {false, false, true, EffMark::NotReady},
    };
    for (const auto& c : cases) {
        const auto e = entry(1, c.active, c.ready, c.stale);
        EXPECT_EQ(eff_mark_for(&e), c.mark);
    }
    // A null entry stands for a flight that the readiness map does not hold, and gives no mark at
    // all.
    EXPECT_EQ(eff_mark_for(nullptr), std::nullopt);
}

TEST(EffMarks, FreshToStaleMarksAndRingsWithinSixHours) {
    // now 07:00: 12:00 is 5 h away, 14:00 is 7 h, 06:00 has passed, 13:00 is the window's end.
    const char* stds[] = {"2026-06-15T12:00:00Z", "2026-06-15T14:00:00Z", "2026-06-15T06:00:00Z",
                          "2026-06-15T13:00:00Z"};
    // The window includes its end: 13:00 is exactly six hours after 07:00 and rings. All four
    // flights still get their unseen mark.
    const bool rings[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(stds[i]);
        std::vector<BoardFlightRow> flights{flight(1, stds[i])};
        std::map<Uuid, EffReadyFlight> map{{test::flight_uuid(1), entry(1, true, true, false)}};
        // This call also writes the mark into the row, and the next call compares against that
        // stored mark. The calls below therefore have to work on the same vector; a freshly built
        // row would go from none to stale instead of from fresh to stale.
        EXPECT_TRUE(stamp_eff_marks(flights, map).empty());  // none to fresh is silent
        map[test::flight_uuid(1)] = entry(1, true, true, true);
        const auto changes = stamp_eff_marks(flights, map);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].bits, change_bit::eff_stale);
        EXPECT_EQ(flights[0].eff_mark, EffMark::ReadyStale);
        EXPECT_TRUE(stamp_eff_marks(flights, map).empty());  // stale to stale says nothing
        AppState s;
        s.marks.alerts = true;
        mark_unseen_and_ring(s, changes, at("2026-06-15T07:00:00Z"));
        EXPECT_EQ(s.marks.bell_pending, rings[i]);
        EXPECT_EQ(s.marks.unseen.size(), 1u);
    }
    std::vector<BoardFlightRow> flights{flight(1, "2026-06-15T10:00:00Z")};
    // A flight absent from the readiness map is left without a mark and causes no change.
    EXPECT_TRUE(stamp_eff_marks(flights, {}).empty());
    EXPECT_EQ(flights[0].eff_mark, std::nullopt);
}

class Refresh : public ::testing::Test {
protected:
    void SetUp() override {
        test::use_fake_world(s, fx);
        fx.utc = at("2026-06-15T07:00:00Z");
        s.horizon = Horizon::All;
        s.marks.alerts = true;
    }
    void refresh(std::vector<BoardFlightRow> rows) {
        BoardFlightList list;
        list.rows = std::move(rows);
        // Asking for a number just before answering makes this the newest request, the one the
        // board accepts; an answer with an older number is dropped.
        apply_message(s, UiMessage{FlightsRefreshed{{list, nullptr}, s.flight_list.requests.ask()}});
    }
    // Declared before the state so that it is destroyed after it, since the state holds a pointer
    // to it.
    test::FakeEffects fx;
    AppState s;
};

TEST_F(Refresh, LoadMarksNothingAndTheFirstRefreshCompares) {
    BoardFlightList list;
    list.rows = {flight(1, "2026-06-15T08:00:00Z"), flight(2, "2026-06-15T09:00:00Z")};
    // The first load is the baseline: it has nothing to be compared with, so its flights are not
    // counted as new.
    apply_message(s, UiMessage{FlightsLoaded{{list, nullptr}, s.flight_list.requests.ask()}});
    EXPECT_TRUE(s.marks.unseen.empty());
    EXPECT_TRUE(s.marks.recent_changes.empty());
    auto cancelled = flight(2, "2026-06-15T09:00:00Z", "cancelled");
    // Flight 1 is unchanged, flight 2 is cancelled and rings, flight 3 is new and only marks. That
    // makes two marks and two recent changes, in the order of the list.
    refresh({flight(1, "2026-06-15T08:00:00Z"), cancelled, flight(3, "2026-06-15T10:00:00Z")});
    EXPECT_TRUE(s.marks.bell_pending);
    EXPECT_EQ(s.marks.unseen.size(), 2u);
    ASSERT_EQ(s.marks.recent_changes.size(), 2u);
    EXPECT_EQ(s.marks.recent_changes[0].first, key(2));
    // Cleared by hand so that the check after the second refresh shows whether that refresh rings
    // by itself.
    s.marks.bell_pending = false;
    refresh({flight(1, "2026-06-15T08:00:00Z"), cancelled});
    EXPECT_FALSE(s.marks.bell_pending);
    EXPECT_EQ(s.marks.unseen.size(), 1u);  // flight 3 left the list
}

// A refresh asked before a search answers after the hits arrived: it compares nothing and
// marks nothing, and the hits stay.
TEST_F(Refresh, AskedBeforeASearchItLeavesTheHitsAlone) {
    BoardFlightList window;
    window.rows = {flight(1, "2026-06-15T08:00:00Z")};
    apply_message(s, UiMessage{FlightsLoaded{{window, nullptr}, s.flight_list.requests.ask()}});
    refresh_flights(s);
    // Read before the search asks for its own number, after which newest no longer names the
    // refresh.
    const RequestNo refresh_asked = s.flight_list.requests.newest;
    submit_search(s, "ZZ7");
    BoardFlightList hits;
    hits.rows = {flight(7, "2026-06-15T08:00:00Z")};
    apply_message(s, UiMessage{FlightsLoaded{{hits, nullptr}, s.flight_list.requests.newest}});
    BoardFlightList late;
    // The cancelled phase makes a wrong comparison visible: applied to the board, this row would
    // replace the hit and could mark and ring.
    late.rows = {flight(1, "2026-06-15T08:00:00Z", "cancelled")};
    apply_message(s, UiMessage{FlightsRefreshed{{late, nullptr}, refresh_asked}});
    EXPECT_FALSE(s.list_refreshing);
    ASSERT_EQ(s.flight_list.flights.size(), 1u);
    EXPECT_EQ(s.flight_list.flights[0].flight_number, "ZZ7");
    EXPECT_TRUE(s.marks.unseen.empty());
    EXPECT_FALSE(s.marks.bell_pending);
}

}  // namespace
}  // namespace kelvra
