#pragma once
// A frame as a grid of cells: widgets draw into it, the diff writer sends what changed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvra {

// A colour as the terminal is told it. `none` is a "no change" marker for styles: patching
// a cell with it keeps the colour already drawn there.
struct Color {
    enum class Kind : std::uint8_t { none, reset, ansi, rgb };
    Kind kind = Kind::none;
    std::uint8_t r = 0, g = 0, b = 0;  // for ansi, r is the index 0-15

    static constexpr Color none() { return {}; }
    static constexpr Color reset() { return {Kind::reset}; }  // the terminal's default
    static constexpr Color ansi(std::uint8_t index) { return {Kind::ansi, static_cast<std::uint8_t>(index & 15)}; }
    static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {Kind::rgb, r, g, b}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// A patch for cells: `none` colours keep what is there, `bold` true adds bold.
struct Style {
    Color fg, bg;
    bool bold = false;
    friend constexpr bool operator==(const Style&, const Style&) = default;
};

// A colour on the terminal's own background.
constexpr Style foreground(Color c, bool bold = false) { return Style{c, Color::none(), bold}; }

// A wide character's symbol sits in its first cell; the cell after it holds an empty symbol.
struct Cell {
    std::string symbol = " ";
    Color fg = Color::reset();
    Color bg = Color::reset();
    bool bold = false;
    void apply(const Style& style);
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Rect {
    std::uint16_t x = 0, y = 0, width = 0, height = 0;
    std::uint32_t area() const { return std::uint32_t{width} * height; }
    std::uint16_t right() const { return static_cast<std::uint16_t>(x + width); }
    std::uint16_t bottom() const { return static_cast<std::uint16_t>(y + height); }
    // The rectangle less `margin` cells on every side (empty when nothing is left).
    Rect inner(std::uint16_t margin) const;
    Rect intersect(const Rect& other) const;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

enum class Direction { horizontal, vertical };

// How much of a split one part takes. Lengths and percentages are served first, then
// minimums, and what is left is shared out evenly among the minimum and fill parts.
struct Constraint {
    enum class Kind { length, percentage, min, fill };
    Kind kind = Kind::fill;
    std::uint16_t value = 0;
    static constexpr Constraint length(std::uint16_t n) { return {Kind::length, n}; }
    static constexpr Constraint percentage(std::uint16_t p) { return {Kind::percentage, p}; }
    static constexpr Constraint min(std::uint16_t n) { return {Kind::min, n}; }
    static constexpr Constraint fill() { return {Kind::fill, 0}; }
};

// Parts in order; when the wishes exceed the rectangle the later parts shrink first.
std::vector<Rect> split(const Rect& area, Direction direction, const std::vector<Constraint>& parts);

class Buffer {
public:
    explicit Buffer(Rect area);
    const Rect& area() const { return area_; }
    Cell& at(std::uint16_t x, std::uint16_t y);
    const Cell& at(std::uint16_t x, std::uint16_t y) const;
    bool contains(std::uint16_t x, std::uint16_t y) const;

    // Writes `text` from (x, y) rightwards, at most `max_width` columns and never past the
    // buffer's edge; a wide character that does not fit whole is left out. Returns the
    // columns written. Control characters are drawn as given: callers pass safe text.
    std::uint16_t set_string(std::uint16_t x, std::uint16_t y, std::string_view text,
                             const Style& style, std::uint16_t max_width = 0xFFFF);
    void set_style(const Rect& rect, const Style& style);
    // All cells in row order, for the passes over a finished frame.
    std::vector<Cell>& cells() { return cells_; }
    const std::vector<Cell>& cells() const { return cells_; }
    void reset();  // every cell back to a blank in default colours
    // The symbols of each row, for tests and captures.
    std::vector<std::string> lines() const;

private:
    Rect area_;
    std::vector<Cell> cells_;
};

// The escape text that turns a terminal showing `previous` into one showing `next`:
// cursor moves and truecolour SGR for the changed cells only, ending in an SGR reset.
// Buffers of different areas redraw every cell of `next`.
std::string diff_buffers(const Buffer& previous, const Buffer& next);

}  // namespace kelvra
