#pragma once
// A pull reader over one JSON document. It keeps the place it has reached so that every
// error names a line and column, names what it found when a value has the wrong type, and
// skips unwanted values without building them (and without recursion).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvra::jio {

// A document could not be read. what() is the message followed by " at line L column C".
class ReadError : public std::runtime_error {
public:
    ReadError(std::string message, std::size_t line, std::size_t column);
    const std::string& message() const { return message_; }  // without the position
    std::size_t line() const { return line_; }
    std::size_t column() const { return column_; }

private:
    std::string message_;
    std::size_t line_, column_;
};

// n bytes alike, for the short texts of names: overlapping loads, no library call.
inline bool same_text(const char* x, const char* y, std::size_t n) {
    const auto load8 = [](const char* p) { std::uint64_t v; std::memcpy(&v, p, 8); return v; };
    const auto load4 = [](const char* p) { std::uint32_t v; std::memcpy(&v, p, 4); return v; };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (load8(x + i) != load8(y + i)) return false;
        return load8(x + n - 8) == load8(y + n - 8);
    }
    if (n >= 4) return load4(x) == load4(y) && load4(x + n - 4) == load4(y + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

// What the next value is, seen from its first character.
enum class Next { null, boolean, number, string, array, object };

// A JSON number as read: an integer when it has no fraction or exponent and fits 64 bits.
struct Number {
    enum class Kind { unsigned_int, signed_int, floating } kind;
    std::uint64_t u = 0;  // unsigned_int
    std::int64_t i = 0;   // signed_int (always negative)
    double f = 0;         // floating
};

class Reader {
public:
    // Arrays and objects read into values may nest this deep; one more is refused.
    static constexpr int max_depth = 127;

    explicit Reader(std::string_view text) : text_(text) {}

    // Skips white space and says what comes next; at the end: "EOF while parsing a value".
    Next peek() {
        // Every value passes here: the usual case stays inline, failures go out of line.
        if (!skip_ws()) fail("EOF while parsing a value");
        switch (text_[pos_]) {
            case 'n': return Next::null;
            case 't':
            case 'f': return Next::boolean;
            case '"': return Next::string;
            case '[': return Next::array;
            case '{': return Next::object;
            default: return peek_number();
        }
    }
    // True (and the null consumed) when the next value is null.
    bool take_null() {
        // Most values start at once, with no space before them.
        if (pos_ < text_.size() && text_[pos_] != 'n' && !is_space(text_[pos_])) return false;
        return take_null_slow();
    }

    // Scalars. A value of another type fails with "invalid type: {found}, expected {expected}".
    bool read_bool(std::string_view expected = "a boolean");
    // The text stays valid until the next call on this reader.
    std::string_view read_string_view(std::string_view expected = "a string") {
        if (pos_ >= text_.size() || text_[pos_] != '"')
            if (peek() != Next::string) fail_invalid_type(expected);
        ++pos_;
        if (std::string_view plain; plain_string(plain)) return plain;
        return parse_string(true);
    }
    std::string read_string(std::string_view expected = "a string");
    Number read_number(std::string_view expected);
    double read_f64(std::string_view expected = "f64");
    // Integers: a fraction or exponent is an invalid type; out of [min, max] an invalid value.
    std::int64_t read_signed(std::int64_t min, std::int64_t max, std::string_view expected) {
        // Short plain whole numbers, the usual kind, without building a Number.
        std::uint64_t v;
        if (const std::size_t end = small_unsigned(v);
            end != 0 && v <= static_cast<std::uint64_t>(max) && static_cast<std::int64_t>(v) >= min) {
            pos_ = end;
            return static_cast<std::int64_t>(v);
        }
        return read_signed_slow(min, max, expected);
    }
    std::uint64_t read_unsigned(std::uint64_t max, std::string_view expected) {
        std::uint64_t v;
        if (const std::size_t end = small_unsigned(v); end != 0 && v <= max) {
            pos_ = end;
            return v;
        }
        return read_unsigned_slow(max, expected);
    }

    // Objects: begin_object, then next_key until it returns false (the "}" consumed),
    // reading each value (or skip_value) in between. A key's text stays valid until the
    // next call on this reader.
    void begin_object(std::string_view expected);
    bool next_key(std::string_view& key) {
        bool matched;
        return next_key(key, {}, matched);
    }
    // The same, when the key is likely to be `likely` (a name with nothing to escape): then
    // `matched` and the key is taken without looking for its end.
    bool next_key(std::string_view& key, std::string_view likely, bool& matched) {
        matched = false;
        if (!next_member('}', "EOF while parsing an object", "expected `,` or `}`")) return false;
        if (text_[pos_] != '"') fail_at_next("key must be a string");
        key_start_ = pos_;
        ++pos_;
        if (const std::size_t n = likely.size();
            n != 0 && pos_ + n < text_.size() && text_[pos_ + n] == '"' && same_text(text_.data() + pos_, likely.data(), n)) {
            key = text_.substr(pos_, n);
            pos_ += n + 1;
            matched = true;
        } else if (!plain_string(key)) {
            key = parse_string(true);
        }
        key_end_ = pos_;
        if (pos_ < text_.size() && text_[pos_] == ':') {
            ++pos_;
            return true;
        }
        expect_colon();
        return true;
    }
    // Arrays: begin_array, then has_element before each element; false consumes the "]".
    void begin_array(std::string_view expected);
    bool has_element() { return next_member(']', "EOF while parsing a list", "expected `,` or `]`"); }
    // After the elements a fixed-length reader wanted: "]" ends the array, anything more
    // is "trailing comma" or "trailing characters".
    void end_fixed_array();

    // Reads and drops any well-formed value, iteratively, building nothing. Its texts are
    // checked for structure (quotes, escapes, control characters), not for UTF-8: a caller
    // can find where a value stands and judge its text on its own.
    void skip_value();
    // Only white space may follow the value: otherwise "trailing characters".
    void finish();

    // Failures at the last character read (the usual place), or at the next one.
    [[noreturn]] void fail(std::string_view message) const;
    [[noreturn]] void fail_at_next(std::string_view message) const;
    // At the closing quote of the last key (its colon already read).
    [[noreturn]] void fail_at_key(std::string_view message) const;
    // Reads the next value to name it, then fails with "invalid type: ..., expected {expected}".
    [[noreturn]] void fail_invalid_type(std::string_view expected);
    // "invalid type: {found}, expected {expected}" for a value the caller already took.
    [[noreturn]] void fail_invalid_type(const Number& found, std::string_view expected) const;
    [[noreturn]] void fail_invalid_value(const Number& found, std::string_view expected) const;

    std::size_t offset() const { return pos_; }
    // The document's text from `from` to where the reader has got (the last value read
    // as it stands in the text, when `from` is where peek() found it).
    std::string_view text_since(std::size_t from) const { return text_.substr(from, pos_ - from); }
    // The last key as it stands in the text, quotes and escapes included.
    std::string_view key_token() const { return text_.substr(key_start_, key_end_ - key_start_); }
    std::size_t text_size() const { return text_.size(); }
    int depth() const { return depth_; }

private:
    static bool is_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
    // False at the end of the text.
    bool skip_ws() {
        while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
        return pos_ < text_.size();
    }
    Next peek_number() const;  // a number's first character, or "expected value"
    bool take_null_slow();
    std::int64_t read_signed_slow(std::int64_t min, std::int64_t max, std::string_view expected);
    std::uint64_t read_unsigned_slow(std::uint64_t max, std::string_view expected);
    // A plain whole number of at most 18 digits right here (no space before it): where it
    // ends; 0 for anything else, which then goes the long way. Nothing is taken.
    std::size_t small_unsigned(std::uint64_t& out) const {
        std::size_t i = pos_;
        const std::size_t end = text_.size();
        if (i >= end || text_[i] < '0' || text_[i] > '9') return 0;
        std::uint64_t acc = static_cast<std::uint64_t>(text_[i] - '0');
        const bool zero = acc == 0;
        ++i;
        const std::size_t limit = pos_ + 18;
        while (i < end && i < limit && text_[i] >= '0' && text_[i] <= '9') {
            acc = acc * 10 + static_cast<std::uint64_t>(text_[i] - '0');
            ++i;
        }
        if (i < end) {
            const char c = text_[i];
            if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E') return 0;
        }
        if (zero && i - pos_ > 1) return 0;
        out = acc;
        return i;
    }
    void enter();
    void expect_colon();
    // Past the "," before the next member, at its first character; false when `close` ends
    // the object or array (consumed).
    bool next_member(char close, std::string_view eof_message, std::string_view separator_message) {
        if (!skip_ws()) fail_at_next(eof_message);
        const char c = text_[pos_];
        if (c == close) {
            ++pos_;
            --depth_;
            first_ = false;
            return false;
        }
        if (first_) {
            first_ = false;
            return true;
        }
        if (c != ',') fail_at_next(separator_message);
        ++pos_;
        if (!skip_ws()) fail_at_next("EOF while parsing a value");
        if (text_[pos_] == close) fail_at_next("trailing comma");
        return true;
    }
    // A string with nothing to unescape or check, from just after its opening quote: its
    // text, and the place past the closing quote. False (nothing moved) for the long way.
    bool plain_string(std::string_view& out) {
        const std::size_t end = plain_ascii_end(text_, pos_);
        if (end >= text_.size() || text_[end] != '"') return false;
        out = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    // The first index from `pos` where a byte may need a look of its own.
    static std::size_t plain_ascii_end(std::string_view text, std::size_t pos);
    void parse_ident(std::string_view rest);
    Number parse_number();
    void scan_number();
    std::string_view parse_string(bool keep);
    void parse_escape(bool keep);
    [[noreturn]] void fail_at(std::size_t index, std::string_view message) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t key_start_ = 0;
    std::size_t key_end_ = 0;
    int depth_ = 0;
    bool first_ = false;  // no element or key read yet in the innermost container
    std::string scratch_;
};

// How a number or text is named in "invalid type" messages: "integer `5`", "string \"x\"".
std::string describe(const Number& n);
std::string describe_string(std::string_view s);

}  // namespace kelvra::jio
