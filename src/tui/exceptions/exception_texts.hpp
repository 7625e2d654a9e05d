#pragma once
// How the exception board names things: exception types and their labels, a flight's
// label, one exception's one-line summary and the lines of a NOTAM text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json-io/raw_json.hpp"

namespace kelvra {

struct FlightExceptionSummary;
struct FlightExceptionRow;

// The kinds in sort order; Other keeps the hub's text.
enum class ExceptionKind : std::uint8_t { Unreleased, Recalculated, AtcRejected, FuelDelta, NotamNew, Other };
struct ExceptionType {
    ExceptionKind kind = ExceptionKind::Other;
    std::string text;  // only for Other
};
ExceptionType parse_exception_type(std::string_view text);
// "UNREL", "RCL", "ATC", "FUEL", "NTM", or the text itself.
std::string exception_type_label(std::string_view text);

// The TYPES cell: labels in type order, "FUEL×2" for counts above 1; empty unless `types`
// is an object.
std::string exception_types_text(const jio::RawJson& types);

// The flight number, else "DEP→DEST", else the id's first 8 characters and "…".
std::string exception_flight_label(const FlightExceptionSummary& flight);

// One line saying what the exception is about, terminal-safe.
std::string exception_summary(const FlightExceptionRow& row);

// The E) item and the lines after it, each trimmed and without its "E)".
std::vector<std::string> notam_e_item_lines(std::string_view text);
// The text's lines trimmed and terminal-safe, blank ones left out.
std::vector<std::string> safe_text_lines(std::string_view text);
// Each line word-wrapped to `width` bytes, pieces in order.
std::vector<std::string> wrapped_lines(const std::vector<std::string>& lines, std::size_t width);

// The first `count` characters of `text` (Unicode scalar values).
std::string first_chars(std::string_view text, std::size_t count);

}  // namespace kelvra
