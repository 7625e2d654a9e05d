/*
 * Reads three views of one flight, found by a text id: its phase, its briefing NOTAMs and its
 * route. All three build their path in one helper and differ only in the last segment and in the
 * type the JSON becomes.
 */
#include "client/endpoints/canonical_endpoints.hpp"

#include <string>

#include "client/form_encoding.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {
namespace {

std::string canonical_flight_path(std::string_view id, std::string_view what) {
    // Only `id` is escaped; `what` goes in raw, so callers pass fixed segments.
    return "/v1/flights/" + encode_path_segment(id) + "/" + std::string(what);
}

}  // namespace

FlightPhaseResponse get_flight_phase(const HubClient& client, std::string_view id) {
    return get_json<FlightPhaseResponse>(client, canonical_flight_path(id, "phase"));
}

std::vector<NotamBriefingRow> list_briefing_notams(const HubClient& client, std::string_view id) {
    return get_json<std::vector<NotamBriefingRow>>(client, canonical_flight_path(id, "notams"));
}

RouteResponse get_flight_route(const HubClient& client, std::string_view id) {
    return get_json<RouteResponse>(client, canonical_flight_path(id, "route"));
}

}  // namespace kelvra
