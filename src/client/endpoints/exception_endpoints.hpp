#pragma once
// The dispatch exceptions: a page of the tenant's list, one flight's exceptions and the
// flights that have exceptions (each reads one page), and acknowledging one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/form_encoding.hpp"
#include "client/hub_client.hpp"
#include "models/ops/exceptions.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// GET of `path` (the exception list) with the caller's query pairs.
ExceptionListResponse list_exceptions(const HubClient& client, std::string_view path, const QueryPairs& query);

// unacknowledged, page and per_page, always all three.
ExceptionListResponse list_exceptions_page(const HubClient& client, bool unacknowledged, std::int64_t page,
                                           std::int64_t per_page);

// The first 200 exceptions of one flight; the page counters are dropped.
std::vector<FlightExceptionRow> list_flight_exceptions(const HubClient& client, const Uuid& canonical_id,
                                                       bool unacknowledged);

// One row per flight with its counts; the time bounds are sent as given, when given.
FlightSummaryResponse list_exception_flights(const HubClient& client, bool unacknowledged,
                                             const std::optional<std::string>& std_from,
                                             const std::optional<std::string>& std_to, std::int64_t per_page);

// POST /v1/dispatch/exceptions/{id}/acknowledge with {"acknowledged_by": name or null};
// the answer is the acknowledged exception as the hub stored it.
FlightExceptionRow acknowledge_exception(const HubClient& client, const Uuid& id,
                                         const std::optional<std::string>& acknowledged_by);

// POST /v1/dispatch/exceptions/flights/{id}/acknowledge with {"acknowledged_by": name or
// null}: every open exception of the flight; the answer is how many were acknowledged.
std::uint64_t acknowledge_flight_exceptions(const HubClient& client, const Uuid& canonical_id,
                                            const std::optional<std::string>& acknowledged_by);

}  // namespace kelvra
