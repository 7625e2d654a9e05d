// The one cell fitter, in display columns and in scalar values.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

#include "text-fmt/cell_fit.hpp"

namespace kelvra {
namespace {

TEST(CellFit, CutAndPaddedInEitherMeasure) {
    constexpr auto columns = Measure::display_columns;
    constexpr auto scalars = Measure::scalar_values;
    struct Case {
        std::string text;
        CellFit fit;
        std::string fitted;
    };
    const Case cases[] = {
        {"ab", {4, scalars}, "ab  "},
        {"REL", {3, scalars}, "REL"},  // exact fit
        {"EDDF→LOWW", {6, scalars}, "EDDF→L"},
        {"abc", {0, scalars}, ""},  // zero width
        {"", {3, scalars}, "   "},
        {"日本語", {2, scalars}, "日本"},      // a character is one, however wide
        {"cafe\u0301", {4, scalars}, "cafe"},  // so a combining mark is one too
        {"e\u0301x", {2, scalars}, "e\u0301"},
        {"a\xFF"
         "b",
         {2, scalars},
         "a\xFF"},  // a broken byte is kept as it came
        {"STD▲", {6, scalars}, "STD▲  "},
        {"ZZ123", {6, columns}, "ZZ123 "},
        {"日本", {5, columns}, "日本 "},
        {"日本", {4, columns}, "日本"},     // exact fit
        {"日本語", {5, columns}, "日本 "},  // never half a wide character
        {"a航", {2, columns}, "a "},
        {"cafe\u0301", {4, columns}, "cafe\u0301"},  // the mark stays with its letter
        {"cafe\u0301s", {4, columns}, "cafe\u0301"},
        {"ab", {0, columns}, ""},
        {"T-1:05", {7, scalars, Align::right, Overflow::keep}, " T-1:05"},
        {"+123d", {3, scalars, Align::right, Overflow::keep}, "+123d"},  // kept whole, wider
        {"航空", {6, columns, Align::left, Overflow::keep}, "航空  "},
        {"abcdef", {3, columns, Align::right}, "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitted(c.text, c.fit), c.fitted) << c.text << " in " << c.fit.width;
        std::string out = "|";
        append_fitted(out, c.text, c.fit);
        EXPECT_EQ(out, "|" + c.fitted) << c.text;
    }
    EXPECT_EQ(measured_width("日本e\u0301", Measure::display_columns), 5u);
    EXPECT_EQ(measured_width("日本e\u0301", Measure::scalar_values), 4u);
}

}  // namespace
}  // namespace kelvra
