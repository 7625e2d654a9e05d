/*
 * Runs a hub search on the pool and delivers the hits as an ordinary flight list answer, numbered
 * from the flight list's own requests. Starting a search saves the horizon and attention filter
 * and widens both; leaving search mode puts them back.
 */
#include "tui/hub_search.hpp"

#include <exception>
#include <tuple>

#include "client/endpoints/source_flight_endpoints.hpp"
#include "models/flight/source_flights.hpp"
#include "tui/effects.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"

namespace kelvra {

void spawn_search_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, std::string text,
                      RequestNo request) {
    fx.spawn("tui-search",
             [client = std::move(client), sender = std::move(sender), text = std::move(text), request]() mutable {
                 FlightsLoaded message;
                 message.request = request;
                 try {
                     message.result.value = board_list_from(search_source_flights(*client, text));
                 } catch (...) {
                     // A failure travels in the message, so the request is answered either way.
                     message.result.error = std::current_exception();
                 }
                 // Drops the job's hold on the client before the answer goes out.
                 client.reset();
                 sender.send(UiMessage{std::move(message)});
             });
}

void submit_search(AppState& s, std::string text) {
    if (text.empty()) return;
    // A repeated search would otherwise save the widened filter, All without attention, as the one
    // to restore.
    empty_board_for_load(s);
    // A search from search mode keeps the filter of before the first one.
    if (!s.search_results) s.filter_before_search = std::make_pair(s.horizon, s.attention_only);
    s.search_results = true;
    s.attention_only = false;
    s.horizon = Horizon::All;
    spawn_search_job(*s.effects, s.client, s.ui_sender, std::move(text), s.flight_list.requests.ask());
}

void leave_search_mode(AppState& s) {
    s.search_results = false;
    // With nothing saved, the current filter stays.
    if (!s.filter_before_search) return;
    std::tie(s.horizon, s.attention_only) = *s.filter_before_search;
    s.filter_before_search.reset();
}

}  // namespace kelvra
