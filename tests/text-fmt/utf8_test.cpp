/*
 * Fixes what the UTF-8 helpers do with good and bad bytes when decoding, repairing, encoding and
 * trimming. next replaces a broken sequence byte by byte, while lossy turns a sequence that was
 * valid up to its cut into a single U+FFFD. Thus "\xE2\x80" before an "x" costs two replacements
 * in the first test, and "\xF0\x9F\x98" there costs one in the second.
 */
#include <gtest/gtest.h>

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

std::u32string decode(std::string_view text) {
    std::u32string out;
    // The loop has no step of its own: next must move pos on by at least one byte, even over a
    // malformed one, or it never ends.
    for (std::size_t pos = 0; pos < text.size();) out += utf8::next(text, pos);
    return out;
}

TEST(Utf8, DecodesAndReplacesInvalidBytesOneByOne) {
    EXPECT_EQ(decode("a\u00E9\u2014\U0001F600"), U"a\u00E9\u2014\U0001F600");
    EXPECT_EQ(decode("\xC3"), U"\uFFFD");                     // truncated
    EXPECT_EQ(decode("\xC0\xAF"), U"\uFFFD\uFFFD");           // overlong
    EXPECT_EQ(decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(decode("\xE2\x80x"), U"\uFFFD\uFFFDx");          // cut short by ASCII
}

TEST(Utf8, LossyReplacesEachMaximalIllFormedSubpartOnce) {
    const struct {
        std::string_view in, out;
    } cases[] = {
        {"a\u00E9\uFFFD\U0001F600", "a\u00E9\uFFFD\U0001F600"},            // valid, U+FFFD included
        {"\xE2\x82", "\uFFFD"},                                               // cut at the end
        {"\xF0\x9F\x98x", "\uFFFDx"},                                         // cut by ASCII
        {"\xE2\x82\xE2\x82\xAC", "\uFFFD\u20AC"},                            // cut, then whole
        {"\xC0\xAF", "\uFFFD\uFFFD"},                                         // overlong: no valid start
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},                              // surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},                   // above U+10FFFF
        {"\x80\xBF", "\uFFFD\uFFFD"},                                         // stray continuations
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::lossy(c.in), c.out) << c.in;
}

TEST(Utf8, AppendRoundTrips) {
    std::string out;
    // Going through std::u32string drops the literal's terminating zero, which a loop over the
    // bare array would append as a fifth character.
    for (char32_t c : std::u32string(U"a\u00E9\u2014\U0001F600")) utf8::append(out, c);
    EXPECT_EQ(out, "a\u00E9\u2014\U0001F600");
}

TEST(Utf8, TrimRemovesUnicodeWhiteSpaceOnly) {
    EXPECT_EQ(utf8::trim(" \t\u00A0x y\u3000\r\n"), "x y");
    // U+200B is invisible but lacks the Unicode White_Space property, so it stays.
    EXPECT_EQ(utf8::trim("\u200Bx"), "\u200Bx");
    EXPECT_EQ(utf8::trim(" \u2028 "), "");
    EXPECT_EQ(utf8::trim_end(" x \u00A0\r\n"), " x");
    EXPECT_EQ(utf8::trim_end("\u3000"), "");
}

}  // namespace
}  // namespace kelvra
