#pragma once
// A horizontal bar chart: one row per bar, labels in a column at the left, bars of whole
// cells scaled to the largest value, the value text written over the bar.
#include <cstdint>
#include <string>
#include <vector>

#include "tui-kit/cell_buffer.hpp"

namespace kelvra {

struct ChartBar {
    std::string label;
    std::string value_text;
    std::uint64_t value = 0;
    Style bar_style;    // the bar's cells and the value text beyond the bar's end
    Style value_style;  // the value text where it lies on the bar
};

// The labels take a column as wide as the widest label (cut to the area), then one blank
// column; the bars share the rest (`width`). A bar is ⌊value × width ÷ max(max, 1)⌋ cells of
// "█"; bars beyond the area's height are not drawn.
void draw_bar_chart(Buffer& buf, const Rect& area, const std::vector<ChartBar>& bars, std::uint64_t max);

// The cells a bar of `value` takes in `width` columns when the largest value is `max`.
std::uint64_t bar_length(std::uint64_t value, std::uint64_t max, std::uint64_t width);

}  // namespace kelvra
