// The exception board as text: its frame and layouts, both panes, the sections of the
// detail pane and the bottom row.
#include <gtest/gtest.h>

#include "support/golden_file.hpp"
#include "tui-kit/theme.hpp"
#include "tui/draw_fixture.hpp"
#include "tui/exception_fixture.hpp"
#include "tui/exceptions/exception_texts.hpp"
#include "tui/fake_effects.hpp"
#include "tui/ui/draw.hpp"
#include "tui/ui/exceptions.hpp"

namespace kelvra {
namespace {

using test::at;
using test::exception_row;
using test::render;

// Golden files are found from the source tree, so the tests don't depend on the directory they are
// started in. KELVRA_SOURCE_DIR has to be a string literal set by the build.
std::string golden(const std::string& name) { return std::string(KELVRA_SOURCE_DIR) + "/tests/tui/golden/" + name; }

// The Q line ends in CR LF and the others in a bare LF, so both kinds of line break reach the
// detail pane.
const char* const kNotamText =
    "A1432/26 NOTAMN\nQ) LOVV/QMRLC/IV/NBO/A/000/999\r\nA) LOWW B) 2606150700 C) 2606150900\n"
    "E) RWY 16/34 CLSD DUE TO WIP\nF) SFC\nG) UNL";

// Three flights as the stand-in hub has them, and the first flight's three exceptions.
class ExceptionDraw : public ::testing::Test {
protected:
    // Each test starts from this state and changes only the fields it is about. Literal texts and
    // counts in the tests rest on these values, so a change here moves them and the golden files.
    void SetUp() override {
        set_current_theme(Theme::dark);
        // The state keeps a plain pointer to the fixture's effects; fx is declared before s and so
        // is destroyed after it.
        s.effects = &fx;
        now = at("2026-06-15T07:00:00Z");
        auto zz201 = test::exception_flight(4713, "2026-06-15T05:10:00Z");
        zz201.flight_number = "ZZ201";
        zz201.dep = "EDDM";
        zz201.dest = "LEPA";
        // The summary counts are set by hand and are not derived from the detail rows: the warn
        // count is 0 here although two of the rows below are warnings.
        // MarksAndCountsTakeTheirSeverityColours needs this zero.
        zz201.critical = 1;
        zz201.warn = 0;
        zz201.total = 3;
        zz201.types = jio::RawJson::from_text(R"({"notam_new":1,"atc_rejected":1,"fuel_delta":1})");
        auto zz512 = test::exception_flight(4716, "2026-06-16T13:40:00Z");
        // This flight has neither a number nor a destination, so the drawing also meets the empty
        // optionals.
        zz512.flight_number.reset();
        zz512.dest.reset();
        zz512.warn = 2;
        zz512.total = 2;
        zz512.types = jio::RawJson::from_text(R"({"wb_missing":1,"unreleased":1})");
        auto zz123 = test::exception_flight(4711);
        zz123.flight_number = "ZZ123";
        zz123.warn = 1;
        zz123.total = 1;
        zz123.types = jio::RawJson::from_text(R"({"notam_new":1})");
        // The order matters: ZZ201 is at index 0, ZZ123 at 1 and the flight without a number at 2.
        // The totals 3, 1 and 2 add up to the 6 exceptions the pane's header shows.
        test::load_exception_flights_into(s, {zz201, zz123, zz512});
        test::load_exception_detail_into(
            s, {exception_row(1, "atc_rejected", R"({"code":"RTE12"})", "critical", "2026-06-15T04:48:05Z"),
                exception_row(2, "fuel_delta", R"({"old":5200,"new":5450.4,"delta_pct":4.8,"field":"block"})",
                              "warn", "2026-06-15T03:00:00Z"),
                exception_row(3, "notam_new",
                              notam_detail(), "warn", "2026-06-13T06:00:00Z")});
    }
    // Builds the JSON detail of the NOTAM row. JSON allows no raw line breaks inside a string, so
    // they are escaped here; quotes and backslashes are not, so kNotamText must hold neither.
    static std::string notam_detail() {
        std::string text = kNotamText;
        std::string escaped;
        for (char c : text) {
            if (c == '\n') escaped += "\\n";
            else if (c == '\r') escaped += "\\r";
            else escaped += c;
        }
        // The raw literal ends with the quote that opens the text value; the last literal closes
        // the value and the object.
        return R"({"icao":"LOWW","notam_number":"A1432/26","text":")" + escaped + "\"}";
    }
    // Draws from the fixture's own state, not from a copy, so what a draw writes into s can be
    // read afterwards.
    std::string board(std::uint16_t w, std::uint16_t h) {
        return render(w, h, [&](Buffer& b, const Rect& a) { draw_exception_board(b, a, s, now); });
    }
    // One row of h goes to the title line, the rest is the inner height the tests below count
    // with.
    std::string detail(std::uint16_t w, std::uint16_t h, bool side) {
        return render(w, h, [&](Buffer& b, const Rect& a) { draw_exception_detail(b, a, s, now, side); });
    }
    test::FakeEffects fx;
    AppState s;
    UtcTime now;
};

// The frame takes one column on each side: a board of 132 leaves 130 for the panes, one of 131
// leaves 129 and is stacked. The three boards go into one golden file, so their order is part of
// the expectation.
TEST_F(ExceptionDraw, SideBySideFrom130ColumnsAndStackedBelow) {
    std::string out = "side by side, panes 130 wide:\n" + board(132, 18);
    s.exceptions.detail_focused = true;
    // Row 2 is the NOTAM, the row with the multi-line text. The cursor stays there for the third
    // board, so the two stacked ones differ only in focus.
    s.exceptions.history_cursor = 2;
    out += "stacked, panes 129 wide, detail focused:\n" + board(131, 24);
    s.exceptions.detail_focused = false;
    out += "stacked, panes 129 wide:\n" + board(131, 24);
    test::expect_golden_file(golden("exception-board.txt"), out);
}

// Without focus the detail gets a third of the rows, up to 14: 30 gives 10, but 60 gives 14 and
// not 20. With focus it gets two thirds: 30 gives 20 and 60 gives 40. At 9 rows both come to 5,
// where a third would be 3 and two thirds 6.
TEST_F(ExceptionDraw, StackedDetailHeights) {
    struct Case {
        std::uint16_t panes;
        bool focused;
        std::uint16_t rows;
    };
    for (const auto& c : {Case{30, false, 10}, Case{30, true, 20}, Case{60, false, 14}, Case{60, true, 40},
                          Case{9, false, 5}, Case{9, true, 5}})
        EXPECT_EQ(stacked_detail_height(c.panes, c.focused), c.rows) << c.panes << " " << c.focused;
}

// The section takes a third of the inner height once there are 12 rows. The list pages are then 11
// - 0 = 11, 12 - 4 = 8 and 27 - 9 = 18, and 30 exceptions overfill each of them.
TEST_F(ExceptionDraw, SectionAppearsFromTwelveInnerRowsAndStopsGrowingAtNine) {
    test::load_exception_detail_into(s, test::exception_rows(30));
    std::string out;
    for (const std::uint16_t inner : {11, 12, 27}) {
        out += "inner height " + std::to_string(inner) + ":\n" + detail(60, inner + 1, false);
        const std::size_t section = inner < 12 ? 0 : std::min(inner / 3, 9);
        // Drawing stores the page size in the state, so this can only be read after the detail
        // call above.
        EXPECT_EQ(s.exceptions.history_page, inner - section);
    }
    test::expect_golden_file(golden("exception-detail-heights.txt"), out);
}

// With 8 list rows and the cursor at index 11, the window has to start at 11 - 8 + 1 = 4, which
// the title counts from one as 5–12. Both arrows show because 4 rows lie above and 18 below. The
// draw works this window out for itself and leaves history_top at 0; only the page size is stored.
TEST_F(ExceptionDraw, ListWindowFollowsTheCursorWithoutMovingTheStoredTop) {
    test::load_exception_detail_into(s, test::exception_rows(30));
    s.exceptions.history_cursor = 11;
    const std::string shown = detail(60, 9, false);  // 8 list rows, no section
    EXPECT_EQ(shown.substr(0, shown.find('\n')),
              "── ZZ201 · 30 exceptions ───────────────── ▲ 5–12 of 30 ▼ ──");
    EXPECT_NE(shown.find("▶ RCL"), std::string::npos);
    EXPECT_EQ(s.exceptions.history_top, 0u);
    EXPECT_EQ(s.exceptions.history_page, 8u);
}

// Twenty events, one a minute from 05:00 to 05:19, are too many for the section. Only the last has
// another type, actor and claimed name, so the golden text shows whether the newest end was kept.
TEST_F(ExceptionDraw, LongHistoryShowsItsLatestEvents) {
    std::vector<EvidenceEvent> events(20);
    for (std::size_t i = 0; i < events.size(); ++i) {
        events[i].at = at("2026-06-15T05:00:00Z").plus_seconds(static_cast<std::int64_t>(i) * 60);
        events[i].type = i == 19 ? "exception.acknowledged" : "exception.updated";
        events[i].actor_label = i == 19 ? "default" : "halvo sync";
        if (i == 19) events[i].claimed_name = "Mara";
    }
    s.exceptions.history_view = true;
    s.exceptions.history.state = SlotState::Loaded;
    // The loaded history carries the id it was asked for, which ties it to one exception.
    s.exceptions.history.awaited = FlightTarget{test::flight_uuid(1001)};
    s.exceptions.history.value = std::make_shared<const std::vector<EvidenceEvent>>(events);
    std::string out = "history of the cursor's exception:\n" + detail(60, 19, false);  // section of 6 rows
    // Only the cursor moves; the loaded history stays in the state and now belongs to a different
    // row than the selected one.
    s.exceptions.history_cursor = 1;
    out += "history of another exception:\n" + detail(60, 19, false);
    test::expect_golden_file(golden("exception-history.txt"), out);
}

// The pane is drawn anew on each call, so every check sees the state as it was last set.
TEST_F(ExceptionDraw, FlightsPaneStatesAndCounts) {
    auto pane = [&] { return render(80, 5, [&](Buffer& b, const Rect& a) { draw_exception_flights(b, a, s, now); }); };
    // When the total exceeds the three flights loaded, the header says how many of them are shown;
    // when both are equal, it gives the sum of their exceptions instead.
    s.exceptions.flights_total = 250;
    std::string shown = pane();
    EXPECT_EQ(shown.substr(0, shown.find('\n')),
              " Next 6h  [Next 12h]  Today   All     open    3 of 250 flights, soonest first");
    s.exceptions.flights_total = 3;
    shown = pane();
    EXPECT_EQ(shown.substr(0, shown.find('\n')), " Next 6h  [Next 12h]  Today   All     open    3 flights · 6 exceptions");

    test::load_exception_flights_into(s, {});
    // The text for an empty list is put together from the filter word and the horizon, so both are
    // set away from their earlier values.
    s.exceptions.show_all = true;
    s.exceptions.horizon = Horizon::Today;
    EXPECT_NE(pane().find("Nothing to look at: no all exceptions for today. [H] widens the horizon."), std::string::npos);
    s.exceptions.flights.state = SlotState::Failed;
    s.exceptions.flights.error = "hub down";
    EXPECT_NE(pane().find("\nError: hub down\n"), std::string::npos);
    // The error text is still set, yet nothing of it is drawn: the slot's state decides what the
    // body shows. While loading with no flights, the three rows under the column heads stay blank.
    s.exceptions.flights.state = SlotState::Loading;
    EXPECT_EQ(pane(), " Next 6h   Next 12h  [Today]  All     all\n"
                      "    FLIGHT    ROUTE        STD(Z)          IN  CRIT  WARN  TYPES\n\n\n\n");
}

// Six rows leave room for three flights. Selecting index 5 moves the window just far enough to
// make it the last line: 5 - 3 + 1 = 3, so ZZ4 comes first.
TEST_F(ExceptionDraw, FlightsScrollOnlyAsFarAsTheSelection) {
    std::vector<FlightExceptionSummary> flights;
    for (int i = 1; i <= 10; ++i) flights.push_back(test::exception_flight(i));
    flights[0].flight_number = "ZZ1-LONG-NUMBER";  // pushes its row to the right, never cut
    test::load_exception_flights_into(s, flights);
    // Each body row up to its route.
    auto rows = [&] {
        const std::string shown =
            render(100, 6, [&](Buffer& b, const Rect& a) { draw_exception_flights(b, a, s, now); });
        std::string out;
        for (std::size_t at = 0, line = 0; at < shown.size(); ++line) {
            const std::size_t end = shown.find('\n', at);
            if (line >= 3) out += shown.substr(at, shown.find("EDDF", at) - at) + "|";
            at = end + 1;
        }
        return out;
    };
    EXPECT_EQ(rows(), "> ● ZZ1-LONG-NUMBER |  ● ZZ2       |  ● ZZ3       |");
    s.exceptions.selected = 5;
    EXPECT_EQ(rows(), "  ● ZZ4       |  ● ZZ5       |> ● ZZ6       |");
}

// The mark takes the colour of the worst severity present, and only a critical one is bold.
// Columns 50 and 56 are the last ones under CRIT and WARN, where the right-aligned digits stand.
TEST_F(ExceptionDraw, MarksAndCountsTakeTheirSeverityColours) {
    Buffer buf(Rect{0, 0, 100, 6});
    s.exceptions.selected = 2;  // the rows under test stay unhighlighted
    draw_exception_flights(buf, buf.area(), s, now);
    const Palette& p = current_palette();
    // Row 3 is ZZ201 (critical 1, warn 0), row 4 ZZ123 (no critical, 1 warning).
    EXPECT_EQ(buf.at(2, 3).fg, p.critical);
    EXPECT_TRUE(buf.at(2, 3).bold);
    EXPECT_EQ(buf.at(50, 3).fg, p.critical);  // CRIT
    EXPECT_EQ(buf.at(56, 3).fg, p.dim);       // WARN 0
    EXPECT_EQ(buf.at(2, 4).fg, p.warn);
    EXPECT_FALSE(buf.at(2, 4).bold);
}

TEST_F(ExceptionDraw, BoardTitleSpinsWhileTheFlightsLoad) {
    s.exceptions.flights.state = SlotState::Loading;
    // A fixed tick picks the same spinner frame on each run.
    s.tick = 13;
    const std::string shown = board(132, 14);
    EXPECT_EQ(shown.substr(0, shown.find("─")), "╭ Exceptions ⠸ ");
}

TEST_F(ExceptionDraw, BoardTakesTheBodyAndHoldsBackAPopup) {
    s.exceptions.open = true;
    s.popup = Popup{"Hub version", "too old", Popup::Kind::Error};
    // draw_frame is given no time, so the clock behind s.effects is set instead.
    fx.utc = now;
    // Twelve rows is the least height with a header line above the board; with eleven the board
    // starts on the first row.
    for (const std::uint16_t rows : {12, 11}) {
        const std::string shown = render(132, rows, [&](Buffer& b, const Rect& a) { draw_frame(b, a, s); });
        const std::size_t board_row = rows >= 12 ? 1 : 0;  // below the header line when there is one
        std::size_t line_start = 0;
        for (std::size_t i = 0; i < board_row; ++i) line_start = shown.find('\n', line_start) + 1;
        EXPECT_EQ(shown.substr(line_start).rfind("╭ Exceptions ─", 0), 0u) << shown;
        EXPECT_EQ(shown.find("too old"), std::string::npos);
    }
    // The popup was held back, not dropped: it shows as soon as the board is closed.
    s.exceptions.open = false;
    const std::string main_board = render(132, 20, [&](Buffer& b, const Rect& a) { draw_frame(b, a, s); });
    EXPECT_NE(main_board.find("too old"), std::string::npos);
}

// Hints are taken by priority as long as they fit, with two columns between them. The five for 80
// columns need 11 + 10 + 22 + 14 + 13 + 4 * 2 = 78. One that does not fit is passed over for a
// shorter one: at 10 columns the 11 wide select hint gives way to the pane hint. Widths are
// columns, not bytes, or the arrows would count for more.
TEST_F(ExceptionDraw, BottomRowChoosesHintsByPriority) {
    using Hints = std::vector<std::string>;
    EXPECT_EQ(exception_footer_hints(s, 80),
              (Hints{"[↑↓] select", "[Tab] pane", "[Enter] jump to flight", "[A] ack flight", "[Esc/E] close"}));
    EXPECT_EQ(exception_footer_hints(s, 146).size(), 10u);
    EXPECT_EQ(exception_footer_hints(s, 145).size(), 9u);
    EXPECT_EQ(exception_footer_hints(s, 9), Hints{});
    EXPECT_EQ(exception_footer_hints(s, 10), Hints{"[Tab] pane"});
    EXPECT_EQ(exception_footer_hints(s, 11), Hints{"[↑↓] select"});
    // Focus changes the wording of the first hint, and the open history that of the fourth.
    s.exceptions.detail_focused = true;
    s.exceptions.history_view = true;
    const Hints wide = exception_footer_hints(s, 200);
    ASSERT_GE(wide.size(), 4u);
    EXPECT_EQ(wide[0], "[↑↓] move");
    EXPECT_EQ(wide[3], "[V] text");

    auto row = [&](std::uint16_t w) {
        return render(w, 1, [&](Buffer& b, const Rect& a) { draw_exception_footer(b, a, s); });
    };
    s.exceptions.detail_focused = false;
    EXPECT_EQ(row(80), "[↑↓] select  [Tab] pane  [Enter] jump to flight  [A] ack flight  [Esc/E] close\n");
    // A status message takes the place of the hints, and an armed acknowledgement makes it bold in
    // the warning colour. The buffer is drawn directly because rendered text carries no style.
    s.exceptions.status = "Press A again to acknowledge all 3 open exception(s) of ZZ201";
    s.exceptions.ack_armed = true;
    Buffer buf(Rect{0, 0, 80, 1});
    draw_exception_footer(buf, buf.area(), s);
    EXPECT_EQ(buf.lines()[0].substr(0, 7), "Press A");
    EXPECT_EQ(buf.at(0, 0).fg, current_palette().warn);
    EXPECT_TRUE(buf.at(0, 0).bold);
}

}  // namespace
}  // namespace kelvra
