#pragma once
// What the flight query and canonical commands print, built from the hub's answers as text
// (no stream is touched): each command writes the text it gets here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/output/card.hpp"
#include "models/flight/airport.hpp"
#include "models/flight/atc_plan.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/flight/flight_list.hpp"
#include "models/flight/flight_list_response.hpp"
#include "models/flight/notams.hpp"
#include "models/flight/source_flights.hpp"
#include "models/flight/weight_and_balance.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

// search: the hits' table, then the sync-window line once when a plan is outside the hub.
std::string search_table_text(const FlightSearchResult& result);
// The message on standard error when halvo knows the number not at all.
std::string search_not_found_text(std::string_view flight_number);
// `source` and `flights` only (the answer's `flight_number` is left out).
std::string search_json(const FlightSearchResult& result);

// status: the card, then the changes (or the line saying there are none).
std::string status_text(const CanonicalFlightDetail& flight, const std::vector<PlanStatusChange>& changes);
// One object assembled here, so every member is sorted by name.
std::string status_json(const CanonicalFlightDetail& flight, const std::vector<PlanStatusChange>& changes);

// history: a Usage failure for a page of 0 or a page size outside 1..200, the page first.
void check_history_page(std::uint32_t page, std::uint32_t per_page);
std::string history_text(const HistoryResponse& answer);
// The page's rows only.
std::string history_json(const HistoryResponse& answer);

Card airport_card(const AirportResponse& airport);

// atc: the item table (header alone when no item is filled), then the filed message.
std::string atc_text(const AtcFlightPlan& plan);

// wb: the five cards (the first always), then the load sheet.
std::string wb_text(const WeightAndBalance& wb);

std::string refresh_text(const RefreshOutcome& outcome);

// canonical list: the page's table and page line, or "No flights found.".
std::string canonical_list_text(const FlightListResponse& page);
std::string canonical_list_json(const FlightListResponse& page);
std::string canonical_phase_text(const FlightPhaseResponse& phase);
// `id` is the text the user typed; it names the flight in the title and the empty message.
std::string canonical_notams_text(std::string_view id, const std::vector<NotamBriefingRow>& notams);

// "2026-06-15 06:30" (no zone letter, seconds dropped), or "—".
std::string detail_time_text(const std::optional<UtcTime>& time);
// canonical flight: the titled sections, the sources table and the crew table.
std::string canonical_detail_text(const CanonicalFlightDetail& detail);

// canonical route: the header line and the points' table, or the line saying there are none.
std::string route_text(const RouteResponse& route);

}  // namespace kelvra
