/*
 * Both calls build on one HALVO flights path: the search passes the flight number as a query pair,
 * the look-up adds its number as an escaped path segment.
 */
#include "client/endpoints/source_flight_endpoints.hpp"

#include <string>

#include "client/form_encoding.hpp"
#include "client/hub_errors.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {
namespace {

constexpr std::string_view kHalvoFlights = "/v1/sources/halvo/flights";

}  // namespace

FlightSearchResult search_source_flights(const HubClient& client, std::string_view flight_number) {
    return get_json<FlightSearchResult>(client, kHalvoFlights, {{"flight_number", std::string(flight_number)}});
}

std::optional<SourceFlight> get_source_flight(const HubClient& client, std::string_view number) {
    HubRequest request;
    request.path = std::string(kHalvoFlights) + "/" + encode_path_segment(number);
    auto answer = client.send(request);
    // Must run before decoding, which takes the answer over by move and would treat an absent
    // flight as a failure.
    if (answer_is_absent(*answer)) return std::nullopt;
    return decode_response<SourceFlight>(std::move(answer));
}

}  // namespace kelvra
