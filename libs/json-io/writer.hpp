#pragma once
// The one JSON writer: records, lists and generic values all go through it, so numbers and
// texts look the same in every output.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvra::jio {

// pretty: two spaces per level, one member or element per line, "[]" and "{}" when empty.
// compact: no white space at all.
enum class Layout { pretty, compact };
// all_members: every member is written, an absent one as null (unless marked
// omit_when_absent). omit_absent: absent optional members are left out, except members
// marked null_when_absent.
enum class Mode { all_members, omit_absent };

class Writer {
public:
    // Appends to `out`.
    Writer(std::string& out, Layout layout, Mode mode = Mode::all_members);

    Mode mode() const { return mode_; }

    void begin_object();
    void key(std::string_view name);  // then exactly one value
    // A name known to need no escape (printable ASCII without quote or backslash), such as
    // a record table's member names.
    void plain_key(std::string_view name);
    void end_object();
    void begin_array();
    void end_array();

    void null();
    void boolean(bool b);
    void integer(std::int64_t v);
    void unsigned_integer(std::uint64_t v);
    void f64(double v);  // format_f64; not finite: null
    // Invalid UTF-8 is replaced by U+FFFD.
    void string(std::string_view s);

    // Tokens of a valid JSON text written as they stand (a number's spelling, a string's
    // escapes): a literal or number, a quoted string, a quoted key. Raw DEL and C1 control
    // characters inside a string are still escaped.
    void raw_scalar(std::string_view token);
    void raw_string(std::string_view quoted);
    void raw_key(std::string_view quoted);

private:
    void before_value();
    void append_quoted(std::string_view quoted);
    // The comma after an earlier member, then the new line and indent of the pretty layout.
    void separate();
    void close_level(char bracket);
    // The separator, the quoted name and the colon in one append; false when it does not fit.
    bool append_short_key(std::string_view name);

    struct Level {
        bool object;
        bool empty;
    };
    std::string& out_;
    Layout layout_;
    Mode mode_;
    std::vector<Level> levels_;
    bool after_key_ = false;
};

// Shortest text that reads back to the same double. Plain decimals from 1e-5 up to below
// 1e16, whole numbers ending in ".0" ("3.0", "-0.0"); beyond, a mantissa and an exponent
// without "+" or padding ("1e16", "1.5e-7"). Not finite: "null".
std::string format_f64(double v);
void append_f64(std::string& out, double v);

// Appends `s` as a quoted JSON string: standard escapes, invalid UTF-8 replaced by U+FFFD.
void append_json_string(std::string& out, std::string_view s);

}  // namespace kelvra::jio
