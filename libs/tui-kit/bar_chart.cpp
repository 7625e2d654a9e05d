/*
 * Draws horizontal bars, one per row, with a label column on the left and the value text laid over
 * the start of each bar. The area is clipped to the buffer first, and the label column and bar
 * width are derived from what remains. Bars beyond the last row are not drawn.
 */
#include "tui-kit/bar_chart.hpp"

#include <algorithm>

#include "text-fmt/display_width.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {

// Rounds down to whole cells: value 3 of max 4 in width 10 gives 30 / 4 = 7. A max of 0 is treated
// as 1 to avoid dividing by zero, and a value above max fills the width without passing it.
std::uint64_t bar_length(std::uint64_t value, std::uint64_t max, std::uint64_t width) {
    // value × width needs more than 64 bits for large counts.
    __extension__ using Wide = unsigned __int128;
    const std::uint64_t scale = std::max<std::uint64_t>(max, 1);
    const Wide cells = static_cast<Wide>(value) * width / scale;
    return static_cast<std::uint64_t>(std::min<Wide>(cells, width));
}

void draw_bar_chart(Buffer& buf, const Rect& area_in, const std::vector<ChartBar>& bars, std::uint64_t max) {
    const Rect area = area_in.intersect(buf.area());
    if (area.width == 0 || area.height == 0) return;
    std::size_t label_width = 0;
    for (const ChartBar& bar : bars) label_width = std::max(label_width, display_width(bar.label));
    label_width = std::min<std::size_t>(label_width, area.width);
    // One blank column separates labels from bars. When the labels fill the area, the bar width
    // becomes 0 and only labels are drawn.
    const std::size_t bar_x = std::min<std::size_t>(label_width + 1, area.width);
    const auto width = static_cast<std::uint16_t>(area.width - bar_x);
    const std::size_t rows = std::min<std::size_t>(bars.size(), area.height);
    for (std::size_t i = 0; i < rows; ++i) {
        const ChartBar& bar = bars[i];
        const auto y = static_cast<std::uint16_t>(area.y + i);
        buf.set_string(area.x, y, bar.label, {}, static_cast<std::uint16_t>(label_width));
        if (width == 0) continue;
        const auto x0 = static_cast<std::uint16_t>(area.x + bar_x);
        const auto length = static_cast<std::uint16_t>(bar_length(bar.value, max, width));
        for (std::uint16_t c = 0; c < length; ++c) buf.set_string(static_cast<std::uint16_t>(x0 + c), y, "█", bar.bar_style);
        // Character by character: the part on the bar and the part beyond it differ in colour.
        std::uint16_t col = 0;
        std::size_t pos = 0;
        const std::string_view text = bar.value_text;
        while (pos < text.size() && col < width) {
            const std::size_t start = pos;
            utf8::next(text, pos);
            const std::string_view ch = text.substr(start, pos - start);
            const Style& style = col < length ? bar.value_style : bar.bar_style;
            const std::uint16_t used = buf.set_string(static_cast<std::uint16_t>(x0 + col), y, ch, style,
                                                      static_cast<std::uint16_t>(width - col));
            // Nothing drawn for a character that has a width means it did not fit in the remaining
            // columns, so the text ends there. A zero-width character also uses no column but must
            // not stop the loop.
            if (used == 0 && display_width(ch) != 0) break;
            col = static_cast<std::uint16_t>(col + used);
        }
    }
}

}  // namespace kelvra
