#pragma once
// An opaque member of a hub record, kept as the JSON text it was received as (member order,
// names given twice, number spelling and string escapes; only the white space between
// tokens dropped), so that what is passed on or archived is the sender's own. Code that
// looks inside parses it on demand, in a .cpp (read_json in json-io/json_value.hpp).
#include <string>
#include <string_view>

#include "json-io/value_kinds.hpp"

namespace kelvra::jio {

class SortedJson;

class RawJson {
public:
    RawJson() = default;  // null

    // Checked and kept as written, white space between tokens dropped; a bad text throws
    // ReadError.
    static RawJson from_text(std::string_view json);

    // The text without white space; "null" for null.
    std::string_view text() const { return text_.empty() ? std::string_view("null") : text_; }
    bool is_null() const { return text_.empty(); }

    friend bool operator==(const RawJson& a, const RawJson& b) { return a.text() == b.text(); }

private:
    friend struct Kind<RawJson>;
    friend struct Kind<SortedJson>;
    std::string text_;  // empty: null
};

// Any value, null included; nesting counts towards the reader's depth limit. Written back
// through the writer in the layout of the document around it.
template <>
struct Kind<RawJson> {
    static void read(Reader& r, RawJson& v);
    static void write(Writer& w, const RawJson& v);
};

// An opaque member written back in the program's own tidy form rather than the sender's:
// the members of every object sorted by name (a name given twice keeping its last value),
// numbers as the writer writes them. Used where the value is shown or handed on as a
// value, not archived.
class SortedJson : public RawJson {
public:
    SortedJson() = default;
    SortedJson(const RawJson& value);  // NOLINT: any value can be held in this form
    static SortedJson from_text(std::string_view json) { return SortedJson(RawJson::from_text(json)); }
};

template <>
struct Kind<SortedJson> {
    static void read(Reader& r, SortedJson& v);
    static void write(Writer& w, const SortedJson& v) { Kind<RawJson>::write(w, v); }
};

// Copies one well-formed value from a reader to a writer in the writer's layout, its
// tokens (numbers, strings, keys) as they stand in the text.
void copy_value(Reader& r, Writer& w);

}  // namespace kelvra::jio
