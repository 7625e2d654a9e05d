#include "client/endpoints/flight_endpoints.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <limits>
#include <thread>
#include <utility>

#include "client/form_encoding.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {
namespace {

std::string flight_path(std::string_view id_text) { return "/v1/flights/" + encode_path_segment(id_text); }

// Connections the window walk uses at once for the pages the first one announced.
constexpr std::uint32_t kWindowFetchConnections = 4;

// One announced page: its answer, or the error it met.
struct WindowPageFetch {
    std::optional<FlightListResponse> answer;
    std::exception_ptr error;
};

// Pages first..last fetched on up to kWindowFetchConnections threads. A page after one
// that failed is not asked for: the walk would never read it.
std::vector<WindowPageFetch> fetch_window_pages(const HubClient& client, const FlightListQuery& base, std::uint32_t first,
                                     std::uint32_t last) {
    std::vector<WindowPageFetch> pages(last - first + 1);
    std::atomic<std::uint32_t> next{first};
    std::atomic<std::uint32_t> first_failed{std::numeric_limits<std::uint32_t>::max()};
    auto work = [&] {
        for (;;) {
            const std::uint32_t page = next.fetch_add(1);
            if (page > last || page > first_failed.load()) return;
            WindowPageFetch& slot = pages[page - first];
            try {
                FlightListQuery query = base;
                query.page = page;
                slot.answer = list_flights(client, query);
            } catch (...) {
                slot.error = std::current_exception();
                std::uint32_t seen = first_failed.load();
                while (page < seen && !first_failed.compare_exchange_weak(seen, page)) {
                }
            }
        }
    };
    const std::uint32_t threads = std::min(kWindowFetchConnections, last - first + 1);
    std::vector<std::thread> workers;
    workers.reserve(threads);
    try {
        for (std::uint32_t i = 0; i < threads; ++i) workers.emplace_back(work);
    } catch (...) {
        // No thread to be had: the threads started (or this one) do the rest.
        if (workers.empty()) work();
    }
    for (auto& worker : workers) worker.join();
    return pages;
}

}  // namespace

QueryPairs flight_list_pairs(const FlightListQuery& query) {
    QueryPairs pairs{{"page", std::to_string(query.page)}, {"per_page", std::to_string(query.per_page)}};
    const std::pair<const char*, const std::optional<std::string>*> filters[] = {
        {"from", &query.from}, {"to", &query.to},       {"dep", &query.dep},
        {"dest", &query.dest}, {"phase", &query.phase}, {"flight_number", &query.flight_number}};
    for (const auto& [key, value] : filters)
        if (*value) pairs.emplace_back(key, **value);
    return pairs;
}

FlightListResponse list_flights(const HubClient& client, const FlightListQuery& query) {
    return get_json<FlightListResponse>(client, "/v1/flights", flight_list_pairs(query));
}

namespace {

// The walk itself: every way out of it leaves the cut flag to the caller.
void walk_window_pages(const HubClient& client, std::string_view from, std::string_view to, WindowFlights& result) {
    FlightListQuery query;
    query.per_page = kBoardPageSize;
    query.from = std::string(from);
    query.to = std::string(to);
    // The pages are read as if asked one after another: each page's own total_pages
    // decides whether the walk goes on, and the first error in page order ends it. Only
    // the asking is done at once, for the pages the first one announces.
    std::uint32_t page = 1;
    auto take = [&](FlightListResponse& answer) {
        result.total = answer.pagination.total;
        if (result.flights.empty()) result.flights.reserve(answer.flights.size());
        std::move(answer.flights.begin(), answer.flights.end(), std::back_inserter(result.flights));
        return static_cast<std::int64_t>(page) < answer.pagination.total_pages && page < kBoardPageLimit;
    };
    query.page = page;
    FlightListResponse first = list_flights(client, query);
    if (!take(first)) return;
    const auto announced = static_cast<std::uint32_t>(std::min<std::int64_t>(first.pagination.total_pages, kBoardPageLimit));
    if (announced >= 2) {
        result.flights.reserve(static_cast<std::size_t>(announced) * kBoardPageSize);
        std::vector<WindowPageFetch> pages = fetch_window_pages(client, query, 2, announced);
        for (WindowPageFetch& fetched : pages) {
            ++page;
            if (fetched.error) std::rethrow_exception(fetched.error);
            if (!take(*fetched.answer)) return;
        }
    }
    // A later page announced more than the first did: on one after another.
    for (++page;; ++page) {
        query.page = page;
        FlightListResponse answer = list_flights(client, query);
        if (!take(answer)) return;
    }
}

}  // namespace

WindowFlights list_all_flights(const HubClient& client, std::string_view from, std::string_view to) {
    WindowFlights result;
    walk_window_pages(client, from, to, result);
    result.truncated = static_cast<std::int64_t>(result.flights.size()) < result.total;
    return result;
}

CanonicalFlightDetail get_flight(const HubClient& client, std::string_view id) {
    return get_json<CanonicalFlightDetail>(client, flight_path(id));
}

std::vector<PlanStatusChange> list_status_changes(const HubClient& client, const Uuid& id, std::uint32_t per_page) {
    return get_json<std::vector<PlanStatusChange>>(client, flight_path(id.to_string()) + "/status-changes",
                                                   {{"per_page", std::to_string(per_page)}});
}

}  // namespace kelvra
