#pragma once
// How a cell's text is cut and padded to its column: one rule for the console tables, the
// board and every fixed-width text column.
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvra {

// What a width counts: terminal columns (wide characters two, combining marks none), or
// Unicode scalar values, one each whatever they look like (the board list's rule).
enum class Measure { display_columns, scalar_values };

enum class Align { left, right };
enum class Overflow { cut, keep };

// How a cell's text is made exactly `width` wide. A cut never leaves half a wide character
// (the column is padded instead) and keeps a combining mark with its character when
// counting display columns. A text kept whole may be wider than `width`.
struct CellFit {
    std::size_t width = 0;
    Measure measure = Measure::display_columns;
    Align align = Align::left;
    Overflow overflow = Overflow::cut;
};

std::size_t measured_width(std::string_view text, Measure measure);

// The one cell fitter.
void append_fitted(std::string& out, std::string_view text, const CellFit& fit);
std::string fitted(std::string_view text, const CellFit& fit);

// The fixed-width text columns: padded to `width` Unicode scalar values, never cut.
std::string padded(std::string_view text, std::size_t width, Align align = Align::left);

}  // namespace kelvra
