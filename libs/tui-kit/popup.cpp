/*
 * Paints a modal box over whatever the buffer already holds: it clears the middle of the area,
 * frames it, then splits the inside into a message part and a one-row hint. Each step draws over
 * the one before, so clearing must come first. Nothing is kept between calls.
 */
#include "tui-kit/popup.hpp"

#include "text-fmt/display_width.hpp"
#include "tui-kit/widgets.hpp"

namespace kelvra {

void draw_popup(Buffer& buf, const Rect& area, const PopupView& popup, const Palette& palette) {
    const auto band = split(area, Direction::vertical,
                            {Constraint::percentage(30), Constraint::percentage(40), Constraint::percentage(30)});
    const auto cells = split(band[1], Direction::horizontal,
                             {Constraint::percentage(20), Constraint::percentage(60), Constraint::percentage(20)});
    // Clipping to the buffer keeps the clearing loops below within its cells when the area reaches
    // past it.
    const Rect box = cells[1].intersect(buf.area());
    for (std::uint16_t y = box.y; y < box.bottom(); ++y)
        for (std::uint16_t x = box.x; x < box.right(); ++x) buf.at(x, y) = Cell{};
    const Color colour = popup.is_error ? palette.critical : palette.ok;
    Block block;
    block.border_style = Style{colour, {}, false};
    std::string title = popup.is_error ? " Error — " : " Info — ";
    title.append(popup.title).append(" ");
    block.titles.push_back({Line{Span{std::move(title), {colour, {}, true}}}});
    const Rect inside = draw_block(buf, box, block);
    if (inside.height == 0) return;
    const auto parts = split(inside, Direction::vertical, {Constraint::fill(), Constraint::length(1)});
    std::vector<Line> lines;
    std::size_t start = 0;
    const std::string& text = popup.message;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // On the last line `end` is npos and substr clamps the huge count to the rest; an empty
        // message still gives one empty line.
        lines.push_back(Line{Span{text.substr(start, end - start), {palette.text, {}, false}}});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    draw_paragraph(buf, parts[0], lines, true);
    const std::string hint = "[Enter] OK";
    const auto width = static_cast<std::uint16_t>(display_width(hint));
    const Rect& row = parts[1];
    // Right-aligned: a row ending at 79 puts the 10-column hint at 69. A row too narrow starts it
    // at the left edge.
    const std::uint16_t x = row.width > width ? static_cast<std::uint16_t>(row.right() - width) : row.x;
    buf.set_string(x, row.y, hint, Style{colour, {}, false}, row.width);
}

}  // namespace kelvra
