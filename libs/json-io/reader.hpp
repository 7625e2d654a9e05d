#pragma once
// A pull reader over one JSON document. It keeps the place it has reached so that every
// error names a line and column, names what it found when a value has the wrong type, and
// skips unwanted values without building them (and without recursion).
#include <cstddef>
#include <cstdint>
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
    Next peek();
    // True (and the null consumed) when the next value is null.
    bool take_null();

    // Scalars. A value of another type fails with "invalid type: {found}, expected {expected}".
    bool read_bool(std::string_view expected = "a boolean");
    // The text stays valid until the next call on this reader.
    std::string_view read_string_view(std::string_view expected = "a string");
    std::string read_string(std::string_view expected = "a string");
    Number read_number(std::string_view expected);
    double read_f64(std::string_view expected = "f64");
    // Integers: a fraction or exponent is an invalid type; out of [min, max] an invalid value.
    std::int64_t read_signed(std::int64_t min, std::int64_t max, std::string_view expected);
    std::uint64_t read_unsigned(std::uint64_t max, std::string_view expected);

    // Objects: begin_object, then next_key until it returns false (the "}" consumed),
    // reading each value (or skip_value) in between. A key's text stays valid until the
    // next call on this reader.
    void begin_object(std::string_view expected);
    bool next_key(std::string_view& key);
    // Arrays: begin_array, then has_element before each element; false consumes the "]".
    void begin_array(std::string_view expected);
    bool has_element();
    // After the elements a fixed-length reader wanted: "]" ends the array, anything more
    // is "trailing comma" or "trailing characters".
    void end_fixed_array();

    // Reads and drops any well-formed value, iteratively, building nothing.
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
    std::size_t text_size() const { return text_.size(); }
    int depth() const { return depth_; }

private:
    bool skip_ws();  // false at the end of the text
    void enter();
    void expect_colon();
    // Past the "," before the next member, at its first character; false when `close` ends
    // the object or array (consumed).
    bool next_member(char close, std::string_view eof_message, std::string_view separator_message);
    void parse_ident(std::string_view rest);
    Number parse_number();
    void scan_number();
    std::string_view parse_string(bool keep);
    void parse_escape(bool keep);
    [[noreturn]] void fail_at(std::size_t index, std::string_view message) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t key_end_ = 0;
    int depth_ = 0;
    bool first_ = false;  // no element or key read yet in the innermost container
    std::string scratch_;
};

// How a number or text is named in "invalid type" messages: "integer `5`", "string \"x\"".
std::string describe(const Number& n);
std::string describe_string(std::string_view s);

}  // namespace kelvra::jio
