// Rows a refresh changed flash for eight seconds; the selected row keeps its selection colour.
#include <gtest/gtest.h>

#include <chrono>

#include "tui-kit/theme.hpp"
#include "tui/board_fixture.hpp"
#include "tui/board_rows.hpp"
#include "tui/fake_effects.hpp"
#include "tui/ui/draw.hpp"

namespace kelvra {
namespace {

using test::at;
using test::flight;

// The background of the list line that shows `number`, at a column inside the row.
Color row_background(const Buffer& buf, const std::string& number) {
    // Finds the line by its text, so the tests don't depend on the row a flight lands on. A
    // missing number is recorded as a failure without ending the test, and the colour returned
    // then only lets the caller go on.
    const auto lines = buf.lines();
    for (std::size_t y = 0; y < lines.size(); ++y)
        if (lines[y].find(number) != std::string::npos) return buf.at(10, static_cast<std::uint16_t>(y)).bg;
    ADD_FAILURE() << number << " is not on the list";
    return Color::none();
}

// Both flights changed at the same instant, so within the eight seconds the selection alone
// decides which row shows the flash.
TEST(ListFlash, ChangedRowsFlashButTheSelectionWins) {
    set_current_theme(Theme::dark);
    const Palette& p = current_palette();
    test::FakeEffects fx;
    fx.utc = at("2026-06-15T23:10:00Z");
    AppState s;
    s.effects = &fx;
    s.horizon = Horizon::All;
    test::load_flights(s, {flight(1, "2026-06-15T23:30:00Z"), flight(2, "2026-06-15T23:40:00Z")});
    rebuild_board_rows(s, fx.utc, std::nullopt);
    ASSERT_EQ(s.board_rows.size(), 2u);
    // The change sits at the clock's zero point, and each case moves the fake monotonic clock on
    // from there, so no real time passes.
    const MonoTime changed{};
    s.marks.recent_changes = {{FlightKey{test::flight_uuid(1)}, changed}, {FlightKey{test::flight_uuid(2)}, changed}};

    struct Case {
        const char* name;
        std::size_t selected;
        int seconds_later;
        bool first_flashes, second_flashes;
    };
    // The limit is exclusive: at 7 seconds the unselected row still flashes, at 8 it no longer
    // does.
    const Case cases[] = {
        {"the first selected", 0, 1, false, true},
        {"the second selected", 1, 7, true, false},
        {"eight seconds on", 0, 8, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.selected_row = c.selected;
        fx.mono = changed + std::chrono::seconds(c.seconds_later);
        Buffer buf(Rect{0, 0, 74, 8});
        draw_flight_list(buf, buf.area(), s);
        const Color first = row_background(buf, "ZZ1"), second = row_background(buf, "ZZ2");
        EXPECT_EQ(first == p.flash_bg, c.first_flashes);
        EXPECT_EQ(second == p.flash_bg, c.second_flashes);
        // The selected row has changed too, yet it has the selection background in each case, also
        // while the other one flashes.
        EXPECT_EQ(c.selected == 0 ? first : second, p.selection_bg);
    }
}

}  // namespace
}  // namespace kelvra
