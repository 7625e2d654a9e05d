/*
 * Lays out one whole screen: a header line, the flight list beside the detail panel, a footer, and
 * a popup painted last. draw_frame cuts the rectangles and passes each with the shared AppState to
 * its drawing function. An open exception board takes the entire body instead, and the function
 * returns before the split view.
 */
#include <algorithm>

#include "core/terminal_safe.hpp"
#include "tui-kit/popup.hpp"
#include "tui-kit/theme.hpp"
#include "tui/effects.hpp"
#include "tui/ui/detail_lines.hpp"
#include "tui/ui/draw.hpp"
#include "tui/ui/exceptions.hpp"

namespace kelvra {

std::uint16_t flight_list_width(std::uint16_t width) {
    // The steps are not monotonic: 159 columns give 69, 160 give 64. From 185 columns on, the cap
    // of 74 holds and the detail panel takes the rest.
    const unsigned percent = width < 120 ? 38 : width < 160 ? 44 : 40;
    return static_cast<std::uint16_t>(std::min<unsigned>({width * percent / 100, width, 74u}));
}

void draw_frame(Buffer& buf, const Rect& area, AppState& state) {
    Rect body = area;
    if (area.height >= 12) {
        draw_header(buf, Rect{area.x, area.y, area.width, 1}, state);
        body = Rect{area.x, static_cast<std::uint16_t>(area.y + 1), area.width,
                    static_cast<std::uint16_t>(area.height - 1)};
    }
    // With no rows left, the height - 1 below would wrap to 65535.
    if (body.height == 0) return;
    if (state.exceptions.open) {
        draw_exception_board(buf, body, state, state.effects ? state.effects->utc_now() : UtcTime::now());
        return;
    }
    const Rect board{body.x, body.y, body.width, static_cast<std::uint16_t>(body.height - 1)};
    const Rect footer{body.x, static_cast<std::uint16_t>(body.bottom() - 1), body.width, 1};
    const std::uint16_t list_width = flight_list_width(board.width);
    draw_flight_list(buf, Rect{board.x, board.y, list_width, board.height}, state);
    if (board.width > list_width)
        draw_detail_panel(buf,
                          Rect{static_cast<std::uint16_t>(board.x + list_width), board.y,
                               static_cast<std::uint16_t>(board.width - list_width), board.height},
                          state);
    draw_footer(buf, footer, state);
    if (state.popup)
        draw_popup(buf, area,
                   PopupView{terminal_safe(state.popup->title), terminal_safe(state.popup->text),
                             state.popup->kind == Popup::Kind::Error},
                   current_palette());
}

}  // namespace kelvra
