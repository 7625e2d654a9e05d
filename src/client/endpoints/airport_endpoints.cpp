/*
 * Fetches one airport by its code with a single GET, escaping the code into the path.
 */
#include "client/endpoints/airport_endpoints.hpp"

#include <string>

#include "client/form_encoding.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {

AirportResponse get_airport(const HubClient& client, std::string_view icao) {
    return get_json<AirportResponse>(client, "/v1/airports/" + encode_path_segment(icao));
}

}  // namespace kelvra
