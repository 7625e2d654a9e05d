/*
 * Keeps JSON values as text instead of trees. Reading a RawJson walks the value once to check it,
 * then stores the source text with the white space between tokens removed; writing walks that text
 * again and replays it token by token into the Writer, which sets the layout. SortedJson takes the
 * longer way through an nlohmann::json tree to get its members in name order.
 */
#include "json-io/raw_json.hpp"

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"

namespace kelvra::jio {
namespace {

// Reads one value through the reader's checks (depth limit included), building nothing.
void check_value(Reader& r) {
    switch (r.peek()) {
        case Next::null: r.take_null(); return;
        case Next::boolean: r.read_bool(); return;
        case Next::string: r.read_string_view(); return;
        case Next::number: r.read_number("a number"); return;
        case Next::array:
            r.begin_array("a sequence");
            while (r.has_element()) check_value(r);
            return;
        case Next::object: {
            r.begin_object("a map");
            std::string_view key;
            while (r.next_key(key)) check_value(r);
            return;
        }
    }
}

// The text without the white space between tokens; a checked text, so every quote
// outside a string opens one.
std::string without_white_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            out += c;
            if (c == '\\') {
                // The character after a backslash is copied unseen, so in "a\" b" the escaped
                // quote does not end the string and the space after it survives. The index stays
                // in range because a checked text cannot end on a backslash.
                out += text[++i];
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c != ' ' && c != '\n' && c != '\t' && c != '\r') {
            out += c;
            in_string = c == '"';
        }
    }
    return out;
}

}  // namespace

void Kind<RawJson>::read(Reader& r, RawJson& v) {
    v.text_.clear();
    // A null is held as empty text. The text is also still empty if check_value throws, since it
    // is assigned only after the whole value has passed.
    if (r.take_null()) return;
    r.peek();
    const std::size_t start = r.offset();
    check_value(r);
    v.text_ = without_white_space(r.text_since(start));
}

void Kind<RawJson>::write(Writer& w, const RawJson& v) {
    Reader r(v.text());
    copy_value(r, w);
}

// Unlike RawJson, this drops repeated names and the source order: {"b":1,"a":2,"b":3} is stored as
// {"a":2,"b":3}.
void Kind<SortedJson>::read(Reader& r, SortedJson& v) {
    // Through a generic value, so depth, duplicates and errors behave as for any value.
    v.text_.clear();
    if (r.take_null()) return;
    nlohmann::json value;
    Kind<nlohmann::json>::read(r, value);
    write_json(v.text_, value, Layout::compact);
}

SortedJson::SortedJson(const RawJson& value) {
    Reader r(value.text());
    Kind<SortedJson>::read(r, *this);
}

RawJson RawJson::from_text(std::string_view json) {
    Reader r(json);
    RawJson out;
    Kind<RawJson>::read(r, out);
    // The read above stops after one value, so this call is what looks at the rest of the text, as
    // in "{} x".
    r.finish();
    return out;
}

// Strings, numbers and names are passed on as their source text, so a number such as 1.50 is not
// reformatted by way of a double. The start offset is taken before the token is consumed, which
// lets text_since(start) return that token. Brackets go through the Writer's own calls, so one
// stored text can be written compact or pretty.
void copy_value(Reader& r, Writer& w) {
    const Next next = r.peek();
    const std::size_t start = r.offset();
    switch (next) {
        case Next::null:
            r.take_null();
            w.null();
            return;
        case Next::boolean: w.boolean(r.read_bool()); return;
        case Next::string:
            r.read_string_view();
            w.raw_string(r.text_since(start));
            return;
        case Next::number:
            r.read_number("a number");
            w.raw_scalar(r.text_since(start));
            return;
        case Next::array:
            r.begin_array("a sequence");
            w.begin_array();
            while (r.has_element()) copy_value(r, w);
            w.end_array();
            return;
        case Next::object: {
            r.begin_object("a map");
            w.begin_object();
            std::string_view key;
            while (r.next_key(key)) {
                w.raw_key(r.key_token());
                copy_value(r, w);
            }
            w.end_object();
            return;
        }
    }
}

}  // namespace kelvra::jio
