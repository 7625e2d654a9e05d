// One frame of a 200x60 board: a bordered 2,000-row list with its scrollbar is drawn anew
// after a one-row move, passed through the frame passes and diffed against the last frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tui-kit/cell_buffer.hpp"
#include "tui-kit/glyph_mode.hpp"
#include "tui-kit/theme.hpp"
#include "tui-kit/widgets.hpp"

namespace {

using namespace kelvra;

std::vector<Line> board_rows() {
    std::vector<Line> rows;
    char buf[160];
    for (int i = 0; i < 2000; ++i) {
        std::snprintf(buf, sizeof buf, "ZZ%04d  EDDF→LOWW  06:%02dZ  D-ABC%c  released  ⚠ %d", i, i % 60, 'A' + i % 26, i % 5);
        rows.push_back({Span{buf, {palette(Theme::dark).text, Color::none(), false}}});
    }
    return rows;
}

void draw(Buffer& buf, ListView& list) {
    buf.reset();
    Block block;
    block.border_set = BorderSet::rounded;
    block.titles = {{{Span{" Flights 2000 ", {}}}, false, false}};
    const Rect inner = draw_block(buf, buf.area(), block);
    const auto selected = static_cast<std::size_t>(list.selected);
    if (selected < list.offset) list.offset = selected;
    if (selected >= list.offset + inner.height) list.offset = selected - inner.height + 1;
    draw_list(buf, inner, list);
    draw_scrollbar(buf, {static_cast<std::uint16_t>(buf.area().right() - 1), 0, 1, buf.area().height}, list.offset,
                   list.items.size() - inner.height);
    apply_screen_bg(buf, palette(Theme::day));
    blank_control_cells(buf);
}

void BM_FrameAfterOneRowMove(benchmark::State& state) {
    ListView list;
    list.items = board_rows();
    list.highlight = {Color::none(), palette(Theme::dark).selection_bg, true};
    list.selected = 100;
    Buffer previous({0, 0, 200, 60});
    Buffer next({0, 0, 200, 60});
    draw(previous, list);
    std::size_t bytes = 0;
    std::ptrdiff_t step = 1;
    for (auto _ : state) {
        // Down to the end, then up: every frame scrolls the list by one row.
        const auto last = static_cast<std::ptrdiff_t>(list.items.size()) - 1;
        if (list.selected + step < 0 || list.selected + step > last) step = -step;
        list.selected += step;
        draw(next, list);
        const std::string out = diff_buffers(previous, next);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
        std::swap(previous, next);
    }
    state.counters["diff_bytes"] = static_cast<double>(bytes);  // of the last frame
}
BENCHMARK(BM_FrameAfterOneRowMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
