#pragma once
// An opaque member of a hub record, kept as JSON text rather than as a parsed value so that
// records never need a generic JSON type. Code that looks inside parses it on demand, in a
// .cpp (read_json in json-io/json_value.hpp).
#include <string>
#include <string_view>

#include "json-io/value_kinds.hpp"

namespace kelvra::jio {

class RawJson {
public:
    RawJson() = default;  // null

    // Checked and brought to the one compact form (members by name, a name given twice
    // keeping its last value, numbers and texts as the writer writes them); a bad text
    // throws ReadError.
    static RawJson from_text(std::string_view json);

    // The compact text; "null" for null.
    std::string_view text() const { return text_.empty() ? std::string_view("null") : text_; }
    bool is_null() const { return text_.empty(); }

    friend bool operator==(const RawJson& a, const RawJson& b) { return a.text() == b.text(); }

private:
    friend struct Kind<RawJson>;
    std::string text_;  // empty: null
};

// Any value, null included; nesting counts towards the reader's depth limit. Written back
// through the writer in the layout of the document around it.
template <>
struct Kind<RawJson> {
    static void read(Reader& r, RawJson& v);
    static void write(Writer& w, const RawJson& v);
};

// Copies one well-formed value from a reader to a writer, as the writer lays it out.
void copy_value(Reader& r, Writer& w);

}  // namespace kelvra::jio
