#pragma once
// Small boards for the tests: flights by number with a departure time and a few facts.
#include <cstdio>
#include <string>
#include <vector>

#include "tui/state.hpp"

namespace kelvra::test {

inline Uuid flight_uuid(int n) {
    char text[37];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
    return *Uuid::parse(text);
}

// Flight n: id, halvo number n, "ZZ{n}", EDDF-LOWW, std as given (empty: none).
inline BoardFlightRow flight(int n, const std::string& std_text, const char* phase = "scheduled") {
    BoardFlightRow row;
    row.id = flight_uuid(n);
    row.halvo_id = n;
    row.flight_number = "ZZ" + std::to_string(n);
    row.dep = "EDDF";
    row.dest = "LOWW";
    row.aircraft_reg = "D-AB" + std::to_string(n);
    row.aircraft_type = "A320";
    if (phase) row.phase = phase;
    if (!std_text.empty()) row.std = parse_rfc3339(std_text)->utc;
    return row;
}

inline void load_flights(AppState& state, std::vector<BoardFlightRow> flights) {
    state.flight_list.state = SlotState::Loaded;
    state.flight_list.flights = std::move(flights);
}

inline UtcTime at(const char* text) { return parse_rfc3339(text)->utc; }

// The flight numbers of the board rows in order.
inline std::vector<std::string> board_numbers(const AppState& state) {
    std::vector<std::string> out;
    for (auto i : state.board_rows) out.push_back(state.flight_list.flights[i].flight_number.value_or("?"));
    return out;
}

}  // namespace kelvra::test
