#pragma once
// The one message a board job sends, and how the loop applies it to the state.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <variant>

#include "core/error_chain.hpp"
#include "models/flight/atc_plan.hpp"
#include "models/flight/ofp.hpp"
#include "models/flight/source_flights.hpp"
#include "models/flight/weather.hpp"
#include "models/flight/weight_and_balance.hpp"
#include "models/ops/evidence.hpp"
#include "models/ops/exceptions.hpp"
#include "models/ops/notes.hpp"
#include "tui/board_flight.hpp"
#include "tui/eff/eff_messages.hpp"
#include "tui/events_reader.hpp"
#include "tui/outcome.hpp"
#include "tui/tabs/tab_outcome.hpp"
#include "tui/state.hpp"

namespace kelvra {

// Every answer that lands in a slot names the request it answers (`RequestNo`).

// The flights of the window, or the hits of a search.
struct FlightsLoaded {
    Outcome<BoardFlightList> result;
    RequestNo request = 0;
};
struct FlightsRefreshed {
    Outcome<BoardFlightList> result;
    RequestNo request = 0;
};
struct HeaderInfoLoaded {
    HeaderInfo info;
    RequestNo request = 0;
};

// The answer of a detail tab's job for one flight; the tab that asked reads its outcome.
struct TabLoaded {
    DetailTab tab;
    FlightTarget target;
    TabOutcome outcome;
    RequestNo request = 0;
};
struct StreamNewsMessage {
    StreamNews news;
};
// The exception board's four results; each but the acknowledgement carries what it was asked
// for: the board's view (horizon, acknowledged ones too), the flight, the exception.
struct ExceptionView {
    Horizon horizon = Horizon::Next12h;
    bool all = false;
    friend bool operator==(const ExceptionView&, const ExceptionView&) = default;
};
inline ExceptionView exception_view(const AppState& s) { return {s.exceptions.horizon, s.exceptions.show_all}; }
struct ExceptionFlightsLoaded {
    Outcome<FlightSummaryResponse> result;
    ExceptionView view{};
    RequestNo request = 0;
};
struct ExceptionDetailLoaded {
    Uuid flight;
    Outcome<std::vector<FlightExceptionRow>> result;
    bool all = false;
    RequestNo request = 0;
};
struct ExceptionHistoryLoaded {
    Uuid exception;
    Outcome<std::vector<EvidenceEvent>> result;
    RequestNo request = 0;
};
struct FlightAcknowledged {
    Outcome<std::uint64_t> result;
};

struct UiMessage {
    std::variant<FlightsLoaded, FlightsRefreshed, HeaderInfoLoaded, TabLoaded, StreamNewsMessage,
                 ExceptionFlightsLoaded, ExceptionDetailLoaded, ExceptionHistoryLoaded, FlightAcknowledged,
                 EffReadyLoaded, EffReadyFlightLoaded, PackageDownloaded, PackageBuilt>
        payload;
};

void apply_message(AppState& state, UiMessage message);

// The value or the outermost error message becomes the slot's state.
template <class T>
void store_slot_outcome(Slot<T>& slot, Outcome<T>&& outcome, bool count) {
    if (outcome.value) {
        slot.state = SlotState::Loaded;
        slot.value = std::make_shared<const T>(std::move(*outcome.value));
        slot.error.clear();
    } else {
        slot.state = SlotState::Failed;
        slot.value.reset();
        slot.error = error_outer_message(outcome.error);
    }
    if (count) ++slot.generation;
}

// A result for one flight is stored only when its slot awaits that very flight (same case,
// same bytes) and it answers the slot's newest request; otherwise it is dropped without trace.
// A success becomes the slot's value, an error its failed state with the outermost message.
// Returns whether it was stored.
template <class T>
bool store_flight_result(Slot<T>& slot, const FlightTarget& target, RequestNo request, Outcome<T>&& outcome,
                         bool count = true) {
    if (!slot.awaited || !(*slot.awaited == target) || !slot.requests.answers_newest(request)) return false;
    store_slot_outcome(slot, std::move(outcome), count);
    return true;
}

}  // namespace kelvra
