/*
 * Draws text lines, frames, paragraphs, lists, scrollbars and tabs into a cell buffer. The
 * rectangle-based widgets first intersect their area with the buffer and then work inside the
 * result, with widths measured in terminal columns rather than bytes. draw_line is the shared base
 * for styled text; wrapped paragraphs instead go through wrap_units, which splits a line into
 * characters, and wrap_rows, which groups those into rows. No state is kept between calls, so
 * scroll offsets and selections come from the caller.
 */
#include "tui-kit/widgets.hpp"

#include <algorithm>
#include <string_view>

#include "text-fmt/display_width.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

struct WidgetGlyphs {
    std::string_view top_left, top_right, bottom_left, bottom_right;
};
constexpr WidgetGlyphs kSquareCorners{"┌", "┐", "└", "┘"};
constexpr WidgetGlyphs kRoundedCorners{"╭", "╮", "╰", "╯"};

// Byte length of the first character, found by letting the decoder advance from 0.
std::size_t widget_char_length(std::string_view text) {
    std::size_t pos = 0;
    utf8::next(text, pos);
    return pos;
}

// One character of a line with its style, for wrapping.
struct WrapUnit {
    // Views and style pointers refer into the Line given to wrap_units, which must outlive the
    // units and stay unchanged.
    std::string_view text;
    std::uint16_t width;
    const Style* style;
    bool blank() const { return text == " "; }
};

std::vector<WrapUnit> wrap_units(const Line& line) {
    std::vector<WrapUnit> units;
    for (const Span& span : line) {
        std::string_view rest = span.text;
        while (!rest.empty()) {
            const std::size_t n = widget_char_length(rest);
            const std::string_view ch = rest.substr(0, n);
            rest.remove_prefix(n);
            const auto w = static_cast<std::uint16_t>(display_width(ch));
            // A zero-width character, such as a combining mark, joins the unit before it, so that
            // wrapping cannot part it from its base. The address test confirms that both are
            // adjacent in the same span, which is what lets one view cover them.
            if (w == 0 && !units.empty() && units.back().style == &span.style &&
                units.back().text.data() + units.back().text.size() == ch.data()) {
                units.back().text = std::string_view(units.back().text.data(), units.back().text.size() + n);
                continue;
            }
            units.push_back({ch, w, &span.style});
        }
    }
    return units;
}

// Rows of a wrapped line as [begin, end) ranges of its units.
std::vector<std::pair<std::size_t, std::size_t>> wrap_rows(const std::vector<WrapUnit>& units, std::uint16_t width) {
    std::vector<std::pair<std::size_t, std::size_t>> rows;
    std::size_t i = 0;
    bool first = true;
    // The first flag gives an empty line one empty row, so blank lines keep their height.
    while (i < units.size() || first) {
        // Blanks are skipped on continuation rows only; the first row keeps its indentation.
        if (!first)
            while (i < units.size() && units[i].blank()) ++i;
        // Nothing but blanks was left, so no extra row is made for them.
        if (i >= units.size() && !first) break;
        first = false;
        const std::size_t start = i;
        std::size_t used = 0;
        std::size_t last_blank = start;  // a blank after the row's start
        bool has_blank = false;
        while (i < units.size() && used + units[i].width <= width) {
            // A blank at the row's start is no break point, since breaking there would give an
            // empty row.
            if (units[i].blank() && i > start) {
                last_blank = i;
                has_blank = true;
            }
            used += units[i].width;
            ++i;
        }
        // The row ended inside a word or right before one. If the next unit is itself blank, the
        // row is already whole and the other branch takes it as it stands.
        if (i < units.size() && !units[i].blank() && has_blank) {
            rows.emplace_back(start, last_blank);
            i = last_blank + 1;
        } else {
            // Without this step a two-column character in a one-column area would never be passed
            // and the loop would not end.
            if (i == start && i < units.size()) ++i;  // wider than the whole row: drop it
            rows.emplace_back(start, i);
        }
    }
    return rows;
}

}  // namespace

std::uint16_t draw_line(Buffer& buf, std::uint16_t x, std::uint16_t y, const Line& line, std::uint16_t max_width) {
    std::uint16_t used = 0;
    for (const Span& span : line) {
        if (used >= max_width) break;
        // Advances by the columns set_string reports, so wide characters shift the next span
        // correctly.
        used = static_cast<std::uint16_t>(
            used + buf.set_string(static_cast<std::uint16_t>(x + used), y, span.text, span.style,
                                  static_cast<std::uint16_t>(max_width - used)));
    }
    return used;
}

Rect draw_block(Buffer& buf, const Rect& area_in, const Block& block) {
    const Rect area = area_in.intersect(buf.area());
    if (!block.borders || area.width == 0 || area.height == 0) return area;
    const WidgetGlyphs& g = block.border_set == BorderSet::rounded ? kRoundedCorners : kSquareCorners;
    // Last column inside the area, not one past it; the zero-size check above keeps the
    // subtraction from wrapping.
    const std::uint16_t right = static_cast<std::uint16_t>(area.right() - 1);
    const std::uint16_t bottom = static_cast<std::uint16_t>(area.bottom() - 1);
    for (std::uint16_t x = area.x; x <= right; ++x) {
        buf.set_string(x, area.y, "─", block.border_style);
        buf.set_string(x, bottom, "─", block.border_style);
    }
    for (std::uint16_t y = area.y; y <= bottom; ++y) {
        buf.set_string(area.x, y, "│", block.border_style);
        buf.set_string(right, y, "│", block.border_style);
    }
    // The edges also run through the corner cells, so the corners have to be written after them.
    buf.set_string(area.x, area.y, g.top_left, block.border_style);
    buf.set_string(right, area.y, g.top_right, block.border_style);
    buf.set_string(area.x, bottom, g.bottom_left, block.border_style);
    buf.set_string(right, bottom, g.bottom_right, block.border_style);
    if (area.width > 2) {
        const auto room = static_cast<std::uint16_t>(area.width - 2);
        for (const BlockTitle& title : block.titles) {
            // On a one-row block a bottom title would cut into the top one.
            if (title.bottom && bottom == area.y) continue;
            const std::uint16_t y = title.bottom ? bottom : area.y;
            std::uint16_t x = static_cast<std::uint16_t>(area.x + 1);
            if (title.right) {
                std::size_t width = 0;
                for (const Span& s : title.line) width += display_width(s.text);
                // In a block at x 0 of width 10, room is 8, and a title of width 3 starts at 6 and
                // ends at 8, just before the corner at 9. A title wider than the room starts at
                // the left end and is cut.
                x = static_cast<std::uint16_t>(area.x + 1 + room - std::min<std::size_t>(width, room));
            }
            draw_line(buf, x, y, title.line, static_cast<std::uint16_t>(area.x + 1 + room - x));
        }
    }
    return area.inner(1);
}

void draw_paragraph(Buffer& buf, const Rect& area_in, const std::vector<Line>& lines, bool wrap, std::size_t scroll) {
    const Rect area = area_in.intersect(buf.area());
    if (area.width == 0 || area.height == 0) return;
    std::size_t row = 0;  // rows produced so far, scrolled ones included
    // Counts every row but draws just those in the window: with scroll 2 and height 3, rows 2, 3
    // and 4 land on the area's rows 0, 1 and 2. Testing row >= scroll first keeps the unsigned
    // subtraction from wrapping.
    const auto emit = [&](auto&& draw) {
        if (row >= scroll && row - scroll < area.height) draw(static_cast<std::uint16_t>(area.y + row - scroll));
        ++row;
    };
    for (const Line& line : lines) {
        // Rows from here on lie below the area, so the remaining lines need not be wrapped.
        if (row >= scroll + area.height) break;
        if (!wrap) {
            emit([&](std::uint16_t y) { draw_line(buf, area.x, y, line, area.width); });
            continue;
        }
        const std::vector<WrapUnit> units = wrap_units(line);
        for (const auto& [begin, end] : wrap_rows(units, area.width)) {
            emit([&, b = begin, e = end](std::uint16_t y) {
                std::uint16_t x = area.x;
                for (std::size_t i = b; i < e; ++i)
                    x = static_cast<std::uint16_t>(x + buf.set_string(x, y, units[i].text, *units[i].style,
                                                                      static_cast<std::uint16_t>(area.right() - x)));
            });
        }
    }
}

void draw_list(Buffer& buf, const Rect& area_in, const ListView& list) {
    const Rect area = area_in.intersect(buf.area());
    if (area.width == 0) return;
    for (std::uint16_t r = 0; r < area.height; ++r) {
        const std::size_t index = list.offset + r;
        if (index >= list.items.size()) break;
        const std::uint16_t y = static_cast<std::uint16_t>(area.y + r);
        // The sign is tested before the cast, as -1 would otherwise become a huge index.
        const bool chosen = list.selected >= 0 && static_cast<std::size_t>(list.selected) == index;
        std::uint16_t x = area.x;
        if (list.symbol_column)
            x = static_cast<std::uint16_t>(x + buf.set_string(x, y, chosen ? "> " : "  ", {}, area.width));
        if (x < area.right()) draw_line(buf, x, y, list.items[index], static_cast<std::uint16_t>(area.right() - x));
        if (!chosen) continue;
        // Runs after the text is drawn and over the full width, so the highlight also covers the
        // cells behind a short item.
        for (std::uint16_t cx = area.x; cx < area.right(); ++cx) {
            Cell& cell = buf.at(cx, y);
            if (list.highlight_replaces) {
                // When replacing, a colour the highlight leaves unset becomes the terminal's
                // default instead of keeping the item's own.
                const auto or_reset = [](Color c) { return c.kind == Color::Kind::none ? Color::reset() : c; };
                cell.fg = or_reset(list.highlight.fg);
                cell.bg = or_reset(list.highlight.bg);
                cell.bold = list.highlight.bold;
            } else {
                // The highlight's foreground is deliberately left out here; its background and
                // bold alone are passed on.
                cell.apply(Style{Color::none(), list.highlight.bg, list.highlight.bold});
            }
        }
    }
}

// Scales the visible share of the content to the track between the arrows; adding total / 2 rounds
// to nearest. For height 10 and scroll_max 10, the track is 8 and total 20, so the length is 90 /
// 20 = 4, and scroll 10 gives start 4, which touches the bottom.
ScrollThumb scroll_thumb(std::size_t height, std::size_t scroll, std::size_t scroll_max) {
    if (height <= 2) return {};
    const std::size_t track = height - 2;
    const std::size_t total = scroll_max + height;
    // Very long content would round to 0, so the thumb keeps at least one row; with scroll_max 0
    // it fills the track.
    const std::size_t length = std::clamp<std::size_t>((height * track + total / 2) / total, 1, track);
    const std::size_t start = std::min((scroll * track + total / 2) / total, track - length);
    return {start, length};
}

void draw_scrollbar(Buffer& buf, const Rect& area_in, std::size_t scroll, std::size_t scroll_max, const Style& style) {
    const Rect area = area_in.intersect(buf.area());
    if (area.width == 0 || area.height <= 2) return;
    const ScrollThumb thumb = scroll_thumb(area.height, scroll, scroll_max);
    buf.set_string(area.x, area.y, "▲", style, 1);
    // Writing t + 2 < height leaves out the two arrow rows; t counts from the row below the upper
    // arrow, as ScrollThumb does.
    for (std::size_t t = 0; t + 2 < area.height; ++t) {
        const bool on_thumb = t >= thumb.start && t < thumb.start + thumb.length;
        buf.set_string(area.x, static_cast<std::uint16_t>(area.y + 1 + t), on_thumb ? "█" : "║", style, 1);
    }
    buf.set_string(area.x, static_cast<std::uint16_t>(area.bottom() - 1), "▼", style, 1);
}

void draw_tabs(Buffer& buf, const Rect& area_in, const std::vector<std::string>& labels, std::size_t selected,
               const Style& highlight, const std::string& divider) {
    const Rect area = area_in.intersect(buf.area());
    if (area.width == 0 || area.height == 0) return;
    std::uint16_t x = area.x;
    for (std::size_t i = 0; i < labels.size() && x < area.right(); ++i) {
        if (i > 0) x = static_cast<std::uint16_t>(x + buf.set_string(x, area.y, divider, {}, static_cast<std::uint16_t>(area.right() - x)));
        // The divider may have used up the last columns, leaving none for the label.
        if (x >= area.right()) break;
        // A selected index past the last label simply highlights nothing.
        x = static_cast<std::uint16_t>(x + buf.set_string(x, area.y, labels[i], i == selected ? highlight : Style{},
                                                          static_cast<std::uint16_t>(area.right() - x)));
    }
}

}  // namespace kelvra
