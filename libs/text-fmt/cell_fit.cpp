#include "text-fmt/cell_fit.hpp"

#include "text-fmt/display_width.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

// The part of a text that fits: its first `bytes`, `width` wide in the fit's measure.
struct Extent {
    std::size_t bytes = 0;
    std::size_t width = 0;
};

Extent fitting_extent(std::string_view text, const CellFit& fit) {
    if (fit.overflow == Overflow::keep) return {text.size(), measured_width(text, fit.measure)};
    Extent kept;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = utf8::next(text, pos);
        const std::size_t w = fit.measure == Measure::scalar_values ? 1 : char_display_width(c);
        // A zero-width mark right at the edge still joins the character before it.
        if (kept.width + w > fit.width) break;
        kept = {pos, kept.width + w};
    }
    return kept;
}

}  // namespace

std::size_t measured_width(std::string_view text, Measure measure) {
    return measure == Measure::scalar_values ? utf8::length(text) : display_width(text);
}

void append_fitted(std::string& out, std::string_view text, const CellFit& fit) {
    const Extent kept = fitting_extent(text, fit);
    const std::size_t pad = kept.width < fit.width ? fit.width - kept.width : 0;
    if (fit.align == Align::right) out.append(pad, ' ');
    out.append(text.substr(0, kept.bytes));
    if (fit.align == Align::left) out.append(pad, ' ');
}

std::string fitted(std::string_view text, const CellFit& fit) {
    std::string out;
    append_fitted(out, text, fit);
    return out;
}

std::string padded(std::string_view text, std::size_t width, Align align) {
    return fitted(text, {width, Measure::scalar_values, align, Overflow::keep});
}

}  // namespace kelvra
