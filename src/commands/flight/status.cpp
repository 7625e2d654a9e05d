/*
 * Turns the flight argument into a hub id, fetches the flight and its newest status changes, and
 * prints them as a card or as one JSON document. Changes that could not be read are reported on
 * standard error before the result, in both modes, so standard output holds the result alone. The
 * two formatters do no I/O of their own: they work on what run_status fetched. The card passes the
 * hub's free text through terminal_safe_line, while the JSON carries the values as they are.
 */
#include "commands/flight/status.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/endpoints/flight_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/flight_arg.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/json_output.hpp"
#include "core/terminal_safe.hpp"
#include "json-io/json_value.hpp"
#include "models/ops/notes.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/truncation.hpp"
#include "views/skipped_texts.hpp"

namespace kelvra {
namespace {

// One request: the newest 50 changes are all the card shows.
constexpr std::uint32_t kStatusChangesPageSize = 50;

// A missing time becomes the absent marker, so its row stays in the card instead of vanishing.
std::string status_time_text(const std::optional<UtcTime>& time) {
    return time ? format_utc_minute(*time) : std::string(kAbsent);
}

// Joins "name id" pairs with commas, in the order received; a flight without sources gets the
// absent marker rather than an empty value.
std::string status_sources_text(const std::vector<FlightSource>& sources) {
    if (sources.empty()) return std::string(kAbsent);
    return join_texts(sources, ", ", [](const FlightSource& source) {
        return terminal_safe_line(source.source_name) + " " + terminal_safe_line(source.source_id);
    });
}

// "  2026-06-15 05:31:07Z  released      planned       released": time padded to 22, two
// 14-character cells, the new status as received.
std::string status_change_line(const StatusChangeEntry& entry) {
    std::string time = format_timestamp(entry.detected_at);
    // "2026-06-15 05:31:07Z" has 20 characters, so two blanks are added. The size check keeps the
    // unsigned subtraction from wrapping when a text is longer than 22.
    if (time.size() < 22) time.append(22 - time.size(), ' ');
    // An entry without an old status is shown as "(new)". The new status comes last and is not
    // fitted to a cell, so its length cannot shift another column.
    return "  " + time + fit_cell(terminal_safe_line(entry.event)) +
           fit_cell(entry.old_status ? terminal_safe_line(*entry.old_status) : std::string("(new)")) +
           terminal_safe_line(entry.new_status) + "\n";
}

}  // namespace

// nlohmann::json keeps object keys sorted, so the order of these assignments has no effect on the
// output.
std::string status_json(const CanonicalFlightDetail& flight, const std::vector<PlanStatusChange>& changes) {
    nlohmann::json document = nlohmann::json::object();
    document["flight"] = jio::to_json_value(flight);
    document["status_changes"] = jio::to_json_value(changes);
    return jio::write_json(document);
}

std::string status_text(const CanonicalFlightDetail& flight, const StatusChangeList& list) {
    const std::vector<PlanStatusChange>& changes = list.changes;
    // The callers pad each label to ten characters, which is what lines up the colons; a new row
    // has to do the same.
    const auto field = [](const char* label, const std::string& value) {
        return std::string("  ") + label + ": " + value + "\n";
    };
    std::string text = "Flight Status\n";
    text += field("Flight    ", flight.flight_number ? terminal_safe_line(*flight.flight_number) : std::string(kAbsent));
    text += field("Hub id    ", flight.id.to_string());
    text += field("Source    ", status_sources_text(flight.sources));
    // Either end may be missing on its own: a flight with just a destination EGLL reads "?→EGLL".
    text += field("Route     ", (flight.dep ? terminal_safe_line(*flight.dep) : std::string("?")) + "→" +
                                    (flight.dest ? terminal_safe_line(*flight.dest) : std::string("?")));
    text += field("STD       ", status_time_text(flight.std));
    text += field("STA       ", status_time_text(flight.sta));
    text += field("Released  ", flight.released ? "yes" : "no");
    text += field("Status    ", flight.plan_status ? terminal_safe_line(*flight.plan_status) : std::string(kAbsent));
    text += field("Phase     ", terminal_safe_line(flight.phase));
    // A list whose every change was skipped is not empty: the warnings said so.
    if (changes.empty()) return list.skipped.empty() ? text + "\nNo status events recorded for this flight.\n" : text;
    text += "\nStatus changes (newest first):\n";
    // The lines keep the order of the list. Nothing is sorted here, so the heading's "newest
    // first" rests on how the list arrives.
    for (const auto& change : changes) text += status_change_line(status_change_entry(change));
    return text;
}

cli::CommandSpec status_command() {
    using O = StatusOptions;
    return leaf_command<O>(
        {.name = "status",
         .about = "Show a flight's plan status and its history",
         .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_status);
}

// Both requests finish before anything goes to standard output, so a request that throws leaves no
// half-printed card. The id is resolved first because the two requests need the hub's UUID,
// whichever form of reference the user gave.
void run_status(const StatusOptions& options, Io& io, const Session& session) {
    const HubClient& hub = session.hub();
    const Uuid id = required_flight_id(hub, options.id, io);
    const CanonicalFlightDetail flight = get_flight(hub, id.to_string());
    const StatusChangeList changes = list_status_changes(hub, id, kStatusChangesPageSize);
    for (const Skipped& skipped : skipped_status_changes(changes)) io.err(skipped_warning(skipped));
    if (session.json)
        print_json_document(io, status_json(flight, changes.changes));
    else
        io.out(status_text(flight, changes));
}

}  // namespace kelvra
