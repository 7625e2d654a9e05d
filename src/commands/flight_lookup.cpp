/*
 * Hub requests for finding flights and fetching their operational flight plans. resolve_flight_ref
 * turns what a user typed into the UUID that get_ofp needs, while get_source_ofp works from the
 * HALVO number directly.
 */
#include "commands/flight_lookup.hpp"

#include <ostream>

#include "client/request_recipe.hpp"
#include "core/error_links.hpp"
#include "json-io/record.hpp"
#include "models/flight/source_flights.hpp"

namespace kelvra {

FlightListResponse list_flights(const HubClient& client, const FlightListQuery& query) {
    HubRequest request;
    request.path = "/v1/flights";
    // Paging is always sent; the two window bounds are sent only when set.
    request.query.emplace_back("page", std::to_string(query.page));
    request.query.emplace_back("per_page", std::to_string(query.per_page));
    if (query.from) request.query.emplace_back("from", *query.from);
    if (query.to) request.query.emplace_back("to", *query.to);
    return send_request<FlightListResponse>(client, request);
}

std::optional<Uuid> resolve_flight_ref(const HubClient& client, const FlightRef& ref, std::ostream& notes) {
    // A UUID is returned as it is, without asking the hub, so this does not prove that the flight
    // exists. Any other reference is taken to hold a HALVO number.
    if (const Uuid* id = ref.uuid()) return *id;
    const std::string number = ref.halvo_number()->digits;
    HubRequest request;
    request.path = "/v1/sources/halvo/flights/" + number;
    auto answer = client.send(request);
    // An unknown number is an ordinary outcome and becomes an empty result. Only an ApiError is
    // turned into one; any other exception raised for the answer passes through to the caller.
    if (answer->status() == 404) {
        try {
            throw_failed_answer(*answer);
        } catch (const ApiError&) {
            return std::nullopt;
        }
    }
    const SourceFlight found = decode_response<SourceFlight>(std::move(answer));
    // The hub may answer with a newer plan than the number asked for. The returned id then belongs
    // to that plan, and the note tells the user so.
    if (found.superseded)
        notes << "HALVO flight " << number << " was replaced by a recalculation; showing HALVO flight "
              << found.source.id << " (the current plan).\n";
    return found.id;
}

OperationalFlightPlan get_ofp(const HubClient& client, const Uuid& flight_id) {
    return get_json<OperationalFlightPlan>(client, "/v1/flights/" + flight_id.to_string() + "/ofp");
}

OperationalFlightPlan get_source_ofp(const HubClient& client, std::string_view halvo_number) {
    return get_json<OperationalFlightPlan>(client, "/v1/sources/halvo/flights/" + std::string(halvo_number) + "/ofp");
}

}  // namespace kelvra
