#pragma once
// Reading TOML documents with toml++ and the messages of a failed read, which name the
// offending key and its place in the file.
#include <string>
#include <string_view>

#include <toml++/toml.h>

namespace kelvra::toml_reading {

// The parsed document; a syntax error (or text that is not UTF-8) throws
// std::runtime_error with the reader's description and place.
toml::table parse(std::string_view text);

// "string", "integer", "table", ...
std::string_view type_name(const toml::node& node);

// " at line L, column C" when the node knows its place, else nothing.
std::string place(const toml::node& node);

// "invalid type: integer, expected a string for key `horizon` at line 1, column 11".
[[noreturn]] void throw_invalid_type(const toml::node& node, std::string_view expected,
                                     std::string_view key);

// The string value of `node`, or throw_invalid_type.
std::string expect_string(const toml::node& node, std::string_view key);
bool expect_bool(const toml::node& node, std::string_view key);

}  // namespace kelvra::toml_reading
