#pragma once
// The analytics screen's state, the messages its loaders send and how a message lands.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "models/ops/analytics.hpp"

namespace kelvra {

enum class AnalyticsTab { Fuel, Delays, Routes };

struct AnalyticsLoading {};
struct AnalyticsFailed {
    std::string text;  // the failure's outermost message
};
template <class Answer>
using AnalyticsSlot = std::variant<AnalyticsLoading, Answer, AnalyticsFailed>;

// A saved profile as the tenant chooser needs it.
struct ProfileChoice {
    std::string name, api_key, base_url;
};

struct AnalyticsState {
    std::string from, to;  // the window, as sent
    std::vector<ProfileChoice> profiles;  // name order
    std::optional<std::string> active_profile;
    std::optional<std::string> notice;
    AnalyticsSlot<FuelAnalyticsResponse> fuel;
    AnalyticsSlot<DelayAnalyticsResponse> delays;
    AnalyticsSlot<RouteAnalyticsResponse> routes;
    std::uint64_t scroll = 0;
    std::uint64_t page_rows = 20;  // chart rows at the last chart draw
    std::uint64_t spinner_tick = 0;
    std::uint64_t generation = 0;
    bool chooser_open = false;
    AnalyticsTab tab = AnalyticsTab::Fuel;

    bool any_loading() const;
    // The chart rows of the active tab: none unless its slot is loaded.
    std::optional<std::size_t> active_rows() const;
};

// One loader's result, tagged with the load cycle it belongs to.
struct AnalyticsMessage {
    AnalyticsTab load = AnalyticsTab::Fuel;
    std::uint64_t generation = 0;
    std::variant<FuelAnalyticsResponse, DelayAnalyticsResponse, RouteAnalyticsResponse, std::exception_ptr> result;
};

// The screen's queue: unbounded, many senders, one reader that never waits. Sends after the
// reader has closed it are dropped.
class AnalyticsChannel {
public:
    void send(AnalyticsMessage message);
    std::optional<AnalyticsMessage> try_receive();
    void close();

private:
    std::mutex mutex_;
    std::deque<AnalyticsMessage> queue_;
    bool closed_ = false;
};

// Next load cycle: generation + 1, every slot loading, scroll 0.
void reset_analytics_results(AnalyticsState& state);

// Puts a message of the current generation into its slot; returns false (message dropped)
// for one of an earlier cycle.
bool apply_analytics_message(AnalyticsState& state, AnalyticsMessage message);

}  // namespace kelvra
