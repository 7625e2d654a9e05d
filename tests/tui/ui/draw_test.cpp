// The board's panes as text: the flight list, the header, the footer, the popup and the
// frame around them.
#include <gtest/gtest.h>

#include "tui-kit/popup.hpp"
#include "tui-kit/theme.hpp"
#include "tui/board_fixture.hpp"
#include "tui/actions.hpp"
#include "tui/board_rows.hpp"
#include "tui/draw_fixture.hpp"
#include "tui/fake_effects.hpp"
#include "tui/messages.hpp"
#include "tui/ui/draw.hpp"

namespace kelvra {
namespace {

using test::at;
using test::flight;
using test::render;
using Texts = std::vector<std::string>;

// Fixture for the pane tests. It pins the clock to 23:10Z on 15 June, so relative times, day rules
// and the now rule come out the same on each run. A test fills the state, rebuilds the board rows
// from it, then draws into a buffer and compares the text. Drawing the list also writes to the
// state (scroll offset, recentre flag), so the order of draws within a test matters.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The theme is shared by the whole process and the footer test switches it, so it is set
        // again here. Otherwise the colour checks would depend on which test ran before.
        set_current_theme(Theme::dark);
        fx.utc = at("2026-06-15T23:10:00Z");
        s.effects = &fx;
        s.horizon = Horizon::All;
    }
    // Landed with exceptions; modified and EFF-ready after now; tomorrow, unseen; and one
    // flight that has nothing but its ids.
    void four_flights() {
        // At 23:10Z this flight is 3:10 past its departure, and its 1 critical and 2 warning
        // exceptions add up to ⚠3.
        auto f1 = flight(1, "2026-06-15T20:00:00Z", "landed");
        f1.plan_status = BoardPlanStatus::Released;
        f1.exceptions_critical = 1;
        f1.exceptions_warn = 2;
        auto f2 = flight(2, "2026-06-15T23:30:00Z");
        f2.plan_status = BoardPlanStatus::Modified;
        f2.eff_mark = EffMark::Ready;
        auto f3 = flight(3, "2026-06-16T01:05:00Z", "airborne");
        f3.plan_status = BoardPlanStatus::Recalculated;
        f3.eff_mark = EffMark::NotReady;
        f3.exceptions_warn = 3;
        auto f4 = flight(4, "", nullptr);
        f4.flight_number.reset();
        f4.dest.reset();
        f4.aircraft_reg.reset();
        f4.aircraft_type.reset();
        test::load_flights(s, {f1, f2, f3, f4});
        s.marks.unseen[FlightKey{test::flight_uuid(3)}] = {};
        // Must come after the flights are loaded, because the list draws the rows built here. The
        // selection ends up on flight 2, the first departure after 23:10Z.
        rebuild_board_rows(s, fx.utc, std::nullopt);
    }
    std::string list(std::uint16_t w, std::uint16_t h) {
        return render(w, h, [&](Buffer& b, const Rect& a) { draw_flight_list(b, a, s); });
    }
    std::string footer(std::uint16_t w) {
        return render(w, 1, [&](Buffer& b, const Rect& a) { draw_footer(b, a, s); });
    }
    // Declared before the state that points to it, so it is destroyed after that state.
    test::FakeEffects fx;
    AppState s;
};

// Ten rows fit exactly: two borders, the column heads, four flights and three rules. Flight 4 has
// no departure time, so it comes last, with no rule of its own and a dash for its time.
TEST_F(Drawing, FlightListWithDayAndNowRules) {
    four_flights();
    EXPECT_EQ(list(74, 10),
              "┌ Flights [All] 4/4 · 1 unseen ──────────────────────────────────────────┐\n"
              "│    STD▲   IN      FLIGHT  ROUTE     REG     TYPE STS E PH   !          │\n"
              "│  ── Mon 15 Jun ────────────────────────────────────────────────────────│\n"
              "│    20:00Z   +3:10 ZZ1     EDDF→LOWW D-AB1   A320 REL   LND  ⚠3         │\n"
              "│  ── now 23:10Z ────────────────────────────────────────────────────────│\n"
              "│>   23:30Z  T-0:20 ZZ2     EDDF→LOWW D-AB2   A320 MOD ✓ SCH             │\n"
              "│  ── Tue 16 Jun ────────────────────────────────────────────────────────│\n"
              "│  ● 01:05Z  T-1:55 ZZ3     EDDF→LOWW D-AB3   A320 RCL ✗ AIR  ⚠3         │\n"
              "│    —            — —       —         —            PLN                   │\n"
              "└────────────────────────────────────────────────────────────────────────┘\n");
    // Colours do not show in the text, so single cells are checked as (x, y), where y counts the
    // text lines above from 0. Column 64 lies in the ! column: one critical exception is enough to
    // colour the cell critical, and warnings alone give the warning colour.
    const Palette& p = current_palette();
    Buffer buf(Rect{0, 0, 74, 10});
    draw_flight_list(buf, buf.area(), s);
    EXPECT_EQ(buf.at(0, 0).fg, p.accent);                                  // focused border
    EXPECT_EQ(buf.at(10, 5).bg, p.selection_bg);                           // selected row
    EXPECT_EQ(buf.at(5, 3).fg, p.dim);                                     // landed: dim base
    EXPECT_EQ(buf.at(3, 7).fg, p.warn);                                    // unseen mark
    EXPECT_EQ(buf.at(3, 4).fg, p.accent);                                  // now rule
    EXPECT_EQ(buf.at(3, 6).fg, p.warn);                                    // day rule
    EXPECT_EQ(buf.at(64, 3).fg, p.critical);                               // a critical exception
    EXPECT_EQ(buf.at(64, 7).fg, p.warn);
}

// Hub text drawn by the list: no cell may carry a control character, a C1 control or a
// direction mark, each of which a terminal would act on rather than show.
TEST_F(Drawing, HostileFlightTextsLeaveNoControlsInTheCells) {
    auto f = flight(1, "2026-06-15T23:30:00Z");
    // The literals are split where the next character is a hex digit. A hex escape takes in as
    // many digits as follow it, so "\xae1" would be read as one escape rather than a byte and a
    // "1".
    f.flight_number = "Z\x1b[2J\xe2\x80\xae" "1";
    f.dep = "E\x07" "D\xc2\x9b" "F";
    f.dest = "\xe2\x81\xa6LO\r\nW";
    f.aircraft_reg = "D\x7f-A\xe2\x80\x8f" "B";
    f.aircraft_type = "A3\x1b]0;x\x07" "2";
    f.phase = "sched\x08uled";
    test::load_flights(s, {f});
    rebuild_board_rows(s, fx.utc, std::nullopt);
    const std::vector<std::string> forbidden = {"\xc2\x80", "\xc2\x9b", "\xc2\x9f", "\xe2\x80\x8e", "\xe2\x80\x8f",
                                                "\xe2\x80\xaa", "\xe2\x80\xae", "\xe2\x81\xa6", "\xe2\x81\xa9",
                                                "\xd8\x9c"};
    // The narrow pane lays out fewer columns and cuts texts at other places, so both widths are
    // scanned cell by cell.
    for (const std::uint16_t width : {std::uint16_t{74}, std::uint16_t{40}}) {
        Buffer buf(Rect{0, 0, width, 6});
        draw_flight_list(buf, buf.area(), s);
        for (std::uint16_t y = 0; y < buf.area().height; ++y)
            for (std::uint16_t x = 0; x < width; ++x) {
                const std::string& symbol = buf.at(x, y).symbol;
                for (const char c : symbol)
                    EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << x << "," << y;
                for (const auto& mark : forbidden) EXPECT_EQ(symbol.find(mark), std::string::npos) << x << "," << y;
            }
    }
    // Each removed character leaves one blank, and the printable rest stays as plain text. The
    // route shows the cut as well: "E D F→ LO" fills its nine cells, so the remainder of the
    // destination is lost.
    EXPECT_NE(list(74, 6).find("Z [2J 1 E D F→ LO D -A B  A3 ]"), std::string::npos);
}

TEST_F(Drawing, NarrowListDropsETypeThenMore) {
    four_flights();
    // The width here is the inside of the pane, so 58 belongs to the 60-wide list below. 63 is
    // five cells more, which is what TYPE and its blank take, yet leaves no room for E. E
    // therefore goes before TYPE.
    EXPECT_EQ(flight_list_columns(s, 58), (Texts{"mark", "STD", "IN", "FLIGHT", "ROUTE", "REG", "STS", "PH", "!"}));
    EXPECT_EQ(flight_list_columns(s, 63), (Texts{"mark", "STD", "IN", "FLIGHT", "ROUTE", "REG", "TYPE", "STS", "PH", "!"}));
    EXPECT_EQ(flight_list_columns(s, 28), (Texts{"mark", "STD", "ROUTE", "STS"}));
    // STD and ROUTE stay even in a width that cannot hold them.
    EXPECT_EQ(flight_list_columns(s, 1), (Texts{"STD", "ROUTE"}));
    EXPECT_EQ(list(60, 6), 
              "┌ Flights [All] 4/4 · 1 unseen ────────────────────────────┐\n"
              "│    STD▲   IN      FLIGHT  ROUTE     REG     STS PH   !   │\n"
              "│  ── now 23:10Z ──────────────────────────────────────────│\n"
              "│>   23:30Z  T-0:20 ZZ2     EDDF→LOWW D-AB2   MOD SCH      │\n"
              "│  ── Tue 16 Jun ──────────────────────────────────────────│\n"
              "└──────────────────────────────────────────────────────────┘\n");
    // A blank number counts as none. With no number left in the list the FLIGHT column goes,
    // although 72 cells would hold it.
    for (auto& f : s.flight_list.flights) f.flight_number = " ";
    EXPECT_EQ(flight_list_columns(s, 72),
              (Texts{"mark", "STD", "IN", "ROUTE", "REG", "TYPE", "STS", "E", "PH", "!"}));
}

TEST_F(Drawing, ListTitles) {
    four_flights();
    EXPECT_EQ(flight_list_title(s), " Flights [All] 4/4 · 1 unseen ");
    s.horizon = Horizon::Next12h;
    s.attention_only = true;
    s.list_cut = true;
    s.list_total = 5000;
    // Flight 9 is not in the list, so its mark raises the unseen count to 2 and is reported as the
    // hidden one.
    s.marks.unseen[FlightKey{test::flight_uuid(9)}] = {};
    // Horizon and attention act when the rows are built, hence the rebuild before the title is
    // read.
    rebuild_board_rows(s, fx.utc, std::nullopt);
    EXPECT_EQ(flight_list_title(s), " Flights [Next 12h · attention] 2/4 · cut: 5000 in window · 2 unseen (1 hidden) ");
    // A search replaces the horizon and attention labels. The rows are not rebuilt here, so the
    // count stays at 2/4.
    s.search_results = true;
    s.list_cut = false;
    s.list_refreshing = true;
    // The spinner has ten frames: tick 13 shows frame 3, and tick 20 below is back at frame 0.
    s.tick = 13;
    EXPECT_EQ(flight_list_title(s), " Flights [search] 2/4 · 2 unseen (1 hidden) ⠸ ");
    s.flight_list = FlightListSlot{};
    // A first load turns the spinner too, without the refreshing flag.
    s.flight_list.state = SlotState::Loading;
    s.board_rows.clear();
    s.marks.unseen.clear();
    s.list_refreshing = false;
    s.tick = 20;
    EXPECT_EQ(flight_list_title(s), " Flights [search] 0/0 ⠋ ");
}

TEST_F(Drawing, ListBodiesWithoutRows) {
    // With no flights there is no flight number, so FLIGHT is left out and IN has room. Once a
    // numbered flight is loaded below, FLIGHT returns and IN gives way at the same width.
    test::load_flights(s, {});
    EXPECT_EQ(list(44, 4),
              "┌ Flights [All] 0/0 ───────────────────────┐\n"
              "│    STD▲   IN      ROUTE     STS !        │\n"
              "│No flights in this window                 │\n"
              "└──────────────────────────────────────────┘\n");
    s.sort_ascending = false;
    s.horizon = Horizon::Next6h;
    // Five days before the clock, the flight falls outside the next six hours. The title therefore
    // counts 0 of 1, and the body names the filter instead of calling the window empty. This
    // message is cut at the border.
    test::load_flights(s, {flight(1, "2026-06-10T10:00:00Z")});
    rebuild_board_rows(s, fx.utc, std::nullopt);
    EXPECT_EQ(list(44, 4),
              "┌ Flights [Next 6h] 0/1 ───────────────────┐\n"
              "│    STD▼   FLIGHT  ROUTE     STS !        │\n"
              "│Nothing matches [Next 6h]: 1 flights are h│\n"
              "└──────────────────────────────────────────┘\n");
    // An error is wrapped over several rows, unlike the message above. The title reads 0/0
    // although the flight is still held in the slot.
    s.flight_list.state = SlotState::Failed;
    s.flight_list.error = "connecting to http://127.0.0.1:9/v1/flights: connection refused";
    s.board_rows.clear();
    EXPECT_EQ(list(40, 6),
              "┌ Flights [Next 6h] 0/0 ───────────────┐\n"
              "│    STD▼   FLIGHT  ROUTE     STS !    │\n"
              "│Error: connecting to                  │\n"
              "│http://127.0.0.1:9/v1/flights:        │\n"
              "│connection refused                    │\n"
              "└──────────────────────────────────────┘\n");
}

TEST_F(Drawing, ScrollingKeepsTheRuleAboveTheSelection) {
    std::vector<BoardFlightRow> flights;
    for (int i = 0; i < 8; ++i) flights.push_back(flight(i + 1, "2026-06-16T0" + std::to_string(i) + ":00:00Z"));
    flights.push_back(flight(9, "2026-06-17T01:00:00Z"));
    test::load_flights(s, flights);
    rebuild_board_rows(s, fx.utc, std::nullopt);
    // Turns off the centring of a new list, so that the offset comes from following the selection
    // alone.
    s.list_recenter = false;
    s.selected_row = 8;  // lines: day, 8 flights, day, flight 9 (line 10)
    const std::string shown = list(40, 6);
    EXPECT_EQ(s.list_offset, 8u);
    EXPECT_NE(shown.find("── Wed 17 Jun"), std::string::npos) << shown;
    s.selected_row = 0;
    list(40, 6);
    EXPECT_EQ(s.list_offset, 0u);
}

// A whole new list (here a search's hits) opens centred on its selection, whatever the
// window's list was scrolled to.
TEST_F(Drawing, ANewListOpensCentredOnItsSelection) {
    test::use_fake_world(s, fx);
    std::vector<BoardFlightRow> window;
    for (int i = 0; i < 20; ++i) {
        char std_text[32];
        // Two digits for the hour keep the timestamps well formed from 00 to 19.
        std::snprintf(std_text, sizeof std_text, "2026-06-15T%02d:00:00Z", i);
        window.push_back(flight(i + 1, std_text));
    }
    // The answer carries a request number. Here ask() hands out a new one; further down the hits
    // carry `newest`, the number that stands after SearchSubmit.
    apply_message(
        s, UiMessage{FlightsLoaded{{BoardFlightList{window, 20, false}, nullptr}, s.flight_list.requests.ask()}});
    list(74, 12);
    // The hits below make four lines, 0 to 3, with their day rule. An offset above 3 carried over
    // to them would leave the body blank, so this precondition gives the last check its force.
    EXPECT_GT(s.list_offset, 3u);

    apply_action(s, Action{ActionKind::OpenSearch});
    for (char c : std::string("ZZ10")) apply_action(s, Action{ActionKind::SearchInput, static_cast<char32_t>(c)});
    apply_action(s, Action{ActionKind::SearchSubmit});
    BoardFlightList hits;
    hits.rows = {flight(101, "2026-06-15T10:00:00Z"), flight(102, "2026-06-15T11:00:00Z"),
                 flight(103, "2026-06-15T12:00:00Z")};
    hits.total = 3;
    apply_message(s, UiMessage{FlightsLoaded{{hits, nullptr}, s.flight_list.requests.newest}});
    EXPECT_EQ(list(74, 12),
              "┌ Flights [search] 3/3 ──────────────────────────────────────────────────┐\n"
              "│    STD▲   IN      FLIGHT  ROUTE     REG     TYPE STS E PH   !          │\n"
              "│  ── Mon 15 Jun ────────────────────────────────────────────────────────│\n"
              "│    10:00Z  +13:10 ZZ101   EDDF→LOWW D-AB101 A320 PLN   SCH             │\n"
              "│    11:00Z  +12:10 ZZ102   EDDF→LOWW D-AB102 A320 PLN   SCH             │\n"
              "│>   12:00Z  +11:10 ZZ103   EDDF→LOWW D-AB103 A320 PLN   SCH             │\n"
              "│                                                                        │\n"
              "│                                                                        │\n"
              "│                                                                        │\n"
              "│                                                                        │\n"
              "│                                                                        │\n"
              "└────────────────────────────────────────────────────────────────────────┘\n");
}

// Wherever the list allows, the body is filled: no offset leaves empty rows under hidden
// lines, whether it comes from the centring of a new list, from the selection or from a
// smaller pane of before. Flights without a time add no rules, so line n is flight n + 1.
TEST_F(Drawing, TheBodyStaysFilledWhereTheListAllows) {
    struct Case {
        int flights;
        std::uint16_t body;
        std::size_t selected, offset_before;
        bool recenter;
        std::size_t first_shown;
    };
    // The last offset that still fills the body is flights less body: 30 - 9 = 21 and 8 - 7 = 1,
    // or 0 when the list is shorter. Following a selection downwards gives selected - body + 1, so
    // 20 in a body of 7 starts at 14. The centred case of 20 in a body of 9 starts at 17, with
    // three lines above the selection.
    const Case cases[] = {
        {4, 7, 3, 0, true, 0},     // a short new list centred on its last line
        {4, 4, 3, 0, true, 0},     // exactly as long as the body
        {30, 9, 20, 0, true, 17},  // a long one centred: nothing to fill
        {30, 9, 29, 0, true, 21},  // centred near its end
        {8, 7, 7, 5, false, 1},    // an offset kept from a shorter body
        {6, 40, 5, 3, false, 0},   // the pane grown around a scrolled list
        {30, 7, 20, 0, false, 14}, // the selection below the body scrolls it
        {30, 7, 2, 10, false, 2},  // the selection above the body scrolls it
        {5, 1, 4, 0, false, 4},    // a body of one line shows the selection
    };
    for (const auto& c : cases) {
        std::vector<BoardFlightRow> flights;
        for (int i = 1; i <= c.flights; ++i) flights.push_back(flight(i, ""));
        test::load_flights(s, flights);
        rebuild_board_rows(s, fx.utc, std::nullopt);
        s.selected_row = c.selected;
        // Set after the rebuild, so that the draw meets exactly this offset and flag.
        s.list_offset = c.offset_before;
        s.list_recenter = c.recenter;
        // Two borders and the column heads take three rows on top of the body.
        const std::string shown = list(40, static_cast<std::uint16_t>(c.body + 3));
        const std::string what = std::to_string(c.flights) + " flights, body " + std::to_string(c.body) +
                                 ", selected " + std::to_string(c.selected) + ", offset " +
                                 std::to_string(c.offset_before);
        EXPECT_EQ(s.list_offset, c.first_shown) << what << "\n" << shown;
        std::vector<std::string> rows;
        for (std::size_t at = 0, end; (end = shown.find('\n', at)) != std::string::npos; at = end + 1)
            rows.push_back(shown.substr(at, end - at));
        // Stops the test here on a wrong count, because the checks below index into the rows.
        ASSERT_EQ(rows.size(), c.body + 3u) << what;
        // The trailing blank keeps ZZ1 from matching ZZ10. Row 2 is the first of the body, after
        // the border and the column heads.
        const std::string first = "ZZ" + std::to_string(c.first_shown + 1) + " ";
        EXPECT_NE(rows[2].find(first), std::string::npos) << what << "\n" << shown;
        // The last row that must hold a flight: the bottom of the body, or the end of a list
        // shorter than it. With 6 flights in 40 rows that is row 7.
        const std::size_t filled = std::min<std::size_t>(c.body, static_cast<std::size_t>(c.flights));
        EXPECT_NE(rows[1 + filled].find("ZZ"), std::string::npos) << what << "\n" << shown;
        // The draw uses the flag up, so a later draw follows the selection instead of centring
        // again.
        EXPECT_FALSE(s.list_recenter);
    }
}

TEST(TimeTexts, RelativeCompactAndZone) {
    const UtcTime now = at("2026-06-15T12:00:00Z");
    // Times ahead read T-, times past read +, and the exact moment counts as ahead. Seconds are
    // cut off, so 90 s ago is +0:01. Days begin at 48 hours: 172740 s is still T-47:59. In the
    // last case the half second makes the age 59.5 s, hence +0:00; dropping the fraction first
    // would give a full minute.
    struct Rel {
        std::optional<UtcTime> t;
        const char* text;
    } rel[] = {
        {std::nullopt, "—"},
        {now, "T-0:00"},
        {now.plus_seconds(-90), "+0:01"},
        {now.plus_seconds(172800), "T-2d"},
        {now.plus_seconds(172740), "T-47:59"},
        {now.plus_seconds(9999 * 86400), "T-9999d"},
        {UtcTime::from_unix(now.unix_seconds() - 60, 500000000), "+0:00"},
    };
    for (const auto& r : rel) EXPECT_EQ(relative_time_text(r.t, now), r.text);
    // An age below a minute, a negative one included, reads <1m. From one day on the hours are
    // dropped: 200000 s is 2.3 days and reads 2d.
    struct Age {
        std::int64_t s;
        const char* text;
    } ages[] = {{-5, "<1m"}, {59, "<1m"}, {60, "1m"}, {3599, "59m"}, {3660, "1h01m"}, {86399, "23h59m"},
                {200000, "2d"}};
    for (const auto& a : ages) EXPECT_EQ(compact_age_text(a.s), a.text);
    // Minutes appear only when they are not zero, and they count away from UTC on both sides:
    // -12600 s is -3:30. Left-over seconds are dropped, so 3630 s reads UTC+1.
    struct Zone {
        int offset;
        const char* label;
    } zones[] = {{0, "UTC"}, {3600, "UTC+1"}, {7200, "UTC+2"}, {-18000, "UTC-5"}, {19800, "UTC+5:30"},
                 {20700, "UTC+5:45"}, {-12600, "UTC-3:30"}, {36000, "UTC+10"}, {3630, "UTC+1"}};
    for (const auto& z : zones) EXPECT_EQ(zone_label(z.offset), z.label);
}

TEST_F(Drawing, HeaderCountsAndFitting) {
    four_flights();
    s.header.info = HeaderInfo{0, std::nullopt, at("2026-06-15T23:07:00Z")};
    s.profile_name = "ops";
    // 23:10Z plus 5:45 passes midnight, so the local clock reads 04:55.
    fx.offset = 5 * 3600 + 45 * 60;
    // Two flights fall on 15 June UTC, one released and one modified. The recalculated one leaves
    // on the 16th, so RCL stays 0, and the flight without a time is not counted under PLN.
    const Texts all{" HALVO · ops", "23:10Z", "04:55 UTC+5:45", "sync 3m ●", "polling", "2 today",
                    "REL 1  MOD 1  RCL 0", "PLN 0", "✓ 0 open"};
    EXPECT_EQ(header_segment_texts(s, 200), all);
    // Segments go as a whole when room runs short: PLN first, then the local time, polling and the
    // plan counts, later sync and today. The open exceptions outlast those, and the profile name
    // stays to the end.
    EXPECT_EQ(header_segment_texts(s, 120),
              (Texts{" HALVO · ops", "23:10Z", "04:55 UTC+5:45", "sync 3m ●", "polling", "2 today",
                     "REL 1  MOD 1  RCL 0", "✓ 0 open"}));
    EXPECT_EQ(header_segment_texts(s, 80), (Texts{" HALVO · ops", "23:10Z", "sync 3m ●", "2 today", "✓ 0 open"}));
    EXPECT_EQ(header_segment_texts(s, 40), (Texts{" HALVO · ops", "23:10Z", "✓ 0 open"}));
    EXPECT_EQ(header_segment_texts(s, 20), (Texts{" HALVO · ops"}));

    // Today by the UTC date; cancelled flights count nowhere; no plan status is PLN.
    auto last = flight(5, "2026-06-15T23:59:00Z", "Cancelled");
    auto next_day = flight(6, "2026-06-16T00:00:00Z");
    auto cancelled = flight(7, "2026-06-15T10:00:00Z", "cancelled");
    // Flight 5 alone is counted. Its phase is "Cancelled" with a capital, and the match is by
    // exact case, so just the lower-case one is left out.
    s.flight_list.flights = {last, next_day, cancelled};
    s.header.info = HeaderInfo{7, std::nullopt, std::nullopt};
    fx.offset = std::nullopt;
    EXPECT_EQ(header_segment_texts(s, 200),
              (Texts{" HALVO · ops", "23:10Z", "23:10 UTC", "sync ? ●", "polling", "1 today", "REL 0  MOD 0  RCL 0",
                     "PLN 1", "⚠ 7 open"}));
    s.header.info.reset();
    // While the list loads there is nothing to count, so today and the plan counts are left out
    // instead of showing zeros. Without header info the exceptions read "?".
    s.flight_list.state = SlotState::Loading;
    s.profile_name.reset();
    EXPECT_EQ(header_segment_texts(s, 200),
              (Texts{" HALVO", "23:10Z", "23:10 UTC", "sync ? ●", "polling", "exceptions ?"}));
    EXPECT_EQ(render(60, 1, [&](Buffer& b, const Rect& a) { draw_header(b, a, s); }),
              " HALVO  │  23:10Z  │  sync ? ●  │  exceptions ?\n");
}

TEST_F(Drawing, HeaderSyncColours) {
    const Palette& p = current_palette();
    // The colour changes at exactly 180 s and 600 s, so each limit is tested from both sides. A
    // sync time 30 s ahead of the clock counts as fresh.
    struct Case {
        std::int64_t age;
        Color colour;
    } cases[] = {{179, p.ok}, {180, p.warn}, {599, p.warn}, {600, p.critical}, {-30, p.ok}};
    for (const auto& c : cases) {
        s.header.info = HeaderInfo{std::nullopt, std::nullopt, fx.utc.plus_seconds(-c.age)};
        Buffer buf(Rect{0, 0, 120, 1});
        draw_header(buf, buf.area(), s);
        const auto line = buf.lines()[0];
        const auto dot = line.find("●");
        ASSERT_NE(dot, std::string::npos);
        std::uint16_t x = 0;
        // The position found in the line is a byte offset, and the separators before the dot take
        // several bytes, so the dot's column has to be sought in the cells. The assertion above
        // ensures there is one; otherwise x would stay 0 and the wrong cell be checked.
        for (std::uint16_t i = 0; i < 120; ++i)
            if (buf.at(i, 0).symbol == "●") x = i;
        EXPECT_TRUE(buf.at(x, 0).fg == c.colour) << c.age;
    }
}

TEST_F(Drawing, FooterVariants) {
    s.profile_name = "ops";
    set_current_theme(Theme::moon_hc);
    EXPECT_EQ(footer(220),
              "[↑↓/jk] Move  [PgUp/Dn] Page  [←→] Focus  [R] Reload  [S] Sort  [O] New OFP  [/] Search  [J] Jump  "
              "[W] Unseen  [Z] Bell: off  [T] Tenant  [E] Board  [D] EFF  [P] Package  [L] Theme: moon-hc  [Q] "
              "Quit  ● ops\n");
    // The line is cut at the edge: the first two entries take 28 cells, and the two blanks after
    // them fill the 30. Trailing blanks do not appear in the rendered text.
    EXPECT_EQ(footer(30), "[↑↓/jk] Move  [PgUp/Dn] Page\n");

    s.detail_focused = true;
    // With the detail pane focused, the keys of the open tab follow the common ones.
    s.tab = DetailTab::Ntm;
    s.ntm.source = NotamSource::Airport;
    EXPECT_EQ(footer(250),
              "[↑↓/jk] Scroll  [PgUp/Dn] Page  [Tab] OFP/ATC/FIR/RTE/NTM/WB/EVT/NOTE/WX/EFF  [←→] Focus  [T] Tenant  "
              "[E] Exceptions  [D] EFF  [P] Package  [Q] Quit  [n] Flight/Airport/FIR  [f] DEP/ARR/All  [c] Codes  "
              "[i] High impact  [u] Update  ● ops\n");

    s.prompts.jump = "zz1";
    s.tick = 9;
    EXPECT_EQ(footer(120), "Jump to: zz1█  number, registration, airport or route  [Enter] go (again: next)  [Esc] cancel\n");
    // The cursor blinks with the tick: a block at 9, a blank at 10. That blank is why three spaces
    // stand before [Enter] in the search prompt.
    s.tick = 10;
    s.prompts.jump.reset();
    s.prompts.search = "4711";
    EXPECT_EQ(footer(80), "Search: 4711   [Enter] confirm  [Esc] cancel\n");
    // The search prompt is still open here, so the status line takes precedence over it. The
    // tenant chooser opened below in turn covers the status line.
    s.status_line = "Alerts off: unseen changes are marked, the bell stays silent";
    EXPECT_EQ(footer(120), "Alerts off: unseen changes are marked, the bell stays silent  [Esc] dismiss\n");

    std::vector<TenantChoice> choices;
    // Twelve choices, but one digit picks at most nine, so the last three are not offered. ▶ marks
    // the choice whose name equals the current profile.
    for (char c = 'a'; c < 'a' + 12; ++c) choices.push_back({std::string(1, c), "k", "u", std::nullopt});
    choices[1].name = "ops";
    s.prompts.tenant_choices = choices;
    s.prompts.tenant_chooser_open = true;
    EXPECT_EQ(footer(200),
              "Tenant: [1] a  [2] ops ▶  [3] c  [4] d  [5] e  [6] f  [7] g  [8] h  [9] i    [Esc] cancel\n");
    // The field can hold a text in place of the list. The footer then offers nothing but cancel.
    s.prompts.tenant_choices = std::string("parsing profiles.toml");
    EXPECT_EQ(footer(200), "Tenant:   [Esc] cancel\n");
}

TEST(Popup, CentredBoxWithWrappedTextAndHint) {
    const std::string shown = render(50, 20, [](Buffer& b, const Rect& a) {
        // The row of x runs behind the box. It shows that the popup clears the cells it covers,
        // even on its blank row, and leaves the ten columns on either side alone.
        b.set_string(0, 9, std::string(50, 'x'), {});
        draw_popup(b, a, PopupView{"Hub version", "the hub at http://h is too old: it runs 3.60.2\n\nThe flight "
                                                  "list works; the detail tabs will not.", true},
                   palette(Theme::dark));
    });
    EXPECT_EQ(shown,
              "\n\n\n\n\n\n"
              "          ┌ Error — Hub version ───────┐\n"
              "          │the hub at http://h is too  │\n"
              "          │old: it runs 3.60.2         │\n"
              "xxxxxxxxxx│                            │xxxxxxxxxx\n"
              "          │The flight list works; the  │\n"
              "          │detail tabs will not.       │\n"
              "          │                  [Enter] OK│\n"
              "          └────────────────────────────┘\n"
              "\n\n\n\n\n\n");
    Buffer buf(Rect{0, 0, 50, 20});
    draw_popup(buf, buf.area(), PopupView{"t", "m", false}, palette(Theme::day));
    // A one-letter message still has its corner at (10, 6), so the box does not shrink to its
    // text. Without the error flag the border takes the ok colour.
    EXPECT_EQ(buf.at(10, 6).fg, palette(Theme::day).ok);
    EXPECT_TRUE(buf.at(12, 6).bold);
}

TEST_F(Drawing, ElevenRowsHaveNoHeader) {
    four_flights();
    // Eleven rows are ten for the panes and one for the footer. The list gets 30 of the 80
    // columns, and both titles and the footer are cut at their edge. The twelfth row below goes to
    // the header, not to the panes.
    const std::string eleven = render(80, 11, [&](Buffer& b, const Rect& a) { draw_frame(b, a, s); });
    EXPECT_EQ(eleven,
              "┌ Flights [All] 4/4 · 1 unsee┐╭ [OFP] ATC  FIR  RTE  NTM  WB  EVT  NOTE  WX  EF╮\n"
              "│    STD▲   ROUTE     STS    ││Select a flight to load OFP                     │\n"
              "│  ── Mon 15 Jun ────────────││                                                │\n"
              "│    20:00Z EDDF→LOWW REL    ││                                                │\n"
              "│  ── now 23:10Z ────────────││                                                │\n"
              "│>   23:30Z EDDF→LOWW MOD    ││                                                │\n"
              "│  ── Tue 16 Jun ────────────││                                                │\n"
              "│  ● 01:05Z EDDF→LOWW RCL    ││                                                │\n"
              "│    —      —         PLN    ││                                                │\n"
              "└────────────────────────────┘╰────────────────────────────────────────────────╯\n"
              "[↑↓/jk] Move  [PgUp/Dn] Page  [←→] Focus  [R] Reload  [S] Sort  [O] New OFP  [/]\n");
    const std::string twelve = render(80, 12, [&](Buffer& b, const Rect& a) { draw_frame(b, a, s); });
    EXPECT_EQ(twelve.substr(0, twelve.find('\n')), " HALVO  │  23:10Z  │  23:10 UTC  │  sync ? ●  │  2 today  │  exceptions ?");
}

TEST_F(Drawing, PopupOnlyOverTheMainBoard) {
    four_flights();
    s.popup = Popup{"Hub version", "old", Popup::Kind::Error};
    EXPECT_NE(render(80, 20, [&](Buffer& b, const Rect& a) { draw_frame(b, a, s); }).find("Error — Hub version"),
              std::string::npos);
    // The popup remains set in the state; the open exceptions view just keeps it from being drawn.
    s.exceptions.open = true;
    EXPECT_EQ(render(80, 20, [&](Buffer& b, const Rect& a) { draw_frame(b, a, s); }).find("Error — Hub version"),
              std::string::npos);
}

TEST(FrameLayout, FlightListWidths) {
    // The figures agree with shares of 38 % below 120 columns, 44 % below 160 and 40 % from there
    // on, rounded down and capped at 74: 119 gives 45.2, so 45. The list thus gets narrower
    // between 159 and 160.
    struct Case {
        std::uint16_t width, list;
    } cases[] = {{100, 38}, {119, 45}, {120, 52}, {159, 69}, {160, 64}, {185, 74}, {300, 74}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(flight_list_width(c.width), c.list) << c.width;
}

}  // namespace
}  // namespace kelvra

namespace kelvra {
namespace {

// The rule above the selection joins it only when the body has room for both: a body of one
// row shows the selected flight, under the now rule, a day rule, and among search hits.
TEST_F(Drawing, ABodyOfOneRowShowsTheSelectedFlight) {
    struct Case {
        const char* what;
        std::size_t selected;  // 1: 23:30Z under the now rule; 2: 01:05Z under a day rule
        bool hits;
        std::uint16_t body;
        Texts shown;
    };
    const Case cases[] = {
        {"under the now rule", 1, false, 1, {"23:30Z"}},
        {"under a day rule", 2, false, 1, {"01:05Z"}},
        {"a search hit under a day rule", 2, true, 1, {"01:05Z"}},
        {"room for both", 1, false, 2, {"── now 23:10Z", "23:30Z"}},
        {"room for both, a day rule", 2, false, 2, {"── Tue 16 Jun", "01:05Z"}},
    };
    for (const auto& c : cases) {
        four_flights();
        // Both flags are written on each pass, so the search case leaves nothing behind for the
        // cases after it.
        s.search_results = s.list_holds_hits = c.hits;
        s.selected_row = c.selected;
        s.list_offset = 0;
        s.list_recenter = true;
        const std::string shown = list(40, static_cast<std::uint16_t>(c.body + 3));
        Texts rows;
        for (std::size_t at = 0, end; (end = shown.find('\n', at)) != std::string::npos; at = end + 1)
            rows.push_back(shown.substr(at, end - at));
        ASSERT_EQ(rows.size(), c.body + 3u) << c.what;
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_NE(rows[2 + i].find(c.shown[i]), std::string::npos) << c.what << "\n" << shown;
    }
    // The whole board on a screen of five rows.
    four_flights();
    s.list_recenter = true;
    // Too low for a header, so the footer and the pane's three fixed rows leave a body of one.
    // That row has to carry the selection mark and not the now rule.
    const std::string frame = render(40, 5, [&](Buffer& b, const Rect& a) { draw_frame(b, a, s); });
    EXPECT_EQ(frame.find("now"), std::string::npos) << frame;
    EXPECT_NE(frame.find(">"), std::string::npos) << frame;
}

}  // namespace
}  // namespace kelvra
