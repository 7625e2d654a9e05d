/*
 * Turns values into JSON text appended to a string owned by the caller. A `Writer` keeps a stack
 * of open objects and arrays plus a flag saying that a key was just written; from these two it
 * decides whether a comma, new line or indent comes before the next piece. Keys and strings are
 * tested eight bytes at a time, so plain ASCII is copied in bulk and other bytes take a slower
 * path that escapes or replaces them. Callers must pair begins with ends and follow a key with one
 * value, since the writer does not check the order of calls.
 */
#include "json-io/writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "values/utf8.hpp"

namespace kelvra::jio {

namespace {

// Multiplying this by a byte value repeats that byte in all eight positions of a word, so one
// arithmetic step works on eight characters.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;

// Whether one of eight bytes may need escaping or checking: a control byte, a quote, a
// backslash, DEL or a byte of a multi-byte sequence.
[[gnu::always_inline]] inline bool has_special_byte(std::uint64_t w) {
    // In each term the high bit of a byte marks a hit. A carry or borrow can spill into a
    // neighbour only from a byte that is itself a hit, so the yes or no for the whole word is
    // exact, but the marks do not tell which byte it was.
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const std::uint64_t quote = w ^ (kOnes * '"');
    const std::uint64_t backslash = w ^ (kOnes * '\\');
    // (w + kOnes) sets the high bit of a DEL byte; bytes of 0x80 and more have it already.
    const std::uint64_t special = w | (w + kOnes) | ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) |
                                  ((w - kOnes * 0x20) & ~w);
    return (special & highs) != 0;
}

std::uint64_t word_at(std::string_view s, std::size_t i) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    return w;
}

// The first index from `i` whose byte may need escaping or checking. Eight bytes at a time.
std::size_t skip_verbatim_ascii(std::string_view s, std::size_t i) {
    while (i + 8 <= s.size() && !has_special_byte(word_at(s, i))) i += 8;
    // Here either the word at `i` holds a special byte or fewer than eight bytes are left. The
    // byte in question may lie up to seven places further on, or not exist at all, so callers must
    // go on byte by byte.
    return i;
}

// Whether every byte of `s` goes out as it is (no escape, no UTF-8 check): whole words, the
// last one overlapping the one before; a text under eight bytes padded with spaces.
bool is_verbatim(std::string_view s) {
    if (s.size() < 8) {
        std::uint64_t w = kOnes * ' ';
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!s.empty()) std::memcpy(&w, s.data(), s.size());
        return !has_special_byte(w);
    }
    const std::size_t i = skip_verbatim_ascii(s, 0);
    if (i + 8 <= s.size()) return false;  // stopped at a word with such a byte
    // With 13 bytes the loop stops at 8, and this word covers bytes 5 to 12: three are tested
    // twice, and nothing is read past the end.
    return i == s.size() || !has_special_byte(word_at(s, s.size() - 8));
}

// Short texts are laid out on the stack and appended at once: a document of many small
// members costs one append per member instead of one per piece.
constexpr std::size_t kShortPiece = 128;

}  // namespace

void append_json_string(std::string& out, std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    if (s.size() <= kShortPiece && is_verbatim(s)) {
        // Room for the longest short text and its two quotes.
        char piece[kShortPiece + 2];
        piece[0] = '"';
        std::memcpy(piece + 1, s.data(), s.size());
        piece[s.size() + 1] = '"';
        out.append(piece, s.size() + 2);
        return;
    }
    out += '"';
    std::size_t i = 0, run = 0;
    // Bytes from `run` up to `i` need no change but are not copied yet. Each branch that writes a
    // substitute flushes first, then moves `i` past the source bytes and sets `run` to it;
    // otherwise text would be lost, doubled or put out of order.
    auto flush = [&] { out.append(s.data() + run, i - run); };
    while (i < s.size()) {
        i = skip_verbatim_ascii(s, i);
        if (i >= s.size()) break;
        auto c = static_cast<unsigned char>(s[i]);
        // DEL and the C1 controls (U+0080-U+009F) are escaped like C0: valid JSON either way,
        // but raw they act on many terminals.
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x7F) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            bool valid;
            const std::size_t n = utf8::scan(s.substr(i), valid);
            const auto second = n == 2 ? static_cast<unsigned char>(s[i + 1]) : 0;
            if (valid && !(c == 0xC2 && second <= 0x9F)) {
                i += n;
                continue;
            }
            if (valid) {
                flush();
                out += "\\u00";
                out += hex[second >> 4];
                out += hex[second & 0xF];
                i += n;
                run = i;
                continue;
            }
            flush();
            // U+FFFD in UTF-8, written once for the whole invalid stretch of `n` bytes that the
            // scan reported.
            out += "\xEF\xBF\xBD";
            i += n;
            run = i;
            continue;
        }
        flush();
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
        }
        ++i;
        run = i;
    }
    flush();
    out += '"';
}

void append_f64(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // Shortest round-trip digits and exponent, then laid out our way.
    char buf[64];
    // Without a precision argument to_chars gives the fewest digits that read back to the same
    // double, such as "1.5e+03" for 1500.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const std::size_t e_pos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e_pos))
        if (c != '.') digits += c;
    // atoi accepts the sign and the leading zero of an exponent such as "+03"; the temporary
    // string supplies the terminating null it needs.
    const int exp = std::atoi(std::string(sci.substr(e_pos + 1)).c_str());
    const int n = static_cast<int>(digits.size());
    const int kk = exp + 1;  // where the decimal point falls among the digits
    // Whole numbers: 1500 has digits "15", exp 3 and kk 4, so two zeros and ".0" follow, giving
    // "1500.0". Zero has the single digit "0" and becomes "0.0". 1e16 has kk 17 and falls through
    // to the exponent form.
    if (exp >= n - 1 && kk <= 16) {
        out += digits;
        out.append(static_cast<std::size_t>(kk - n), '0');
        out += ".0";
    } else if (kk > 0 && kk <= 16) {
        // The point falls inside the digits: 12.5 has digits "125" and kk 2. The first branch took
        // the cases with kk >= n, so at least one digit remains after the point.
        out.append(digits, 0, static_cast<std::size_t>(kk));
        out += '.';
        out.append(digits, static_cast<std::size_t>(kk));
    } else if (kk > -5 && kk <= 0) {
        out += "0.";
        // 0.00015 has digits "15" and kk -3, so three zeros go between the point and the digits.
        // 1e-5 (kk -4) is the smallest power of ten written this way; 1e-6 becomes "1e-6".
        out.append(static_cast<std::size_t>(-kk), '0');
        out += digits;
    } else {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'e';
        out += std::to_string(kk - 1);
    }
}

std::string format_f64(double v) {
    std::string out;
    append_f64(out, v);
    return out;
}

// Keeps a reference to `out`, which must outlive the writer. The methods here do not branch on the
// mode; it is held for callers to read through mode().
Writer::Writer(std::string& out, Layout layout, Mode mode)
    : out_(out), layout_(layout), mode_(mode) {}

// Needs an open level, because back() on an empty stack is undefined; the key methods therefore
// may only be called inside an object.
void Writer::separate() {
    Level& l = levels_.back();
    if (!l.empty) out_ += ',';
    l.empty = false;
    if (layout_ == Layout::pretty) {
        out_ += '\n';
        out_.append(levels_.size() * 2, ' ');
    }
}

void Writer::before_value() {
    // The key already wrote its own separator, so its value follows directly. An array element
    // gets one here, and a top-level value gets none.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (levels_.empty()) return;
    separate();
}

void Writer::begin_object() {
    // Must come before the push: the comma and indent belong to the enclosing level, whose `empty`
    // flag is cleared here.
    before_value();
    out_ += '{';
    levels_.push_back({true, true});
}

bool Writer::append_short_key(std::string_view name) {
    const std::size_t indent = layout_ == Layout::pretty ? levels_.size() * 2 : 0;
    // Refuses before touching the output or the level, so the caller can still take the long path
    // through separate(). The name is copied unescaped, so callers must know that it needs no
    // escape.
    if (name.size() + indent > kShortPiece) return false;
    // Besides name and indent, at most six bytes are added: comma, new line, two quotes, colon and
    // space.
    char piece[kShortPiece + 8];
    char* p = piece;
    Level& l = levels_.back();
    if (!l.empty) *p++ = ',';
    l.empty = false;
    if (layout_ == Layout::pretty) {
        *p++ = '\n';
        std::memset(p, ' ', indent);
        p += indent;
    }
    *p++ = '"';
    std::memcpy(p, name.data(), name.size());
    p += name.size();
    *p++ = '"';
    *p++ = ':';
    if (layout_ == Layout::pretty) *p++ = ' ';
    out_.append(piece, static_cast<std::size_t>(p - piece));
    after_key_ = true;
    return true;
}

void Writer::key(std::string_view name) {
    if (is_verbatim(name) && append_short_key(name)) return;
    separate();
    append_json_string(out_, name);
    out_ += layout_ == Layout::pretty ? ": " : ":";
    after_key_ = true;
}

// Skips the test that key() makes: a quote or backslash in the name would go out raw and break the
// JSON.
void Writer::plain_key(std::string_view name) {
    if (append_short_key(name)) return;
    separate();
    out_ += '"';
    out_ += name;
    out_ += layout_ == Layout::pretty ? "\": " : "\":";
    after_key_ = true;
}

void Writer::close_level(char bracket) {
    // Read before the pop discards it. The indent below uses the depth after the pop, which lines
    // the bracket up with the line that opened the level; an empty level closes at once as "{}" or
    // "[]".
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty && layout_ == Layout::pretty) {
        out_ += '\n';
        out_.append(levels_.size() * 2, ' ');
    }
    out_ += bracket;
}

void Writer::end_object() { close_level('}'); }

void Writer::begin_array() {
    before_value();
    out_ += '[';
    levels_.push_back({false, true});
}

void Writer::end_array() { close_level(']'); }

void Writer::null() {
    before_value();
    out_ += "null";
}

void Writer::boolean(bool b) {
    before_value();
    out_ += b ? "true" : "false";
}

void Writer::integer(std::int64_t v) {
    before_value();
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, res.ptr);
}

void Writer::unsigned_integer(std::uint64_t v) {
    before_value();
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, res.ptr);
}

void Writer::f64(double v) {
    before_value();
    append_f64(out_, v);
}

void Writer::string(std::string_view s) {
    before_value();
    append_json_string(out_, s);
}

void Writer::raw_scalar(std::string_view token) {
    before_value();
    out_ += token;
}

void Writer::raw_string(std::string_view quoted) {
    before_value();
    append_quoted(quoted);
}

void Writer::raw_key(std::string_view quoted) {
    separate();
    append_quoted(quoted);
    out_ += layout_ == Layout::pretty ? ": " : ":";
    after_key_ = true;
}

// Quotes, backslashes and existing escapes also stop the fast skip, but pass through unchanged.
// Unlike append_json_string, this does not replace invalid UTF-8, so the token must already be
// valid.
void Writer::append_quoted(std::string_view quoted) {
    static constexpr char hex[] = "0123456789abcdef";
    std::size_t i = 0, run = 0;
    while (i < quoted.size()) {
        i = skip_verbatim_ascii(quoted, i);
        if (i >= quoted.size()) break;
        const auto c = static_cast<unsigned char>(quoted[i]);
        const auto next = i + 1 < quoted.size() ? static_cast<unsigned char>(quoted[i + 1]) : 0;
        // Neither 0x7F nor 0xC2 can be a continuation byte, so stepping one byte at a time through
        // a longer sequence cannot match in its middle.
        if (c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F)) {
            const unsigned code = c == 0x7F ? 0x7F : next;
            out_.append(quoted.data() + run, i - run);
            out_ += "\\u00";
            out_ += hex[code >> 4];
            out_ += hex[code & 0xF];
            i += c == 0x7F ? 1 : 2;
            run = i;
            continue;
        }
        ++i;
    }
    out_.append(quoted.data() + run, quoted.size() - run);
}

}  // namespace kelvra::jio
