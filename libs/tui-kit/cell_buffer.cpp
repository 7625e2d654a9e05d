/*
 * Holds a frame as a grid of cells and works out the escape text that brings a terminal from one
 * frame to the next. Text and styles reach the cells through set_string and set_style, both of
 * which patch them with Cell::apply, while split, inner and intersect compute the rectangles to
 * draw in. An empty symbol marks the right half of a wide character: set_string keeps that pairing
 * intact, and diff_buffers relies on it to skip such cells. Coordinates are absolute, so a buffer
 * whose area does not start at 0 is still addressed by screen position.
 */
#include "tui-kit/cell_buffer.hpp"

#include <algorithm>

#include "text-fmt/display_width.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

// The first character of `text` as a cell may hold it, and its length in `text`. A control
// character shows as a blank, as terminal_safe shows it: written out, a line feed or an escape
// would move the cursor or start a sequence in the middle of a frame. A byte that is not UTF-8
// shows as U+FFFD rather than reach the terminal raw.
std::string_view cellbuf_symbol(std::string_view text, std::size_t& length) {
    // `text` must not be empty. utf8::next moves `length` past the character it reads, so the
    // caller can drop exactly that many bytes.
    length = 0;
    const char32_t c = utf8::next(text, length);
    if (utf8::is_control(c)) return " ";
    // A U+FFFD that really stands in the text is three bytes long and is returned from the text
    // below; a length of 1 means a bad byte was replaced.
    if (c == utf8::kReplacement && length == 1) return "\uFFFD";
    return text.substr(0, length);
}

void cellbuf_append_color(std::string& out, const Color& c, bool background) {
    // A separator is needed only after an earlier parameter: "\x1b[" gets "39" directly, while
    // "\x1b[1" becomes "\x1b[1;39".
    if (!out.empty() && out.back() != '[') out += ';';
    switch (c.kind) {
        case Color::Kind::none:
        case Color::Kind::reset: out += background ? "49" : "39"; break;
        case Color::Kind::ansi: {
            // Indexes 0-7 use the codes from 30 and 8-15 the bright ones from 90, with 10 more for
            // a background. Foreground 9 gives 90 + 1 = 91, background 3 gives 40 + 3 = 43.
            const int base = (c.r < 8 ? 30 : 90) + (background ? 10 : 0);
            out += std::to_string(base + (c.r & 7));
            break;
        }
        case Color::Kind::rgb:
            out += background ? "48;2;" : "38;2;";
            out += std::to_string(c.r) + ';' + std::to_string(c.g) + ';' + std::to_string(c.b);
            break;
    }
}

// `none` and `reset` are written as the same code, so they compare equal here and no needless
// colour change is sent between them.
bool cellbuf_same_color(const Color& a, const Color& b) {
    const auto norm = [](Color c) { return c.kind == Color::Kind::none ? Color::reset() : c; };
    return norm(a) == norm(b);
}

}  // namespace

// Bold can only be switched on by a patch; a cell loses it when the buffer is reset or the cell
// itself is overwritten.
void Cell::apply(const Style& style) {
    if (style.fg.kind != Color::Kind::none) fg = style.fg;
    if (style.bg.kind != Color::Kind::none) bg = style.bg;
    if (style.bold) bold = true;
}

Rect Rect::inner(std::uint16_t margin) const {
    // The products are computed as int, so a large margin cannot wrap round. A width of exactly
    // twice the margin passes the test and still yields a width of 0.
    if (width < 2 * margin || height < 2 * margin) return {x, y, 0, 0};
    return {static_cast<std::uint16_t>(x + margin), static_cast<std::uint16_t>(y + margin),
            static_cast<std::uint16_t>(width - 2 * margin), static_cast<std::uint16_t>(height - 2 * margin)};
}

// Right and bottom edges are exclusive, so rectangles that merely touch give an empty result.
// Columns 0-9 and 5-19 meet in x 5, width 5.
Rect Rect::intersect(const Rect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
    if (x1 <= x0 || y1 <= y0) return {static_cast<std::uint16_t>(x0), static_cast<std::uint16_t>(y0), 0, 0};
    return {static_cast<std::uint16_t>(x0), static_cast<std::uint16_t>(y0), static_cast<std::uint16_t>(x1 - x0),
            static_cast<std::uint16_t>(y1 - y0)};
}

// Sizes are settled in two passes by priority and only then laid out in order. For a width of 100
// with length 20, 50 percent, min 10 and fill, the first three take 20, 50 and 10; the 20 left are
// shared as 10 each, giving 20, 50, 20, 10.
std::vector<Rect> split(const Rect& area, Direction direction, const std::vector<Constraint>& parts) {
    const int total = direction == Direction::horizontal ? area.width : area.height;
    std::vector<int> sizes(parts.size(), 0);
    int left = total;
    const auto take = [&left](int want) {
        // `left` never drops below zero, which keeps the clamp range valid and the sum of all
        // sizes within the total.
        const int got = std::clamp(want, 0, left);
        left -= got;
        return got;
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].kind == Constraint::Kind::length) sizes[i] = take(parts[i].value);
        // The percentage is of the whole length, not of what earlier parts left over.
        if (parts[i].kind == Constraint::Kind::percentage) sizes[i] = take(total * std::min<int>(parts[i].value, 100) / 100);
    }
    int growing = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].kind == Constraint::Kind::min) sizes[i] = take(parts[i].value);
        if (parts[i].kind == Constraint::Kind::min || parts[i].kind == Constraint::Kind::fill) ++growing;
    }
    if (growing > 0) {
        // The division's remainder goes out one cell at a time to the first growing parts, so 7
        // cells over three parts become 3, 2, 2 and no gap stays at the end.
        const int share = left / growing;
        int extra = left % growing;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].kind != Constraint::Kind::min && parts[i].kind != Constraint::Kind::fill) continue;
            sizes[i] += share + (extra > 0 ? 1 : 0);
            if (extra > 0) --extra;
        }
    }
    std::vector<Rect> out;
    int pos = direction == Direction::horizontal ? area.x : area.y;
    // Each part keeps the full extent of the area in the other direction. Without a growing part
    // the rectangles may end before the area does.
    for (int size : sizes) {
        Rect r = area;
        if (direction == Direction::horizontal) {
            r.x = static_cast<std::uint16_t>(pos);
            r.width = static_cast<std::uint16_t>(size);
        } else {
            r.y = static_cast<std::uint16_t>(pos);
            r.height = static_cast<std::uint16_t>(size);
        }
        out.push_back(r);
        pos += size;
    }
    return out;
}

Buffer::Buffer(Rect area) : area_(area), cells_(area.area()) {}

bool Buffer::contains(std::uint16_t x, std::uint16_t y) const {
    return x >= area_.x && x < area_.right() && y >= area_.y && y < area_.bottom();
}

// There is no bounds check, so callers must stay inside the area. With an area at (10, 5) and 20
// wide, cell (12, 6) is index 1 × 20 + 2 = 22.
Cell& Buffer::at(std::uint16_t x, std::uint16_t y) {
    return cells_[std::size_t{static_cast<std::size_t>(y - area_.y)} * area_.width + (x - area_.x)];
}

const Cell& Buffer::at(std::uint16_t x, std::uint16_t y) const {
    return cells_[std::size_t{static_cast<std::size_t>(y - area_.y)} * area_.width + (x - area_.x)];
}

std::uint16_t Buffer::set_string(std::uint16_t x, std::uint16_t y, std::string_view text, const Style& style,
                                 std::uint16_t max_width) {
    if (!contains(x, y)) return 0;
    // Both caps fold into one column count; contains() has already ensured that x lies left of the
    // edge.
    const int limit = std::min<int>(max_width, area_.right() - x);
    int col = 0;
    Cell* last = nullptr;
    while (!text.empty()) {
        std::size_t n = 0;
        const std::string_view ch = cellbuf_symbol(text, n);
        text.remove_prefix(n);
        const int w = static_cast<int>(display_width(ch));
        if (w == 0) {
            // A mark with no character before it in this call is dropped, as it has no cell to
            // join.
            if (last != nullptr) last->symbol += ch;  // a combining mark joins the character before it
            continue;
        }
        if (col + w > limit) break;
        const auto cx = static_cast<std::uint16_t>(x + col);
        // Never leave half of a wide character behind.
        if (at(cx, y).symbol.empty() && cx > area_.x) at(static_cast<std::uint16_t>(cx - 1), y).symbol = " ";
        // If the new text ends on the first half of an old wide character, its orphaned second
        // half turns into a blank.
        const auto after = static_cast<std::uint16_t>(cx + w);
        if (after < area_.right() && at(after, y).symbol.empty()) at(after, y).symbol = " ";
        Cell& cell = at(cx, y);
        cell.symbol.assign(ch);
        cell.apply(style);
        last = &cell;
        // The remaining columns of a wide character get the empty symbol but also the style, so
        // its background covers both halves.
        for (int i = 1; i < w; ++i) {
            Cell& cont = at(static_cast<std::uint16_t>(x + col + i), y);
            cont.symbol.clear();
            cont.apply(style);
        }
        col += w;
    }
    return static_cast<std::uint16_t>(col);
}

void Buffer::set_style(const Rect& rect, const Style& style) {
    // Clipping first keeps every at() call below inside the buffer.
    const Rect r = rect.intersect(area_);
    for (std::uint16_t y = r.y; y < r.bottom(); ++y)
        for (std::uint16_t x = r.x; x < r.right(); ++x) at(x, y).apply(style);
}

void Buffer::reset() { std::fill(cells_.begin(), cells_.end(), Cell{}); }

// Second halves of wide characters add nothing, so a row's text can hold fewer characters than the
// buffer has columns.
std::vector<std::string> Buffer::lines() const {
    std::vector<std::string> out(area_.height);
    for (std::uint16_t row = 0; row < area_.height; ++row)
        for (std::uint16_t col = 0; col < area_.width; ++col) out[row] += cells_[std::size_t{row} * area_.width + col].symbol;
    return out;
}

std::string diff_buffers(const Buffer& previous, const Buffer& next) {
    const Rect area = next.area();
    // When the areas differ, `full` also short-circuits the reads of `previous` below, which could
    // otherwise fall outside its cells.
    const bool full = !(previous.area() == area);
    std::string out;
    bool known = false;  // whether the terminal's pen is known
    Color fg, bg;
    bool bold = false;
    int cursor_x = -1, cursor_y = -1;
    for (std::uint16_t y = area.y; y < area.bottom(); ++y) {
        for (std::uint16_t x = area.x; x < area.right(); ++x) {
            const Cell& cell = next.at(x, y);
            if (cell.symbol.empty()) continue;  // the right half of a wide character
            // At least one column is assumed, so the tracked cursor moves on even for a symbol
            // measured as zero wide.
            const std::size_t width = std::max<std::size_t>(1, display_width(cell.symbol));
            bool changed = full || !(previous.at(x, y) == cell);
            for (std::size_t i = 1; !changed && i < width && x + i < area.right(); ++i)
                changed = !(previous.at(static_cast<std::uint16_t>(x + i), y) == next.at(static_cast<std::uint16_t>(x + i), y));
            if (!changed) continue;
            // Terminal positions count from 1 with the row first: x 4, y 2 becomes "\x1b[3;5H".
            // Neighbouring changed cells need no move, as the cursor already stands there.
            if (cursor_x != x || cursor_y != y)
                out += "\x1b[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H';
            std::string sgr = "\x1b[";
            // The pen's state is unknown before the first written cell, so that cell states weight
            // and both colours; later ones state only differences.
            if (!known || bold != cell.bold) sgr += cell.bold ? "1" : "22";
            if (!known || !cellbuf_same_color(fg, cell.fg)) cellbuf_append_color(sgr, cell.fg, false);
            if (!known || !cellbuf_same_color(bg, cell.bg)) cellbuf_append_color(sgr, cell.bg, true);
            // A bare introducer means nothing changed. Sending it with 'm' would reset the pen,
            // since an empty parameter list counts as 0.
            if (sgr.size() > 2) out += sgr + 'm';
            known = true;
            fg = cell.fg;
            bg = cell.bg;
            bold = cell.bold;
            out += cell.symbol;
            cursor_x = static_cast<int>(x + width);
            cursor_y = y;
        }
    }
    // The closing reset leaves a default pen; when no cell changed, the result is an empty string.
    if (known) out += "\x1b[0m";
    return out;
}

}  // namespace kelvra
