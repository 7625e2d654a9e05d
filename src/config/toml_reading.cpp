/*
 * Parses TOML text and takes typed values out of its nodes. parse first checks the bytes, then
 * runs the library and turns its parse errors into std::runtime_error. The expect functions return
 * a value of exactly the wanted type or go through throw_invalid_type, which builds its message
 * from type_name and place.
 */
#include "config/toml_reading.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "values/utf8.hpp"

namespace kelvra::toml_reading {
namespace {

// The TOML library is not safe on bytes that are not UTF-8, so it never sees them: the
// first bad byte is reported by line and column (in characters) as its own errors are.
void require_utf8(std::string_view text) {
    std::size_t line = 1, column = 1;
    for (std::size_t pos = 0; pos < text.size(); ++column) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            ++pos;
            if (byte == '\n') {
                ++line;
                column = 0;
            }
            continue;
        }
        bool valid = false;
        const std::size_t length = utf8::scan(text.substr(pos), valid);
        if (!valid) throw std::runtime_error(fmt::format("invalid UTF-8 at line {}, column {}", line, column));
        // A whole multi-byte sequence is stepped over at once and so counts as one column.
        pos += length;
    }
}

}  // namespace

toml::table parse(std::string_view text) {
    require_utf8(text);
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& e) {
        const auto& begin = e.source().begin;
        // The library's description does not include the place, so it is added here in the same
        // form as place() uses.
        throw std::runtime_error(
            fmt::format("{} at line {}, column {}", e.description(), begin.line, begin.column));
    }
}

std::string_view type_name(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::table: return "table";
        case toml::node_type::array: return "array";
        case toml::node_type::string: return "string";
        case toml::node_type::integer: return "integer";
        case toml::node_type::floating_point: return "float";
        case toml::node_type::boolean: return "boolean";
        case toml::node_type::date: return "date";
        case toml::node_type::time: return "time";
        case toml::node_type::date_time: return "date-time";
        case toml::node_type::none: break;
    }
    return "nothing";
}

std::string place(const toml::node& node) {
    const auto& begin = node.source().begin;
    if (begin.line == 0) return {};
    return fmt::format(" at line {}, column {}", begin.line, begin.column);
}

void throw_invalid_type(const toml::node& node, std::string_view expected, std::string_view key) {
    throw std::runtime_error(fmt::format("invalid type: {}, expected {} for key `{}`{}",
                                         type_name(node), expected, key, place(node)));
}

std::string expect_string(const toml::node& node, std::string_view key) {
    const auto* value = node.as_string();
    if (!value) throw_invalid_type(node, "a string", key);
    // The text is copied out, so the result may outlive the parsed document.
    return value->get();
}

bool expect_bool(const toml::node& node, std::string_view key) {
    const auto* value = node.as_boolean();
    // Nothing is converted: 1 or "true" is refused where a boolean is expected.
    if (!value) throw_invalid_type(node, "a boolean", key);
    return value->get();
}

}  // namespace kelvra::toml_reading
