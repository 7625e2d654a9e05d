/*
 * Carries load results from the threads that produce them into the screen's state. Senders push
 * tagged messages through the mutex-guarded queue; the reader takes them one at a time and passes
 * each to apply_analytics_message, which fills the matching slot or drops a message of an earlier
 * cycle. The lock covers the queue alone, so the state has to stay with one thread.
 */
#include "tui/analytics/analytics_state.hpp"

#include "core/error_chain.hpp"

namespace kelvra {

bool AnalyticsState::any_loading() const {
    return std::holds_alternative<AnalyticsLoading>(fuel) || std::holds_alternative<AnalyticsLoading>(delays) ||
           std::holds_alternative<AnalyticsLoading>(routes);
}

// A report that loaded with no rows gives 0, while a loading or failed slot gives nullopt.
std::optional<std::size_t> AnalyticsState::active_rows() const {
    switch (tab) {
    case AnalyticsTab::Fuel:
        if (const auto* a = std::get_if<FuelAnalyticsResponse>(&fuel)) return a->route_stats.size();
        break;
    case AnalyticsTab::Delays:
        if (const auto* a = std::get_if<DelayAnalyticsResponse>(&delays)) return a->delay_codes.size();
        break;
    case AnalyticsTab::Routes:
        if (const auto* a = std::get_if<RouteAnalyticsResponse>(&routes)) return a->routes.size();
        break;
    }
    return std::nullopt;
}

void AnalyticsChannel::send(AnalyticsMessage message) {
    std::lock_guard lock(mutex_);
    if (!closed_) queue_.push_back(std::move(message));
}

std::optional<AnalyticsMessage> AnalyticsChannel::try_receive() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    AnalyticsMessage message = std::move(queue_.front());
    queue_.pop_front();
    return message;
}

void AnalyticsChannel::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    // Cleared under the same lock that sets closed_, so no send can queue a message between the
    // two.
    queue_.clear();
}

void reset_analytics_results(AnalyticsState& state) {
    // Loads still running keep their old tag: after 3 becomes 4, a late answer tagged 3 is
    // dropped.
    ++state.generation;
    state.fuel = AnalyticsLoading{};
    state.delays = AnalyticsLoading{};
    state.routes = AnalyticsLoading{};
    state.scroll = 0;
}

namespace {

template <class Answer>
void analytics_fill_slot(AnalyticsSlot<Answer>& slot, AnalyticsMessage& message) {
    if (auto* error = std::get_if<std::exception_ptr>(&message.result)) {
        slot = AnalyticsFailed{error_outer_message(*error)};
    } else if (auto* answer = std::get_if<Answer>(&message.result)) {
        slot = std::move(*answer);
    } else {
        // Reached when, say, a Fuel message holds a delay report; failing the slot ends its
        // loading state.
        slot = AnalyticsFailed{"the load answered with another report"};
    }
}

}  // namespace

bool apply_analytics_message(AnalyticsState& state, AnalyticsMessage message) {
    if (message.generation != state.generation) return false;
    switch (message.load) {
    case AnalyticsTab::Fuel: analytics_fill_slot(state.fuel, message); break;
    case AnalyticsTab::Delays: analytics_fill_slot(state.delays, message); break;
    case AnalyticsTab::Routes: analytics_fill_slot(state.routes, message); break;
    }
    return true;
}

}  // namespace kelvra
