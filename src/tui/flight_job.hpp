#pragma once
// What every per-flight job shares: the hub id a job needs, and running one fetch on the
// pool that answers with exactly one message for its target.
#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "tui/effects.hpp"
#include "tui/messages.hpp"
#include "views/flight_resolution.hpp"

namespace kelvra {

// The flight a target names, as the gathering layer takes it: the board already knows
// whether the hub holds it.
FlightResolution resolution_of(const FlightTarget& target);
// The hub's own id of the target; a flight known only by its halvo number fails with the
// source-only error.
Uuid hub_id_of(const FlightTarget& target);

// Runs `fetch` on the pool and sends its value or error as one `Message` for `target`.
template <class Message, class Fetch>
void spawn_flight_job(Effects& fx, std::string_view name, std::shared_ptr<const HubClient> client, UiSender sender,
                      FlightTarget target, Fetch fetch) {
    fx.spawn(name, [client = std::move(client), sender = std::move(sender), target = std::move(target),
                    fetch = std::move(fetch)]() mutable {
        Message message{target, {}};
        try {
            message.result.value = fetch(*client, target);
        } catch (...) {
            message.result.error = std::current_exception();
        }
        client.reset();
        sender.send(UiMessage{std::move(message)});
    });
}

// The request number of a tab job whose answer fills no slot (a refresh, a saved note).
inline constexpr RequestNo kNoSlotRequest = 0;

// Runs `fetch` on the pool and sends its value or error as the `tab`'s answer for `target`
// to its slot's `request`.
template <class Fetch>
void spawn_tab_job(Effects& fx, std::string_view name, DetailTab tab, std::shared_ptr<const HubClient> client,
                   UiSender sender, FlightTarget target, RequestNo request, Fetch fetch) {
    fx.spawn(name, [tab, client = std::move(client), sender = std::move(sender), target = std::move(target), request,
                    fetch = std::move(fetch)]() mutable {
        Outcome<decltype(fetch(*client, target))> outcome;
        try {
            outcome.value = fetch(*client, target);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        client.reset();
        sender.send(UiMessage{TabLoaded{tab, std::move(target), TabOutcome(std::move(outcome)), request}});
    });
}

}  // namespace kelvra
