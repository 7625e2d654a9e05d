#pragma once
// What the board and its tabs share of a flight's detail: the flight a job addresses, the
// tabs' ids, and the slot one kind of detail data waits in.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "tui/board_flight.hpp"
#include "values/uuid.hpp"

namespace kelvra {

using MonoTime = std::chrono::steady_clock::time_point;

// A flight's identity on the board: the hub UUID, else the halvo number. A UUID key never
// equals a number key.
using FlightKey = std::variant<Uuid, std::int32_t>;
std::optional<FlightKey> flight_key_of(const BoardFlightRow& row);

// The flight a per-flight job and a detail slot address: the hub UUID, or the halvo number
// as decimal text.
struct FlightTarget {
    std::variant<Uuid, std::string> value;
    friend bool operator==(const FlightTarget&, const FlightTarget&) = default;
};
std::optional<FlightTarget> flight_target_of(const BoardFlightRow& row);
// "flight {uuid}" or "HALVO flight {number}".
std::string target_label(const FlightTarget& target);

enum class DetailTab : std::uint8_t { Ofp, Atc, Fir, Rte, Ntm, Wb, Evt, Note, Wx, Eff };

enum class SlotState : std::uint8_t { Empty, Loading, Loaded, Failed };

// One kind of detail data: its state, the flight it waits for and a counter that moves on
// every reset, request and applied result.
template <class T>
struct Slot {
    SlotState state = SlotState::Empty;
    std::shared_ptr<const T> value;
    std::string error;
    std::optional<FlightTarget> awaited;
    std::uint64_t generation = 0;
    bool loading() const { return state == SlotState::Loading; }
};

}  // namespace kelvra
