#include "json-io/raw_json.hpp"

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"

namespace kelvra::jio {

void Kind<RawJson>::read(Reader& r, RawJson& v) {
    // Read as a generic value so that depth, duplicates and errors behave as for any value,
    // then kept in the writer's compact form.
    if (r.take_null()) {
        v.text_.clear();
        return;
    }
    nlohmann::json value;
    Kind<nlohmann::json>::read(r, value);
    v.text_.clear();
    write_json(v.text_, value, Layout::compact);
}

void Kind<RawJson>::write(Writer& w, const RawJson& v) {
    Reader r(v.text());
    copy_value(r, w);
}

RawJson RawJson::from_text(std::string_view json) {
    Reader r(json);
    RawJson out;
    Kind<RawJson>::read(r, out);
    r.finish();
    return out;
}

void copy_value(Reader& r, Writer& w) {
    switch (r.peek()) {
        case Next::null:
            r.take_null();
            w.null();
            return;
        case Next::boolean: w.boolean(r.read_bool()); return;
        case Next::string: w.string(r.read_string_view()); return;
        case Next::number: {
            const Number n = r.read_number("a number");
            switch (n.kind) {
                case Number::Kind::unsigned_int: w.unsigned_integer(n.u); return;
                case Number::Kind::signed_int: w.integer(n.i); return;
                case Number::Kind::floating: w.f64(n.f); return;
            }
            return;
        }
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
                w.key(key);
                copy_value(r, w);
            }
            w.end_object();
            return;
        }
    }
}

}  // namespace kelvra::jio
