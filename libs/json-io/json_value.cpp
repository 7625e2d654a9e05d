/*
 * Turns JSON text into an nlohmann::json tree and back, with one recursive function for each
 * direction. Reading chooses a branch by the next token and fills each child in place inside its
 * parent; writing chooses by the stored type. The free functions go through read_record and
 * write_record, and conversions to and from RawJson pass through text rather than sharing a tree.
 */
#include "json-io/json_value.hpp"

#include <nlohmann/json.hpp>

namespace kelvra::jio {

void Kind<nlohmann::json>::read(Reader& r, nlohmann::json& v) {
    switch (r.peek()) {
        case Next::null:
            r.take_null();
            v = nullptr;
            return;
        case Next::boolean: v = r.read_bool(); return;
        case Next::string: v = r.read_string(); return;
        case Next::number: {
            // The three number kinds stay apart, so a 64-bit integer is not rounded through a
            // double and write can later pick the matching call.
            Number n = r.read_number("a number");
            switch (n.kind) {
                case Number::Kind::unsigned_int: v = n.u; return;
                case Number::Kind::signed_int: v = n.i; return;
                case Number::Kind::floating: v = n.f; return;
            }
            return;
        }
        case Next::array: {
            // The reset matters when a name is repeated: for {"a":[1],"a":[2]} the second read
            // gets the slot that already holds [1], and without the reset it would end as [1,2].
            v = nlohmann::json::array();
            r.begin_array("a sequence");
            while (r.has_element()) read(r, v.emplace_back());
            return;
        }
        case Next::object: {
            v = nlohmann::json::object();
            r.begin_object("a map");
            std::string_view key;
            while (r.next_key(key)) read(r, v[std::string(key)]);
            return;
        }
    }
}

void Kind<nlohmann::json>::write(Writer& w, const nlohmann::json& v) {
    using T = nlohmann::json::value_t;
    switch (v.type()) {
        // Discarded and binary values have no JSON form, so they become null and the output stays
        // well-formed.
        case T::null:
        case T::discarded:
        case T::binary: w.null(); return;
        case T::boolean: w.boolean(v.get<bool>()); return;
        case T::number_integer: w.integer(v.get<std::int64_t>()); return;
        case T::number_unsigned: w.unsigned_integer(v.get<std::uint64_t>()); return;
        case T::number_float: w.f64(v.get<double>()); return;
        case T::string: w.string(v.get_ref<const std::string&>()); return;
        case T::array:
            w.begin_array();
            for (const auto& e : v) write(w, e);
            w.end_array();
            return;
        case T::object:
            // nlohmann's default object keeps its members sorted by name.
            w.begin_object();
            for (const auto& [k, e] : v.items()) {
                w.key(k);
                write(w, e);
            }
            w.end_object();
            return;
    }
}

nlohmann::json read_json(std::string_view text) { return read_record<nlohmann::json>(text); }

void write_json(std::string& out, const nlohmann::json& v, Layout layout) {
    write_record(out, v, layout);
}

std::string write_json(const nlohmann::json& v, Layout layout) {
    return write_record(v, layout);
}

nlohmann::json read_json(const RawJson& raw) { return read_json(raw.text()); }

// The tree is written and then read again as raw text, so the result carries the sorted member
// order, not that of any earlier source text.
RawJson to_raw_json(const nlohmann::json& v) { return RawJson::from_text(write_json(v, Layout::compact)); }

nlohmann::json to_json_value_from_text(std::string_view compact_json) {
    return read_json(compact_json);
}

}  // namespace kelvra::jio
