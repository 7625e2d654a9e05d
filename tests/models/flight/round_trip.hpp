#pragma once
// Reads a record from JSON and writes it back compact, or gives the reading error's text.
#include <string>
#include <string_view>

#include "json-io/record.hpp"

namespace kelvra::test {

template <class T>
std::string round_trip(std::string_view json) {
    try {
        return jio::write_record(jio::read_record<T>(json), jio::Layout::compact);
    } catch (const jio::ReadError& e) {
        return std::string("error: ") + e.what();
    }
}

// One row of a table: a record's reader and writer, the JSON in, the JSON out or the error.
struct Case {
    std::string (*run)(std::string_view);
    const char* in;
    const char* out;
};

template <class T>
constexpr auto rt = &round_trip<T>;

}  // namespace kelvra::test
