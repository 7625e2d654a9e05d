/*
 * Fetches a flight's loadsheet, ATC plan and operational flight plan as typed records. The calls
 * keyed by a Uuid share one path helper, while the halvo lookup takes free text, so it escapes the
 * number and has a path of its own.
 */
#include "client/endpoints/document_endpoints.hpp"

#include "client/form_encoding.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {
namespace {

// Neither part is escaped: the id is a Uuid rather than typed text, and `document` is a literal at
// each call.
std::string flight_document(const Uuid& flight_id, std::string_view document) {
    return "/v1/flights/" + flight_id.to_string() + "/" + std::string(document);
}

}  // namespace

WeightAndBalance get_weight_and_balance(const HubClient& client, const Uuid& flight_id,
                                        const std::optional<std::string>& mass_unit) {
    HubRequest request;
    request.path = flight_document(flight_id, "weight-and-balance");
    if (mass_unit) request.query = {{"mass_unit", *mass_unit}};
    return send_request<WeightAndBalance>(client, request);
}

AtcFlightPlan get_atc_plan(const HubClient& client, const Uuid& flight_id) {
    return get_json<AtcFlightPlan>(client, flight_document(flight_id, "atc-plan"));
}

OperationalFlightPlan get_ofp(const HubClient& client, const Uuid& flight_id) {
    return get_json<OperationalFlightPlan>(client, flight_document(flight_id, "ofp"));
}

OperationalFlightPlan get_source_ofp(const HubClient& client, std::string_view halvo_number) {
    return get_json<OperationalFlightPlan>(
        client, "/v1/sources/halvo/flights/" + encode_path_segment(halvo_number) + "/ofp");
}

}  // namespace kelvra
