#pragma once
// The one message a board job sends, and how the loop applies it to the state.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <variant>

#include "tui/board_flight.hpp"
#include "tui/state.hpp"

namespace kelvra {

// A job's result: the value or the error with its chain of causes.
template <class T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
};

struct FlightsLoaded {
    Outcome<BoardFlightList> result;
};
struct FlightsRefreshed {
    Outcome<BoardFlightList> result;
};
struct HeaderInfoLoaded {
    HeaderInfo info;
};

struct UiMessage {
    std::variant<FlightsLoaded, FlightsRefreshed, HeaderInfoLoaded> payload;
};

void apply_message(AppState& state, UiMessage message);

// Whether a hub version text names a hub older than 3.61; a text that is not three
// numbers (after trimming) warns of nothing.
bool hub_version_too_old(std::string_view version);

}  // namespace kelvra
