/*
 * Fetches a flight's weather or requests its refresh, both under a path built from the flight's
 * UUID.
 */
#include "client/endpoints/weather_endpoints.hpp"

#include <string>

#include "client/request_recipe.hpp"

namespace kelvra {

FlightWeatherReport get_flight_weather(const HubClient& client, const Uuid& flight_id) {
    return get_json<FlightWeatherReport>(client, "/v1/flights/" + flight_id.to_string() + "/weather");
}

RefreshOutcome refresh_flight(const HubClient& client, const Uuid& flight_id) {
    HubRequest request;
    // Needed because a request with no method set goes out as a GET.
    request.method = "POST";
    request.path = "/v1/flights/" + flight_id.to_string() + "/refresh";
    return send_request<RefreshOutcome>(client, request);
}

}  // namespace kelvra
