#include <algorithm>
#include <array>

#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui-kit/widgets.hpp"
#include "tui/ui/detail_lines.hpp"
#include "tui/ui/exceptions.hpp"

namespace kelvra {
namespace {

constexpr std::uint16_t kSideBySideWidth = 130;
constexpr std::uint16_t kFlightsPaneWidth = 80;
constexpr std::uint16_t kMinFlightsRows = 4;

struct BoardHint {
    const char* key;
    const char* label;
    const char* label_other;  // the label while the state's switch is off
    int priority;
};

// Labels that change with the state carry both texts.
constexpr std::array<BoardHint, 10> kBoardHints{{
    {"[↑↓]", " move", " select", 1},
    {"[Tab]", " pane", nullptr, 2},
    {"[PgUp/Dn]", " page", nullptr, 3},
    {"[V]", " text", " history", 3},
    {"[Enter]", " jump to flight", nullptr, 2},
    {"[A]", " ack flight", nullptr, 2},
    {"[H]", " horizon", nullptr, 4},
    {"[U]", " open/all", nullptr, 4},
    {"[R]", " reload", nullptr, 4},
    {"[Esc/E]", " close", nullptr, 1},
}};

std::string_view hint_label(const BoardHint& h, const AppState& s, std::size_t index) {
    if (!h.label_other) return h.label;
    const bool on = index == 0 ? s.exceptions.detail_focused : s.exceptions.history_view;
    return on ? h.label : h.label_other;
}

// Hints by priority, then row order, each taken while it still fits.
std::vector<std::size_t> fitting_hints(const AppState& s, std::uint16_t width) {
    std::vector<std::size_t> order(kBoardHints.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [](std::size_t a, std::size_t b) { return kBoardHints[a].priority < kBoardHints[b].priority; });
    std::vector<std::size_t> taken;
    std::size_t total = 0;
    for (const std::size_t i : order) {
        const std::size_t w = utf8::length(kBoardHints[i].key) + utf8::length(hint_label(kBoardHints[i], s, i));
        const std::size_t next = total + (total ? 2 : 0) + w;
        if (next > width) continue;
        total = next;
        taken.push_back(i);
    }
    std::sort(taken.begin(), taken.end());
    return taken;
}

}  // namespace

std::uint16_t stacked_detail_height(std::uint16_t h, bool focused) {
    if (focused) return static_cast<std::uint16_t>(std::min(std::max(h - 4, 1), std::max(2 * h / 3, 5)));
    return static_cast<std::uint16_t>(std::min(std::max(h / 3, 5), 14));
}

std::vector<std::string> exception_footer_hints(const AppState& s, std::uint16_t width) {
    std::vector<std::string> out;
    for (const std::size_t i : fitting_hints(s, width))
        out.push_back(std::string(kBoardHints[i].key) + std::string(hint_label(kBoardHints[i], s, i)));
    return out;
}

void draw_exception_footer(Buffer& buf, const Rect& area, const AppState& s) {
    const Palette& p = current_palette();
    Line line;
    if (s.exceptions.status) {
        line.push_back(
            Span{*s.exceptions.status, Style{s.exceptions.ack_armed ? p.warn : p.text, Color::none(), true}});
    } else {
        for (const std::size_t i : fitting_hints(s, area.width)) {
            if (!line.empty()) line.push_back(Span{"  ", Style{p.dim, Color::none(), false}});
            line.push_back(Span{kBoardHints[i].key, Style{p.key, Color::none(), true}});
            line.push_back(Span{std::string(hint_label(kBoardHints[i], s, i)), Style{p.dim, Color::none(), false}});
        }
    }
    draw_line(buf, area.x, area.y, line, area.width);
}

void draw_exception_board(Buffer& buf, const Rect& area, AppState& s, const UtcTime& now) {
    const Palette& p = current_palette();
    const Style border{p.accent, Color::none(), false};
    std::string title = " Exceptions ";
    if (s.exceptions.flights.loading()) title = " Exceptions " + std::string(spinner_frame(s.tick)) + " ";
    Block block;
    block.border_set = BorderSet::rounded;
    block.border_style = border;
    block.titles.push_back(BlockTitle{Line{Span{title, border}}});
    const Rect inner = draw_block(buf, area, block);
    if (inner.height == 0 || inner.width == 0) return;
    const std::uint16_t panes_height = static_cast<std::uint16_t>(inner.height - 1);
    draw_exception_footer(buf, Rect{inner.x, static_cast<std::uint16_t>(inner.bottom() - 1), inner.width, 1}, s);
    if (panes_height == 0) return;
    const Rect panes{inner.x, inner.y, inner.width, panes_height};
    if (panes.width >= kSideBySideWidth) {
        draw_exception_flights(buf, Rect{panes.x, panes.y, kFlightsPaneWidth, panes.height}, s, now);
        draw_exception_detail(buf,
                              Rect{static_cast<std::uint16_t>(panes.x + kFlightsPaneWidth), panes.y,
                                   static_cast<std::uint16_t>(panes.width - kFlightsPaneWidth), panes.height},
                              s, now, true);
        return;
    }
    // Small screens: the flights pane keeps its rows first.
    std::uint16_t detail = stacked_detail_height(panes.height, s.exceptions.detail_focused);
    std::uint16_t flights = panes.height > detail ? static_cast<std::uint16_t>(panes.height - detail) : 0;
    if (flights < kMinFlightsRows) {
        flights = std::min(kMinFlightsRows, panes.height);
        detail = static_cast<std::uint16_t>(panes.height - flights);
    }
    draw_exception_flights(buf, Rect{panes.x, panes.y, panes.width, flights}, s, now);
    draw_exception_detail(buf, Rect{panes.x, static_cast<std::uint16_t>(panes.y + flights), panes.width, detail}, s,
                          now, false);
}

}  // namespace kelvra
