#pragma once
// What a refresh of the flight list changed, per flight: the rows that flash, the unseen
// marks that stay until the flight is looked at, and whether the bell is due.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "tui/state.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

namespace change_bit {
inline constexpr std::uint8_t new_flight = 1;
inline constexpr std::uint8_t plan_status = 2;
inline constexpr std::uint8_t cancelled = 4;
inline constexpr std::uint8_t more_exceptions = 8;
inline constexpr std::uint8_t std_moved = 16;
inline constexpr std::uint8_t eff_stale = 32;
}  // namespace change_bit

// The plan status code that stands for "no plan status change".
inline constexpr std::uint8_t kNoPlanStatus = 4;

struct FlightChange {
    std::int64_t critical_increase = 0;
    std::int64_t warning_increase = 0;
    std::optional<UtcTime> std_before, std_after;
    std::uint8_t bits = 0;
    std::uint8_t new_plan_status = kNoPlanStatus;
    std::optional<UtcTime> std_time;
    FlightKey key;
};

struct ChangeReport {
    std::vector<FlightKey> touched;
    std::vector<FlightChange> changes;
};

ChangeReport detect_flight_changes(const std::vector<BoardFlightRow>& old_flights,
                                   const std::vector<BoardFlightRow>& new_flights);
void record_recent_changes(AppState& state, std::vector<FlightKey>&& touched, MonoTime now);
void mark_unseen_and_ring(AppState& state, const std::vector<FlightChange>& changes, const UtcTime& now);

// The EFF mark a readiness entry gives (none without an entry).
std::optional<EffMark> eff_mark_for(const EffReadyFlight* entry);
bool eff_mark_stale(const std::optional<EffMark>& mark);
bool eff_mark_fresh(const std::optional<EffMark>& mark);

// Sets every flight's EFF mark from the readiness map; returns the flights that went from a
// fresh mark to a stale one.
std::vector<FlightChange> stamp_eff_marks(std::vector<BoardFlightRow>& flights,
                                          const std::map<Uuid, EffReadyFlight>& readiness);

}  // namespace kelvra
