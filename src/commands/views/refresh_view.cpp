/*
 * Words the result of a flight refresh, with a longer text when the recalculation gave the flight
 * another HALVO number.
 */
#include "commands/views/flight_query_views.hpp"

#include <string>

#include "client/endpoints/weather_endpoints.hpp"
#include "commands/output/hub_text.hpp"

namespace kelvra {

std::string refresh_text(const RefreshOutcome& outcome) {
    std::string text;
    // Both are required because the sentence names the old number beside the new one.
    if (outcome.recalculated && outcome.previous_source_id)
        text = "✓ Refreshed and recalculated: HALVO flight " + as_received(*outcome.previous_source_id) +
               " is now HALVO flight " + as_received(outcome.source.id) + ".\n  The flight keeps its hub id " +
               outcome.flight_id.to_string() + "; both numbers work with kelvra.\n";
    else
        text = "✓ Refreshed HALVO flight " + as_received(outcome.source.id) + " (no recalculation needed).\n";
    // An absent message and an empty one both add no line.
    if (outcome.message && !outcome.message->empty()) text += "  Message: " + hub_line(*outcome.message) + "\n";
    return text;
}

}  // namespace kelvra
