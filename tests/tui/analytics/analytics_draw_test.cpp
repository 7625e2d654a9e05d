// Frames of the analytics screen as text (golden files under golden/), the number texts
// and bar values, and the colours that carry meaning.
#include <gtest/gtest.h>

#include <string>

#include "support/golden_file.hpp"
#include "tui-kit/theme.hpp"
#include "tui/analytics/analytics_draw.hpp"

namespace kelvra {
namespace {

std::string frame_text(AnalyticsState& state, std::uint16_t columns, std::uint16_t rows) {
    Buffer buf(Rect{0, 0, columns, rows});
    draw_analytics_screen(buf, state);
    std::string text;
    for (const std::string& line : buf.lines()) text += line + "\n";
    return text;
}

void expect_frame(const std::string& name, AnalyticsState& state, std::uint16_t columns, std::uint16_t rows) {
    test::expect_golden_file(std::string(KELVRA_SOURCE_DIR) + "/tests/tui/analytics/golden/" + name,
                                frame_text(state, columns, rows));
}

FuelAnalyticsResponse sample_fuel() {
    FuelAnalyticsResponse answer;
    answer.route_stats = {
        {"EDDF", "LOWW", 14, 6310.5, 3172.0, 160.0, 66840.0, 60530.0, "kg"},
        {"LOWW", "EDDF", 14, 6120.0, 3040.5, 152.0, 66210.0, 60090.0, "kg"},
        {"EDDM", std::nullopt, 3, std::nullopt, 1500.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"EDDH", "ESSA", 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "lb"},
    };
    return answer;
}

DelayAnalyticsResponse sample_delays() {
    DelayAnalyticsResponse answer;
    answer.delay_codes = {
        {"81", "ATFM due to ATC en-route demand/capacity", 6, 142, 23.7},
        {"93", "Aircraft rotation, late arrival", 4, 71, 17.8},
        {std::nullopt, std::nullopt, 1, std::nullopt, std::nullopt},
        {"41", "Technical\ndefect", 2, 2500, 5.0},
    };
    return answer;
}

RouteAnalyticsResponse many_routes(std::size_t n) {
    RouteAnalyticsResponse answer;
    for (std::size_t i = 0; i < n; ++i)
        answer.routes.push_back({"ED" + std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i / 26),
                                 "LOWW", static_cast<std::int64_t>(n - i), std::nullopt, std::nullopt, std::nullopt,
                                 std::nullopt});
    return answer;
}

AnalyticsState base_state() {
    AnalyticsState state;
    state.from = "2026-05-16T00:00:00Z";
    state.to = "2026-06-15T23:59:59Z";
    state.generation = 1;
    state.fuel = sample_fuel();
    state.delays = sample_delays();
    state.routes = many_routes(3);
    return state;
}

TEST(AnalyticsNumbers, ThousandsAndMillionsRoundHalfToEven) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"},         {999, "999"},           {1000, "1K"},         {1500, "2K"},
        {2500, "2K"},     {3500, "4K"},           {999499, "999K"},     {999999, "1000K"},
        {1000000, "1.0M"}, {1250000, "1.2M"},     {1350000, "1.4M"},    {1050000, "1.0M"},
        {1000000000, "1000.0M"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(analytics_number_text(value), text) << value;
}

TEST(AnalyticsNumbers, BarValues) {
    EXPECT_EQ(fuel_bar_value(std::nullopt), 0u);
    EXPECT_EQ(fuel_bar_value(-12.0), 0u);
    EXPECT_EQ(fuel_bar_value(3172.9), 3172u);
    EXPECT_EQ(fuel_bar_value(2e9), 1000000000u);
    EXPECT_EQ(count_bar_value(std::nullopt), 0u);
    EXPECT_EQ(count_bar_value(0), 0u);
    EXPECT_EQ(count_bar_value(-3), 0u);
    EXPECT_EQ(count_bar_value(142), 142u);
}

TEST(AnalyticsFrames, FuelWithHeaderAndProfile) {
    AnalyticsState state = base_state();
    state.active_profile = "ops";
    expect_frame("fuel.txt", state, 120, 10);
    EXPECT_EQ(state.page_rows, 5u);
}

TEST(AnalyticsFrames, DelaysWithLongLabelsAndSpinner) {
    AnalyticsState state = base_state();
    state.tab = AnalyticsTab::Delays;
    state.routes = AnalyticsLoading{};
    state.spinner_tick = 13;
    expect_frame("delays.txt", state, 120, 10);
}

TEST(AnalyticsFrames, RoutesScrolledToTheEndShowTheIndicator) {
    AnalyticsState state = base_state();
    state.tab = AnalyticsTab::Routes;
    state.routes = many_routes(45);
    state.scroll = 40;
    expect_frame("routes_26_45.txt", state, 100, 25);
    EXPECT_EQ(state.page_rows, 20u);
    EXPECT_EQ(state.scroll, 40u);  // the drawing clamps only for itself
    EXPECT_NE(frame_text(state, 100, 25).find(" Flight Count by Route  [26-45 of 45  ↑↓ PgUp PgDn] "),
              std::string::npos);
}

TEST(AnalyticsFrames, ChooserNoticeAndPlaceholders) {
    AnalyticsState state = base_state();
    for (int i = 1; i <= 12; ++i) state.profiles.push_back({"tenant" + std::to_string(i), "k", "u"});
    state.active_profile = "tenant2";
    state.chooser_open = true;
    state.fuel = AnalyticsLoading{};
    expect_frame("chooser_loading.txt", state, 200, 9);

    state.chooser_open = false;
    state.notice = "[T] No profiles configured — run `kelvra profile add`";
    state.fuel = AnalyticsFailed{"connecting to http://127.0.0.1:9/v1/analytics/fuel"};
    state.delays = DelayAnalyticsResponse{};
    state.routes = RouteAnalyticsResponse{};
    std::string text = frame_text(state, 120, 6);
    state.tab = AnalyticsTab::Delays;
    text += frame_text(state, 120, 7);
    state.tab = AnalyticsTab::Routes;
    text += frame_text(state, 120, 6);
    state.fuel = FuelAnalyticsResponse{};
    state.tab = AnalyticsTab::Fuel;
    state.notice.reset();
    text += frame_text(state, 120, 6);
    test::expect_golden_file(std::string(KELVRA_SOURCE_DIR) + "/tests/tui/analytics/golden/placeholders.txt", text);
}

TEST(AnalyticsFrames, AFiveRowConsoleShowsNoBarAndOnePageRow) {
    AnalyticsState state = base_state();
    const std::string text = frame_text(state, 80, 5);
    EXPECT_EQ(state.page_rows, 1u);
    EXPECT_EQ(text.find("EDDF → LOWW"), std::string::npos);
}

TEST(AnalyticsFrames, AOneRowBodyShowsTheChartTitleUnmixed) {
    AnalyticsState state = base_state();
    const std::string text = frame_text(state, 80, 4);
    EXPECT_NE(text.find("╰ Avg Planned Trip Fuel by Route  [1-1 of 4  ↑↓ PgUp PgDn] ─"), std::string::npos) << text;
    EXPECT_EQ(text.find("Bar length"), std::string::npos) << text;
}

TEST(AnalyticsFrames, ValueTextTakesTheValueColourOnTheBarAndTheBarColourBeyond) {
    AnalyticsState state = base_state();
    Buffer buf(Rect{0, 0, 60, 10});
    draw_analytics_screen(buf, state);
    const Palette& p = current_palette();
    // Row of EDDF → LOWW: label column of 11, a blank, then the bar from x = 13.
    const std::uint16_t y = 4;
    EXPECT_EQ(buf.at(13, y).symbol, " ");  // "{:>6}": four blanks before "3K"
    EXPECT_EQ(buf.at(17, y).symbol, "3");
    EXPECT_EQ(buf.at(17, y).fg, p.ok);
    EXPECT_TRUE(buf.at(17, y).bold);
    EXPECT_EQ(buf.at(40, y).symbol, "█");
    EXPECT_EQ(buf.at(40, y).fg, p.accent);
    // EDDH → ESSA has no fuel value: no bar, its text in the bar colour.
    EXPECT_EQ(buf.at(18, 7).symbol, "0");
    EXPECT_EQ(buf.at(18, 7).fg, p.accent);
    EXPECT_FALSE(buf.at(18, 7).bold);
    // The active tab is bold in the accent colour, the others dim.
    EXPECT_EQ(buf.at(3, 1).symbol, "[");
    EXPECT_TRUE(buf.at(3, 1).bold);
    EXPECT_EQ(buf.at(3, 1).fg, p.accent);
    EXPECT_EQ(buf.at(12, 1).fg, p.dim);
}

}  // namespace
}  // namespace kelvra
