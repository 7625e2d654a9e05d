#pragma once
// Live NOTAMs of places (FIRs in a band of flight levels, or airports), SIGMETs of FIRs, and
// a flight's NOTAM briefing by phase.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"
#include "models/flight/weather.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// The GET both live queries share: the path and pairs as their caller built them.
Notams get_notams(const HubClient& client, std::string_view path, const QueryPairs& pairs);

// Codes are joined with "," as given; the levels are not compared with each other.
Notams notams_for_firs(const HubClient& client, const std::vector<std::string>& firs, std::int32_t from_fl,
                       std::int32_t to_fl, std::optional<std::uint32_t> max_age,
                       const std::optional<std::string>& valid_time);

Notams notams_for_airports(const HubClient& client, const std::vector<std::string>& airports,
                           std::optional<std::uint32_t> max_age, const std::optional<std::string>& valid_time);

// The SIGMETs of the FIRs, however many are asked for.
std::vector<Sigmet> list_sigmets(const HubClient& client, const std::vector<std::string>& firs);

// include = "relevant" or "all"; revision = "briefed" (the released plan's) or "current".
FlightNotams get_flight_notams_by_phase(const HubClient& client, const Uuid& flight_id, bool relevant,
                                        bool briefed);

}  // namespace kelvra
