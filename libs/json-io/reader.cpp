/*
 * Pulls JSON tokens out of one text, moving pos_ forward as bytes are accepted and throwing
 * ReadError at the first thing that does not fit. The inline calls in the header take the short,
 * common shapes and come here for escapes, non-ASCII text, unusual numbers, type mismatches and
 * failures. A value is read by peeking at its first character and then consuming it; begin_object
 * and begin_array raise depth_ and set first_, which next_key, has_element and end_fixed_array
 * rely on to expect commas and to close the container. Strings come back as views into the
 * document, or into scratch_ when an escape had to be decoded. skip_value stands apart: it tracks
 * nesting on its own and leaves depth_ and first_ as they were.
 */
#include "json-io/reader.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "values/utf8.hpp"
#include "json-io/writer.hpp"

namespace kelvra::jio {
namespace {

bool is_ws(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Every token starts here: kept inline, as most answers are compact and it returns at once.
[[gnu::always_inline]] inline bool skip_space(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && is_ws(text[pos])) ++pos;
    return pos < text.size();
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Gives 0 to 15 for a hex digit in either case and -1 for any other character, which parse_escape
// tests for as a negative result.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The first index from `pos` at or after which a byte may need a look of its own: a quote,
// a backslash, a control byte or a byte of a multi-byte sequence. Eight bytes at a time.
std::size_t skip_plain_ascii(std::string_view text, std::size_t pos) {
    // One set bit at the bottom and at the top of every byte. Multiplying ones by a character
    // repeats it in all eight bytes, and masking with highs leaves one flag per byte.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const char* data = text.data();
    const std::size_t size = text.size();
#ifdef __SSE2__
    // Sixteen at a time: a signed compare below 0x20 flags control bytes and, as negative
    // numbers, every byte of 0x80 and above.
    const __m128i quote16 = _mm_set1_epi8('"'), backslash16 = _mm_set1_epi8('\\'), space16 = _mm_set1_epi8(0x20);
    while (pos + 16 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote16), _mm_cmpeq_epi8(v, backslash16)),
                                             _mm_cmplt_epi8(v, space16));
        // Bit k of the mask belongs to byte k of the block, so the count of trailing zeros is the
        // distance to the first special byte: a mask of 0b1000 means pos + 3.
        if (const int mask = _mm_movemask_epi8(special); mask != 0)
            return pos + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        pos += 16;
    }
#endif
    while (pos + 8 <= size) {
        std::uint64_t w;
        std::memcpy(&w, data + pos, 8);
        // The XOR turns a matching byte into zero. Subtracting one from a zero byte gives 0xFF,
        // whose top bit survives the mask with the inverted byte, so a quote is flagged in the
        // expression below.
        const std::uint64_t quote = w ^ (ones * '"');
        const std::uint64_t backslash = w ^ (ones * '\\');
        const std::uint64_t special = w | ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash) |
                                      ((w - ones * 0x20) & ~w);
        // The lowest flagged byte is the first special one (a borrow only flags bytes above it).
        if (const std::uint64_t flagged = special & highs; flagged != 0) {
            // memcpy puts the first byte of the text at the low end of the word on a little-endian
            // machine and at the high end on a big-endian one, so the search starts from the
            // matching end. Dividing the bit count by 8 gives the byte: a flag in bit 23 is byte
            // 2.
            if constexpr (std::endian::native == std::endian::little)
                return pos + static_cast<std::size_t>(std::countr_zero(flagged)) / 8;
            else
                return pos + static_cast<std::size_t>(std::countl_zero(flagged)) / 8;
        }
        pos += 8;
    }
    // Fewer than eight bytes are left here, and a whole-word load would run past the end of the
    // text. If none of them is special, the result is the size of the text, which callers must
    // test before indexing.
    while (pos < size) {
        const auto c = static_cast<unsigned char>(data[pos]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++pos;
    }
    return pos;
}

// Roughly the power of ten of a number's text: above zero for values of 1 and more.
long decimal_magnitude(std::string_view t) {
    // parse_number asks for this after from_chars has reported a value out of range, so just the
    // sign of the result matters. "123" gives 3, "0.001" gives -2, "1e400" gives 401 and "1e-400"
    // gives -399.
    std::size_t i = t.front() == '-' ? 1 : 0;
    long mag = 0;
    bool seen_nonzero = false;
    for (; i < t.size() && is_digit(t[i]); ++i) {
        if (t[i] != '0') seen_nonzero = true;
        if (seen_nonzero) ++mag;
    }
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && is_digit(t[i]); ++i) {
            if (seen_nonzero) break;
            // Zeros straight after the point lower the magnitude until the first nonzero digit.
            // When the whole part already had one, the loop above stops at once, since a fraction
            // adds nothing to the size.
            if (t[i] != '0') seen_nonzero = true; else --mag;
        }
        while (i < t.size() && is_digit(t[i])) ++i;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        long e = 0;
        bool neg = false;
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
        // The cap keeps a very long exponent from overflowing e while leaving it far outside what
        // a double can hold.
        for (; i < t.size() && is_digit(t[i]); ++i) e = std::min(e * 10 + (t[i] - '0'), 1000000L);
        mag += neg ? -e : e;
    }
    return mag;
}

}  // namespace

// The base class is built before the members, so message is still whole when what() is put
// together and is moved into message_ afterwards.
ReadError::ReadError(std::string message, std::size_t line, std::size_t column)
    : std::runtime_error(message + " at line " + std::to_string(line) + " column " +
                         std::to_string(column)),
      message_(std::move(message)),
      line_(line),
      column_(column) {}

// ---- failures ----------------------------------------------------------------------------

// The column counts bytes on the line up to and including the index's byte, so an error
// "at" a character names that character's column and one at the start names column 0.
void Reader::fail_at(std::size_t index, std::string_view message) const {
    index = std::min(index, text_.size());
    std::size_t line = 1, line_start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text_[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    throw ReadError(std::string(message), line, index - line_start);
}

// pos_ counts the bytes consumed, so this names the last consumed character. Code that rejects a
// byte must either step past it first and call fail, or leave it unread and call fail_at_next;
// mixing the two moves the reported column by one.
void Reader::fail(std::string_view message) const { fail_at(pos_, message); }
void Reader::fail_at_next(std::string_view message) const { fail_at(pos_ + 1, message); }
void Reader::fail_at_key(std::string_view message) const { fail_at(key_end_, message); }

std::string describe(const Number& n) {
    switch (n.kind) {
        case Number::Kind::unsigned_int: return "integer `" + std::to_string(n.u) + "`";
        case Number::Kind::signed_int: return "integer `" + std::to_string(n.i) + "`";
        case Number::Kind::floating: break;
    }
    return "floating point `" + format_f64(n.f) + "`";
}

std::string describe_string(std::string_view s) {
    std::string out = "string \"";
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[12];
                    std::snprintf(buf, sizeof buf, "\\u{%x}", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

void Reader::fail_invalid_type(const Number& found, std::string_view expected) const {
    fail("invalid type: " + describe(found) + ", expected " + std::string(expected));
}

void Reader::fail_invalid_value(const Number& found, std::string_view expected) const {
    fail("invalid value: " + describe(found) + ", expected " + std::string(expected));
}

// Scalars are consumed before failing, so the position is that of their last character, and a
// malformed one such as "nulx" reports its own syntax error instead. Arrays and objects are named
// without being entered, so the position stays just before the bracket.
void Reader::fail_invalid_type(std::string_view expected) {
    std::string found;
    switch (peek()) {
        case Next::null:
            ++pos_;
            parse_ident("ull");
            found = "null";
            break;
        case Next::boolean:
            if (text_[pos_] == 't') {
                ++pos_;
                parse_ident("rue");
                found = "boolean `true`";
            } else {
                ++pos_;
                parse_ident("alse");
                found = "boolean `false`";
            }
            break;
        // No break is needed: this overload takes the parsed number and does not return.
        case Next::number: fail_invalid_type(parse_number(), expected);
        case Next::string:
            ++pos_;
            found = describe_string(parse_string(true));
            break;
        case Next::array: found = "sequence"; break;
        case Next::object: found = "map"; break;
    }
    fail("invalid type: " + found + ", expected " + std::string(expected));
}

// ---- tokens ------------------------------------------------------------------------------

std::size_t Reader::plain_ascii_end(std::string_view text, std::size_t pos) {
    return skip_plain_ascii(text, pos);
}

Next Reader::peek_number() const {
    if (text_[pos_] == '-' || is_digit(text_[pos_])) return Next::number;
    fail_at_next("expected value");
}

// The caller has already taken the first letter. Each byte is consumed before it is compared, so a
// mismatch is reported at the wrong character itself. What follows the word is not looked at; in
// "[nullx]" the x is caught by the separator check of the next step.
void Reader::parse_ident(std::string_view rest) {
    for (char c : rest) {
        if (pos_ >= text_.size()) fail("EOF while parsing a value");
        if (text_[pos_++] != c) fail("expected ident");
    }
}

bool Reader::take_null_slow() {
    // When this returns false, white space may have been skipped but the value itself is untouched
    // and can be read next.
    if (peek() != Next::null) return false;
    ++pos_;
    parse_ident("ull");
    return true;
}

bool Reader::read_bool(std::string_view expected) {
    if (peek() != Next::boolean) fail_invalid_type(expected);
    if (text_[pos_++] == 't') {
        parse_ident("rue");
        return true;
    }
    parse_ident("alse");
    return false;
}

// ---- numbers -----------------------------------------------------------------------------

void Reader::scan_number() {
    // Checks the number grammar and moves pos_ to its end without working out a value. Skipping
    // uses it alone, so a skipped 1e999 passes although reading it as a value fails.
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    if (pos_ >= text_.size()) fail("EOF while parsing a value");
    if (text_[pos_] == '0') {
        ++pos_;
        // A zero may not be followed by another digit: "01" fails at the 1, column 2.
        if (pos_ < text_.size() && is_digit(text_[pos_])) fail_at_next("invalid number");
    } else if (is_digit(text_[pos_])) {
        while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    } else {
        ++pos_;
        fail("invalid number");
    }
    if (pos_ < text_.size() && text_[pos_] == '.') {
        ++pos_;
        if (pos_ >= text_.size() || !is_digit(text_[pos_])) fail_at_next("invalid number");
        while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        ++pos_;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        if (pos_ >= text_.size()) fail("invalid number");
        if (!is_digit(text_[pos_])) {
            ++pos_;
            fail("invalid number");
        }
        while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    }
}

// Expects pos_ on the minus sign or first digit, as peek leaves it. Plain integers are accumulated
// in one pass with a local index; anything else is checked by scan_number and converted by
// from_chars. An integer beyond 64 bits, such as 18446744073709551616, comes out as a floating
// number rather than an error.
Number Reader::parse_number() {
    const std::size_t start = pos_;
    const bool negative = text_[pos_] == '-';
    std::size_t i = start + (negative ? 1 : 0);
    // Fast path: plain integer digits that fit 64 bits.
    std::uint64_t acc = 0;
    bool overflow = false;
    std::size_t digits_start = i;
    while (i < text_.size() && is_digit(text_[i])) {
        unsigned d = static_cast<unsigned>(text_[i] - '0');
        // Tests before multiplying whether acc * 10 + d would pass the limit. With acc
        // 1844674407370955161, a 5 still fits and gives UINT64_MAX, while a 6 sets overflow. acc
        // may wrap afterwards, but it is not used once the flag is set.
        if (acc > (UINT64_MAX - d) / 10) overflow = true;
        acc = acc * 10 + d;
        ++i;
    }
    const bool plain = i > digits_start && !(text_[digits_start] == '0' && i - digits_start > 1) &&
                       (i >= text_.size() || (text_[i] != '.' && text_[i] != 'e' && text_[i] != 'E'));
    if (plain && !overflow) {
        pos_ = i;
        Number n{};
        if (!negative) {
            n.kind = Number::Kind::unsigned_int;
            n.u = acc;
            return n;
        }
        // "-0" and values below the i64 range read as floats.
        if (acc != 0 && acc <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
            // The bound admits a magnitude of 2^63, so INT64_MIN stays an integer. Subtracting
            // from zero in unsigned arithmetic avoids negating a signed value that has no positive
            // counterpart.
            n.kind = Number::Kind::signed_int;
            n.i = static_cast<std::int64_t>(0 - acc);
            return n;
        }
    }
    pos_ = start;
    // The grammar has to be checked before the conversion, because from_chars also accepts forms
    // JSON forbids, such as "1." or "01".
    scan_number();
    Number n{};
    n.kind = Number::Kind::floating;
    auto [ptr, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, n.f);
    if (ec == std::errc::result_out_of_range) {
        // Out of range either way: too large fails, too small reads as zero.
        if (decimal_magnitude(text_.substr(start, pos_ - start)) > 0) fail("number out of range");
        // from_chars leaves n.f unchanged when out of range, so the zero is stored here, with the
        // sign of the text kept: "-1e-400" reads as -0.0.
        n.f = negative ? -0.0 : 0.0;
    } else if (ec != std::errc() || ptr != text_.data() + pos_) {
        fail("invalid number");
    }
    return n;
}

Number Reader::read_number(std::string_view expected) {
    if (peek() != Next::number) fail_invalid_type(expected);
    return parse_number();
}

// Integers are accepted too and converted, which rounds beyond 2^53: 9007199254740993 becomes
// 9007199254740992.
double Reader::read_f64(std::string_view expected) {
    Number n = read_number(expected);
    switch (n.kind) {
        case Number::Kind::unsigned_int: return static_cast<double>(n.u);
        case Number::Kind::signed_int: return static_cast<double>(n.i);
        case Number::Kind::floating: break;
    }
    return n.f;
}

std::int64_t Reader::read_signed_slow(std::int64_t min, std::int64_t max, std::string_view expected) {
    Number n = read_number(expected);
    // The form decides the type, not the value, so 1.0 is refused as an invalid type even though
    // it is whole. With a range of -128 to 127, 200 is an invalid value.
    if (n.kind == Number::Kind::floating) fail_invalid_type(n, expected);
    if (n.kind == Number::Kind::unsigned_int) {
        if (n.u > static_cast<std::uint64_t>(max)) fail_invalid_value(n, expected);
        return static_cast<std::int64_t>(n.u);
    }
    if (n.i < min) fail_invalid_value(n, expected);
    return n.i;
}

std::uint64_t Reader::read_unsigned_slow(std::uint64_t max, std::string_view expected) {
    Number n = read_number(expected);
    if (n.kind == Number::Kind::floating) fail_invalid_type(n, expected);
    // A negative integer is an invalid value, but "-0" has already failed above as an invalid
    // type, since parse_number returns it as floating.
    if (n.kind == Number::Kind::signed_int || n.u > max) fail_invalid_value(n, expected);
    return n.u;
}

// ---- strings -----------------------------------------------------------------------------

void Reader::parse_escape(bool keep) {
    // Entered just past the backslash. The decoded character goes to the end of scratch_, so
    // parse_string must have copied the text before the escape first; without keep the escape is
    // checked and nothing is stored.
    if (pos_ >= text_.size()) fail("EOF while parsing a string");
    char c = text_[pos_++];
    char out;
    switch (c) {
        case '"': out = '"'; break;
        case '\\': out = '\\'; break;
        case '/': out = '/'; break;
        case 'b': out = '\b'; break;
        case 'f': out = '\f'; break;
        case 'n': out = '\n'; break;
        case 'r': out = '\r'; break;
        case 't': out = '\t'; break;
        case 'u': {
            auto hex4 = [&]() -> std::uint32_t {
                std::uint32_t v = 0;
                for (int k = 0; k < 4; ++k) {
                    if (pos_ >= text_.size()) fail("EOF while parsing a string");
                    int h = hex_value(text_[pos_++]);
                    if (h < 0) fail("invalid escape");
                    v = (v << 4) | static_cast<std::uint32_t>(h);
                }
                return v;
            };
            std::uint32_t cp = hex4();
            if (cp >= 0xDC00 && cp <= 0xDFFF) fail("lone leading surrogate in hex escape");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                if (pos_ + 2 > text_.size()) {
                    pos_ = text_.size();
                    fail("EOF while parsing a string");
                }
                if (text_[pos_] != '\\' || text_[pos_ + 1] != 'u') {
                    pos_ += 1;
                    fail("unexpected end of hex escape");
                }
                pos_ += 2;
                std::uint32_t low = hex4();
                if (low < 0xDC00 || low > 0xDFFF) fail("lone leading surrogate in hex escape");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            if (keep) utf8::append(scratch_, static_cast<char32_t>(cp));
            return;
        }
        default: fail("invalid escape");
    }
    if (keep) scratch_ += out;
}

// Called after the opening quote. With keep, returns the unescaped text (a view into the
// document when there was nothing to unescape).
std::string_view Reader::parse_string(bool keep) {
    const std::size_t start = pos_;
    bool copied = false;
    for (;;) {
        // run marks the first byte not yet copied to scratch_. For a, \n, b the escape copies "a"
        // and adds the newline, a new run starts at b, and the closing quote appends "b".
        std::size_t run = pos_;
        for (;;) {
            pos_ = skip_plain_ascii(text_, pos_);
            if (pos_ >= text_.size()) break;
            auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"' || c == '\\' || c < 0x20) break;
            if (keep) {
                bool valid;
                const std::size_t n = utf8::scan(text_.substr(pos_), valid);
                if (!valid) {
                    pos_ += n;
                    fail("invalid unicode code point");
                }
                pos_ += n;
            } else {
                ++pos_;
            }
        }
        if (pos_ >= text_.size()) fail("EOF while parsing a string");
        char c = text_[pos_];
        if (c == '"') {
            ++pos_;
            if (!keep) return {};
            // Without an escape the view points into the document and scratch_ is not touched, so
            // nothing is copied.
            if (!copied) return text_.substr(start, pos_ - 1 - start);
            scratch_.append(text_.data() + run, pos_ - 1 - run);
            return scratch_;
        }
        if (c == '\\') {
            if (keep) {
                if (!copied) {
                    // assign, unlike the append below, drops what an earlier string left in
                    // scratch_. Copying from start takes in everything before the first escape,
                    // and doing it before pos_ moves keeps the backslash out.
                    scratch_.assign(text_.data() + start, pos_ - start);
                    copied = true;
                } else {
                    scratch_.append(text_.data() + run, pos_ - run);
                }
            }
            ++pos_;
            parse_escape(keep);
            continue;
        }
        ++pos_;
        fail("control character (\\u0000-\\u001F) found while parsing a string");
    }
}


std::string Reader::read_string(std::string_view expected) {
    return std::string(read_string_view(expected));
}

// ---- containers --------------------------------------------------------------------------

void Reader::enter() {
    // Tested before the bracket is consumed, so the failure names that bracket: 127 open
    // containers are allowed and the 128th is refused. Every successful entry is matched by one
    // decrement, in next_member or end_fixed_array.
    if (depth_ >= max_depth) fail_at_next("recursion limit exceeded");
    ++depth_;
    ++pos_;
    // Lets next_member accept the first element or key without a comma before it.
    first_ = true;
}

void Reader::begin_object(std::string_view expected) {
    if (peek() != Next::object) fail_invalid_type(expected);
    enter();
}

void Reader::begin_array(std::string_view expected) {
    if (peek() != Next::array) fail_invalid_type(expected);
    enter();
}

void Reader::expect_colon() {
    // next_key takes a colon that directly follows the key by itself, so this handles white space
    // before the colon, or its absence.
    if (!skip_space(text_, pos_)) fail_at_next("EOF while parsing an object");
    if (text_[pos_] != ':') fail_at_next("expected `:`");
    ++pos_;
}

void Reader::end_fixed_array() {
    if (!skip_space(text_, pos_)) fail_at_next("EOF while parsing a list");
    char c = text_[pos_];
    if (c == ']') {
        ++pos_;
        --depth_;
        // The reader is back in the outer container, where this array was an element, so a comma
        // or a closing bracket must come next.
        first_ = false;
        return;
    }
    if (c == ',') {
        ++pos_;
        if (skip_space(text_, pos_) && text_[pos_] == ']') fail_at_next("trailing comma");
        fail_at_next("trailing characters");
    }
    fail_at_next("expected `,` or `]`");
}

void Reader::skip_value() {
    // Closing characters of the open containers; a string instead of recursion.
    std::string open;
    // Each turn reads one value, then closes or advances. For {"a":[1]} open grows to "}" and then
    // "}]", the 1 is scanned, and the two closing characters empty it again. depth_ is not
    // involved, so max_depth does not limit skipped values.
    for (;;) {
        switch (peek()) {
            case Next::null: ++pos_; parse_ident("ull"); break;
            case Next::boolean:
                if (text_[pos_++] == 't')
                    parse_ident("rue");
                else
                    parse_ident("alse");
                break;
            case Next::number: scan_number(); break;
            case Next::string:
                ++pos_;
                // plain_string moves nothing when it returns false, so parse_string starts again
                // from the same byte after the quote.
                if (std::string_view plain; !plain_string(plain)) parse_string(false);
                break;
            case Next::array:
                ++pos_;
                if (!skip_space(text_, pos_)) fail_at_next("EOF while parsing a list");
                // An empty container is already a complete value, so it is not pushed and goes
                // straight to the closing step. Otherwise continue returns to the outer loop for
                // the first element.
                if (text_[pos_] == ']') {
                    ++pos_;
                    break;
                }
                open += ']';
                continue;
            case Next::object:
                ++pos_;
                if (skip_space(text_, pos_) && text_[pos_] == '}') {
                    ++pos_;
                    break;
                }
                open += '}';
                if (!skip_space(text_, pos_)) fail_at_next("EOF while parsing an object");
                if (text_[pos_] != '"') fail_at_next("key must be a string");
                ++pos_;
                if (std::string_view plain; !plain_string(plain)) parse_string(false);
                expect_colon();
                continue;
        }
        // After a value: close containers or move to the next element.
        for (;;) {
            // The outermost value is complete and pos_ stands just past it. Nothing after it is
            // examined; that is left to the caller or to finish.
            if (open.empty()) return;
            const char close = open.back();
            if (!skip_space(text_, pos_)) fail_at_next(close == ']' ? "EOF while parsing a list"
                                                       : "EOF while parsing an object");
            char c = text_[pos_];
            if (c == close) {
                ++pos_;
                open.pop_back();
                // A container that has just closed is itself a finished value of the one around
                // it, so the same checks run again with the next closing character.
                continue;
            }
            if (c != ',') fail_at_next(close == ']' ? "expected `,` or `]`" : "expected `,` or `}`");
            ++pos_;
            if (!skip_space(text_, pos_)) fail_at_next("EOF while parsing a value");
            // Tested before the key check, so {"a":1,} reports a trailing comma rather than a
            // missing key.
            if (text_[pos_] == close) fail_at_next("trailing comma");
            if (close == '}') {
                if (text_[pos_] != '"') fail_at_next("key must be a string");
                ++pos_;
                if (std::string_view plain; !plain_string(plain)) parse_string(false);
                expect_colon();
            }
            break;
        }
    }
}

void Reader::finish() {
    // To be called once the top-level value has been read, as reading a value does not look at
    // what comes after it.
    if (skip_space(text_, pos_)) fail_at_next("trailing characters");
}

}  // namespace kelvra::jio
