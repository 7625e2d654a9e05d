/*
 * Turns failures into text that tells the assistant what to do next, and turns the flight argument
 * of a call into the hub's id. A flight whose plan was replaced carries a note from
 * resolve_flight_arg, which the tool adds to its result through with_note. Errors are thrown here
 * as Failure and worded later by tool_error_text.
 */
#include "mcp/tools/tool_errors.hpp"

#include <nlohmann/json.hpp>

#include "core/error_chain.hpp"
#include "core/error_links.hpp"
#include "core/error_report.hpp"
#include "core/failure.hpp"
#include "core/flight_ref.hpp"
#include "json-io/writer.hpp"
#include "views/flight_resolution.hpp"

namespace kelvra::mcp {

std::string tool_error_text(const std::exception_ptr& error) {
    const std::string text = error_chain_message(error);
    // This hint wins over the general ones below, so a text never gets two.
    if (auto hint = old_host_hint(error)) return text + " (" + *hint + ")";
    switch (exit_code_for(error)) {
        case 3: return text + " (check the profile's API key and its scopes)";
        case 4:
            // A text such as the one from resolve_flight_arg already names list_flights; the hint
            // would say it twice.
            if (text.find("list_flights") != std::string::npos) return text;
            return text + " (list_flights finds the hub's flights by date, route or number)";
        case 5: return text + " (the hub cannot be reached now)";
        case 6: return text + " (the hub is older than this kelvra)";
        default: return text;
    }
}

std::exception_ptr source_does_not_supply(const std::exception_ptr& error, std::string_view what) {
    // Searches the whole chain, so the status is found even when the ApiError has been wrapped.
    // The new Failure is not linked to the old error, which is why its message is copied in.
    const auto api = find_error_link<ApiError>(error);
    if (!api || api->status() != 501) return error;
    return std::make_exception_ptr(Failure(FailureKind::Other, "The flight's source does not supply " +
                                                                   std::string(what) + " (" +
                                                                   error_chain_message(error) +
                                                                   "); tenant_status lists what each source provides"));
}

ResolvedFlight resolve_flight_arg(const HubClient& hub, const nlohmann::json& arguments) {
    const nlohmann::json* value = nullptr;
    // A missing flight, an explicit null and arguments that are no object all end in the same
    // "required" error.
    if (arguments.is_object())
        if (auto it = arguments.find("flight"); it != arguments.end() && !it->is_null()) value = &*it;
    if (!value)
        throw Failure(FailureKind::Usage, "flight is required: the hub's flight id (a UUID) or the HALVO flight number");
    std::string text;
    // Numbers are accepted too: 123456 becomes "123456". Unsigned is tested before integer because
    // is_number_integer is also true for unsigned values, and the largest would not fit int64.
    if (value->is_string()) text = value->get<std::string>();
    else if (value->is_number_unsigned()) text = std::to_string(value->get<std::uint64_t>());
    else if (value->is_number_integer()) text = std::to_string(value->get<std::int64_t>());
    else if (value->is_number_float()) text = jio::format_f64(value->get<double>());
    else throw Failure(FailureKind::Usage, "flight must be a string: a flight UUID or a HALVO flight number");

    std::string parse_error;
    const auto ref = parse_flight_ref(text, &parse_error);
    if (!ref) throw Failure(FailureKind::Usage, parse_error);
    const FlightResolution flight = resolve_flight(hub, *ref);
    // The message dereferences number_asked(), so it relies on a missing hub_id occurring only
    // when a number was asked for.
    if (!flight.hub_id)
        throw Failure(FailureKind::NotFound, "HALVO flight " + *flight.number_asked() +
                                                 " is not among the hub's flights (it may be outside the sync "
                                                 "window); list_flights finds the flights the hub holds");
    // For a replaced plan the id already belongs to the current one; the note tells the reader
    // that the numbers differ.
    ResolvedFlight resolved{*flight.hub_id, std::nullopt};
    if (flight.replaced)
        resolved.note = "HALVO flight " + *flight.number_asked() +
                        " was replaced by a recalculation; this is HALVO flight " +
                        flight.current_number.value_or("") + ", the current plan";
    return resolved;
}

nlohmann::json with_note(nlohmann::json result, const std::optional<std::string>& note) {
    // A note already in the result is overwritten; tools with two notes join them first.
    if (note && result.is_object()) result["note"] = *note;
    return result;
}

std::optional<std::string> joined_notes(const std::optional<std::string>& first, const std::optional<std::string>& second) {
    if (first && second) return *first + " " + *second;
    return first ? first : second;
}

}  // namespace kelvra::mcp
