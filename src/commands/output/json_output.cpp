/*
 * Sends finished JSON text to standard output in a single call, with the line feed already joined
 * to it; a parsed value is serialized first and takes the same path.
 */
#include "commands/output/json_output.hpp"

#include <nlohmann/json.hpp>

#include "commands/output/json_value_output.hpp"
#include "core/io.hpp"
#include "json-io/json_value.hpp"

namespace kelvra {

void print_json_document(Io& io, std::string_view document) {
    std::string text;
    // The extra byte is for the line feed, so adding it does not reallocate.
    text.reserve(document.size() + 1);
    text.append(document);
    text += '\n';
    io.out(text);
}

void print_json_document(Io& io, std::string&& document) {
    document += '\n';
    io.out(document);
}

void print_json_value(Io& io, const nlohmann::json& value) {
    print_json_document(io, jio::write_json(value, jio::Layout::pretty));
}

}  // namespace kelvra
