/*
 * Reads, sets and lifts a flight's retention hold. The three calls share one path and differ in
 * method and body, so hold_request makes the common part and the two changing calls add their JSON
 * before sending.
 */
#include "client/endpoints/retention_hold_endpoints.hpp"

#include <nlohmann/json.hpp>

#include "client/request_recipe.hpp"
#include "json-io/json_value.hpp"

namespace kelvra {
namespace {

HubRequest hold_request(const char* method, const Uuid& flight_id) {
    HubRequest request;
    request.method = method;
    request.path = "/v1/flights/" + flight_id.to_string() + "/retention-hold";
    return request;
}

// A default-constructed json value is null, so a missing name keeps its key in the body with null
// as its value.
nlohmann::json text_or_null(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json();
}

}  // namespace

RetentionHold get_retention_hold(const HubClient& client, const Uuid& flight_id) {
    return send_request<RetentionHold>(client, hold_request("GET", flight_id));
}

RetentionHold set_retention_hold(const HubClient& client, const Uuid& flight_id, const std::string& reason,
                                 const std::optional<std::string>& by) {
    auto request = hold_request("PUT", flight_id);
    // A braced list of pairs that each start with a string becomes a JSON object, here with the
    // keys held_by and reason.
    request.json_body = jio::write_json(nlohmann::json{{"held_by", text_or_null(by)}, {"reason", reason}},
                                        jio::Layout::compact);
    return send_request<RetentionHold>(client, request);
}

RetentionHold release_retention_hold(const HubClient& client, const Uuid& flight_id,
                                     const std::optional<std::string>& by) {
    auto request = hold_request("DELETE", flight_id);
    // The doubled braces matter: with a single pair of them the key and value would become a
    // two-element array instead of an object.
    request.json_body = jio::write_json(nlohmann::json{{"released_by", text_or_null(by)}}, jio::Layout::compact);
    return send_request<RetentionHold>(client, request);
}

}  // namespace kelvra
