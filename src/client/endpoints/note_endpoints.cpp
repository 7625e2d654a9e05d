/*
 * Reads and adds a flight's notes; both calls use the same path and differ in method and body.
 */
#include "client/endpoints/note_endpoints.hpp"

#include <utility>

#include "client/request_recipe.hpp"

namespace kelvra {
namespace {

std::string notes_path(const Uuid& flight_id) { return "/v1/flights/" + flight_id.to_string() + "/notes"; }

}  // namespace

std::vector<FlightNoteRow> list_notes(const HubClient& client, const Uuid& flight_id) {
    return get_json<std::vector<FlightNoteRow>>(client, notes_path(flight_id));
}

FlightNoteRow add_note(const HubClient& client, const Uuid& flight_id, std::string body,
                       std::optional<std::string> author) {
    HubRequest request;
    request.method = "POST";
    request.path = notes_path(flight_id);
    // NewNote takes the author first, the reverse of the parameter order here. Both texts are
    // moved from, so neither may be read after this line.
    set_json_body(request, NewNote{std::move(author), std::move(body)});
    return send_request<FlightNoteRow>(client, request);
}

}  // namespace kelvra
