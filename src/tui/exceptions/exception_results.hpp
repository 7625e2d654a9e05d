#pragma once
// How the exception board's results land in the state.
#include <type_traits>

#include "tui/state.hpp"

namespace kelvra {

struct ExceptionFlightsLoaded;
struct ExceptionDetailLoaded;
struct ExceptionHistoryLoaded;
struct FlightAcknowledged;

template <class M>
inline constexpr bool is_exception_message =
    std::is_same_v<M, ExceptionFlightsLoaded> || std::is_same_v<M, ExceptionDetailLoaded> ||
    std::is_same_v<M, ExceptionHistoryLoaded> || std::is_same_v<M, FlightAcknowledged>;

// A new list clamps the selection, empties both detail panes and loads the selected detail.
void apply_exception_message(AppState& state, ExceptionFlightsLoaded& message);
// Stored only while the pane still awaits that flight or exception.
void apply_exception_message(AppState& state, ExceptionDetailLoaded& message);
void apply_exception_message(AppState& state, ExceptionHistoryLoaded& message);
// The outcome on the board's status line; a success reloads the list and the header.
void apply_exception_message(AppState& state, FlightAcknowledged& message);

}  // namespace kelvra
