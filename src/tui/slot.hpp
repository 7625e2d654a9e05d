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

// The number of one request, never given twice in a run. A job's answer carries the number of
// the request it answers.
using RequestNo = std::uint64_t;
RequestNo new_request_number();

// The newest request a slot asked. Only the answer to it lands: an answer to an older one,
// or to one asked before the slot was emptied (a new selection, another tenant), arrives too
// late and changes nothing. Numbers start at 1: 0, every message's default, answers nothing.
struct Requests {
    RequestNo newest = 0;
    // A new request; from now on the answers to every earlier one are out of date.
    RequestNo ask() { return newest = new_request_number(); }
    // Every answer still on its way is out of date; nothing new is asked.
    void forget() { newest = new_request_number(); }
    bool answers_newest(RequestNo request) const { return request != 0 && request == newest; }
};

// One kind of detail data: its state, the flight it waits for, its newest request, and a
// counter that moves on every reset, request and applied result.
template <class T>
struct Slot {
    SlotState state = SlotState::Empty;
    std::shared_ptr<const T> value;
    std::string error;
    std::optional<FlightTarget> awaited;
    Requests requests;
    std::uint64_t generation = 0;
    bool loading() const { return state == SlotState::Loading; }
    // Empty, awaiting nothing, its requests forgotten, its generation moved on.
    void clear() {
        state = SlotState::Empty;
        value.reset();
        error.clear();
        awaited.reset();
        requests.forget();
        ++generation;
    }
};

}  // namespace kelvra
