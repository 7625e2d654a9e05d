/*
 * Starts the jobs that load the flight list and the header, and resolves a flight target to its
 * hub id. Starters on the main state take the next request number and copy what the job needs; the
 * job then works on its copies and answers with one message. Loading and refreshing share one
 * fetch and differ in the message type they send and in what they do to the shown rows.
 */
#include "tui/jobs.hpp"

#include <exception>
#include <utility>

#include "client/endpoints/document_endpoints.hpp"
#include "client/endpoints/exception_endpoints.hpp"
#include "client/endpoints/flight_endpoints.hpp"
#include "client/endpoints/note_endpoints.hpp"
#include "client/endpoints/notam_endpoints.hpp"
#include "client/endpoints/weather_endpoints.hpp"
#include "client/endpoints/tenant_endpoints.hpp"
#include "core/failure.hpp"
#include "views/flight_resolution.hpp"
#include "tui/effects.hpp"
#include "tui/flight_job.hpp"
#include "tui/messages.hpp"

namespace kelvra {
namespace {

// Catches the failure instead of throwing, so the caller has an outcome to send in both cases.
Outcome<BoardFlightList> fetch_board_list(const HubClient& client, const std::string& from, const std::string& to) {
    Outcome<BoardFlightList> outcome;
    try {
        outcome.value = board_list_from(list_all_flights(client, from, to));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    return outcome;
}

// Message must be constructible from an outcome and a request number, in that order.
template <class Message>
void spawn_list_job(Effects& fx, std::string_view name, std::shared_ptr<const HubClient> client, UiSender sender,
                    std::string from, std::string to, RequestNo request) {
    fx.spawn(name, [client = std::move(client), sender = std::move(sender), from = std::move(from), to = std::move(to),
                    request]() mutable {
        Message message{fetch_board_list(*client, from, to), request};
        // The job gives up its client before the receiver can see the message.
        client.reset();
        sender.send(UiMessage{std::move(message)});
    });
}

}  // namespace

// A Uuid means the hub holds the flight; otherwise the target's text is its number outside the
// hub.
FlightResolution resolution_of(const FlightTarget& target) {
    if (const auto* id = std::get_if<Uuid>(&target.value)) return hub_flight(*id);
    return off_hub_flight(HalvoNumber{std::get<std::string>(target.value)});
}

// Inside a fetch run by spawn_flight_job or spawn_tab_job, this throw becomes the error of the
// job's message.
Uuid hub_id_of(const FlightTarget& target) {
    if (auto id = resolution_of(target).hub_id) return *id;
    throw Failure(FailureKind::Other, "HALVO flight " + std::get<std::string>(target.value) +
                                          " is outside the hub's sync window: only its OFP is available here");
}

void spawn_flights_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, std::string from,
                       std::string to, RequestNo request) {
    spawn_list_job<FlightsLoaded>(fx, "tui-flights", std::move(client), std::move(sender), std::move(from),
                                  std::move(to), request);
}

void spawn_header_info_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, RequestNo request) {
    fx.spawn("tui-header-info", [client = std::move(client), sender = std::move(sender), request]() mutable {
        HeaderInfo info;
        // The two calls fail independently: if the tenant can't be read, the count of open
        // exceptions is still fetched, and the other way round.
        try {
            TenantInfo tenant = get_tenant(*client);
            info.hub_version = std::move(tenant.server_version);
            info.last_synced_at = tenant.last_synced_at;
        } catch (...) {  // the member stays absent
        }
        try {
            // Only the total is read; the page's rows are dropped.
            info.open_exceptions = list_exceptions_page(*client, true, 1, 1).pagination.total;
        } catch (...) {  // the member stays absent
        }
        client.reset();
        sender.send(UiMessage{HeaderInfoLoaded{std::move(info), request}});
    });
}

void refresh_flights(AppState& state) {
    if (state.search_results || state.list_refreshing || !state.flight_list.loaded()) return;
    // Set before the job starts, so further calls return early until the flag is cleared. The rows
    // stay in place meanwhile.
    state.list_refreshing = true;
    spawn_list_job<FlightsRefreshed>(*state.effects, "tui-flights-refresh", state.client, state.ui_sender,
                                     state.window_from_text, state.window_to_text, state.flight_list.requests.ask());
}

void load_window_list(AppState& state) {
    // Unlike a refresh, this drops the rows and the last error at once.
    state.flight_list.state = SlotState::Loading;
    state.flight_list.flights.clear();
    state.flight_list.error.clear();
    spawn_flights_job(*state.effects, state.client, state.ui_sender, state.window_from_text, state.window_to_text,
                      state.flight_list.requests.ask());
}

void start_header_info(AppState& state) {
    // The header numbers its requests separately from the flight list.
    spawn_header_info_job(*state.effects, state.client, state.ui_sender, state.header.requests.ask());
}

}  // namespace kelvra
