#pragma once
// `--json` output: one pretty JSON document and a line feed on standard output.
#include <string>
#include <string_view>

#include "json-io/record.hpp"

namespace kelvra {

class Io;

// The document, then one line feed, in one piece; a closed pipe is success.
void print_json_document(Io& io, std::string_view document);
// The same for a document the caller gives up: the line feed goes on its end, no copy.
void print_json_document(Io& io, std::string&& document);

// A hub record, or a list of them, with members in declared order and absent ones as
// null. The whole document is built in memory first, so a failing writer prints nothing.
template <class T>
void print_json(Io& io, const T& value) {
    print_json_document(io, jio::write_record(value, jio::Layout::pretty));
}

}  // namespace kelvra
