/*
 * Resolves a flight reference to the hub's flight id. A reference that is already a UUID passes
 * straight through; a number is looked up with one GET, and absence travels up as an empty
 * optional until require_flight_id turns it into a failure. The stream overloads wrap their stream
 * in a sink and call the sink versions.
 */
#include "client/endpoints/flight_ref_resolution.hpp"

#include <ostream>
#include <string>

#include "client/form_encoding.hpp"
#include "client/hub_errors.hpp"
#include "client/request_recipe.hpp"
#include "core/failure.hpp"
#include "core/terminal_safe.hpp"

namespace kelvra {
namespace {

// The sink holds the stream by reference and must not outlive it. The flush makes a note appear
// before whatever the caller does next.
NoteSink stream_sink(std::ostream& out) {
    return [&out](std::string_view note) {
        out << note;
        out.flush();
    };
}

}  // namespace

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
    // Absence has to be tested before decoding, because decode_response takes the answer over and
    // expects a flight in it.
    if (answer_is_absent(*answer)) return std::nullopt;
    return decode_response<SourceFlight>(std::move(answer));
}

std::optional<Uuid> resolve_flight_ref(const HubClient& client, const FlightRef& ref, const NoteSink& notes) {
    // A UUID is not checked against the hub, so an unknown one shows up only in a later request.
    if (const Uuid* id = ref.uuid()) return *id;
    const std::string& number = ref.halvo_number()->digits;
    auto found = get_source_flight(client, number);
    if (!found) return std::nullopt;
    // The id returned is that of the plan found, not of the number asked for, hence the note. The
    // new number comes from the hub's answer and is passed through terminal_safe_line before it is
    // shown.
    if (found->superseded)
        notes("HALVO flight " + number + " was replaced by a recalculation; showing HALVO flight " +
              terminal_safe_line(found->source.id) + " (the current plan).\n");
    return found->id;
}

std::optional<Uuid> resolve_flight_ref(const HubClient& client, const FlightRef& ref, std::ostream& notes) {
    return resolve_flight_ref(client, ref, stream_sink(notes));
}

Uuid require_flight_id(const HubClient& client, const FlightRef& ref, const NoteSink& notes) {
    if (auto id = resolve_flight_ref(client, ref, notes)) return *id;
    throw Failure(FailureKind::NotFound,
                  flight_ref_display(ref) + " is not among the hub's flights (it may be outside the sync window); "
                                            "`kelvra flight " +
                      flight_ref_text(ref) + "` shows its OFP from HALVO");
}

Uuid require_flight_id(const HubClient& client, const FlightRef& ref, std::ostream& notes) {
    return require_flight_id(client, ref, stream_sink(notes));
}

}  // namespace kelvra
