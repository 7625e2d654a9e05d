#include "client/endpoints/flight_endpoints.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <iterator>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include "client/form_encoding.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {
namespace {

std::string flight_path(std::string_view id_text) { return "/v1/flights/" + encode_path_segment(id_text); }

// One announced page: its body, or the error it met; `dropped` stops its reading.
struct WindowPageFetch {
    std::optional<SuccessBody> body;
    std::exception_ptr error;
    bool done = false;
    std::atomic<bool> dropped{false};
};

SuccessBody fetch_flight_list_body(const HubClient& client, const FlightListQuery& query,
                                   SharedBodyBudget* shared_budget = nullptr,
                                   const std::atomic<bool>* dropped = nullptr) {
    HubRequest request;
    request.path = "/v1/flights";
    request.query = flight_list_pairs(query);
    request.shared_budget = shared_budget;
    request.dropped = dropped;
    return read_success_answer(client.send(request));
}

// Pages first..last asked for on `connections` threads (one connection each) and handed over in
// page order, each as soon as it has come: the caller decodes and works on one page while
// the later ones are still on their way (the threads only fetch, so a connection asks for
// its next page without waiting for a decoding). The pages on their way and those waiting
// to be taken share one answer's ceiling, so a hub sending huge pages cannot make each of
// them grow to it. A page after one that failed, in the fetching or in the decoding, is not
// asked for, and one on its way is dropped: the walk would never read it. However the
// caller leaves, the pages still coming are dropped and every thread is waited for.
class WindowPageFetcher {
public:
    WindowPageFetcher(const HubClient& client, const FlightListQuery& base, std::uint32_t first, std::uint32_t last,
                      std::uint32_t connections)
        : client_(client),
          base_(base),
          first_(first),
          last_(last),
          pages_(last - first + 1),
          budget_(client.limits().answer_bytes),
          next_(first) {
        const std::uint32_t threads = std::min(connections, last - first + 1);
        workers_.reserve(threads);
        try {
            for (std::uint32_t i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
        } catch (...) {
            // No thread to be had: the threads started (or this one) do the rest.
            if (workers_.empty()) work();
        }
    }
    WindowPageFetcher(const WindowPageFetcher&) = delete;
    WindowPageFetcher& operator=(const WindowPageFetcher&) = delete;
    ~WindowPageFetcher() {
        drop_after(first_ - 1);
        for (auto& worker : workers_) worker.join();
    }

    // The page's answer once it has come; its error is thrown.
    FlightListResponse take(std::uint32_t page) {
        WindowPageFetch& slot = pages_[page - first_];
        {
            std::unique_lock lock(mutex_);
            arrived_.wait(lock, [&] { return slot.done; });
        }
        if (slot.error) std::rethrow_exception(slot.error);
        const SuccessBody body = std::move(*slot.body);
        slot.body.reset();
        struct GiveBack {
            SharedBodyBudget& budget;
            std::size_t bytes;
            ~GiveBack() { budget.give_back(bytes); }
        } give_back{budget_, body.text.size()};
        try {
            return decode_success_body<FlightListResponse>(body);
        } catch (...) {
            failed(page);
            throw;
        }
    }

private:
    void work() {
        for (;;) {
            const std::uint32_t page = next_.fetch_add(1);
            if (page > last_ || page > first_failed_.load()) return;
            WindowPageFetch& slot = pages_[page - first_];
            if (slot.dropped.load()) return;
            try {
                FlightListQuery query = base_;
                query.page = page;
                slot.body = fetch_flight_list_body(client_, query, &budget_, &slot.dropped);
            } catch (...) {
                slot.error = std::current_exception();
                failed(page);
            }
            {
                std::lock_guard lock(mutex_);
                slot.done = true;
            }
            arrived_.notify_all();
        }
    }

    void failed(std::uint32_t page) {
        std::uint32_t seen = first_failed_.load();
        while (page < seen && !first_failed_.compare_exchange_weak(seen, page)) {
        }
        drop_after(page);
    }

    void drop_after(std::uint32_t page) {
        for (std::uint32_t later = std::max(page + 1, first_); later <= last_; ++later)
            pages_[later - first_].dropped.store(true);
    }

    const HubClient& client_;
    const FlightListQuery& base_;
    const std::uint32_t first_, last_;
    std::vector<WindowPageFetch> pages_;
    SharedBodyBudget budget_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::atomic<std::uint32_t> next_;
    std::atomic<std::uint32_t> first_failed_{std::numeric_limits<std::uint32_t>::max()};
    std::vector<std::thread> workers_;
};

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
    return decode_success_body<FlightListResponse>(fetch_flight_list_body(client, query));
}

WindowWalk walk_window_flights(const HubClient& client, std::string_view from, std::string_view to,
                               const WindowPageSink& take_rows, std::chrono::milliseconds quick_first_page) {
    FlightListQuery query;
    query.per_page = kBoardPageSize;
    query.from = std::string(from);
    query.to = std::string(to);
    // The pages are read as if asked one after another: each page's own total_pages
    // decides whether the walk goes on, and the first error in page order ends it. Only
    // the asking is done at once, for the pages the first one announces.
    WindowWalk walk;
    std::uint32_t page = 1;
    std::uint32_t announced = 1;
    auto take = [&](FlightListResponse& answer) {
        walk.total = answer.pagination.total;
        walk.rows += answer.flights.size();
        take_rows(answer.flights, announced);
        return static_cast<std::int64_t>(page) < answer.pagination.total_pages && page < kBoardPageLimit;
    };
    query.page = page;
    const auto asked = std::chrono::steady_clock::now();
    FlightListResponse first = list_flights(client, query);
    const bool quick = std::chrono::steady_clock::now() - asked < quick_first_page;
    announced = static_cast<std::uint32_t>(std::clamp<std::int64_t>(first.pagination.total_pages, 1, kBoardPageLimit));
    if (!take(first)) return walk;
    if (announced >= 2) {
        // A quick hub answers the rest sooner on the connection the first page opened than
        // new connections (and their threads, and their handshakes) could start. A slower one
        // is asked for every announced page at once, one connection each: with fewer, the
        // window would take several request times where one suffices. The page limit bounds
        // how many.
        WindowPageFetcher fetcher(client, query, 2, announced, quick ? 1 : announced - 1);
        while (page < announced) {
            ++page;
            FlightListResponse answer = fetcher.take(page);
            if (!take(answer)) return walk;
        }
    }
    // A later page announced more than the first did: on one after another.
    for (++page;; ++page) {
        query.page = page;
        FlightListResponse answer = list_flights(client, query);
        if (!take(answer)) return walk;
    }
}

WindowFlights list_all_flights(const HubClient& client, std::string_view from, std::string_view to) {
    WindowFlights result;
    const WindowWalk walk = walk_window_flights(
        client, from, to, [&](std::vector<CanonicalFlightListItem>& rows, std::uint32_t announced) {
            if (result.flights.empty()) {
                result.flights = std::move(rows);
                if (announced >= 2) result.flights.reserve(static_cast<std::size_t>(announced) * kBoardPageSize);
                return;
            }
            std::move(rows.begin(), rows.end(), std::back_inserter(result.flights));
        });
    result.total = walk.total;
    result.truncated = static_cast<std::int64_t>(result.flights.size()) < result.total;
    return result;
}

CanonicalFlightDetail get_flight(const HubClient& client, std::string_view id) {
    return get_json<CanonicalFlightDetail>(client, flight_path(id));
}

StatusChangeList list_status_changes(const HubClient& client, const Uuid& id, std::uint32_t per_page) {
    HubRequest request;
    request.path = flight_path(id.to_string()) + "/status-changes";
    request.query = {{"per_page", std::to_string(per_page)}};
    const SuccessBody body = read_success_answer(client.send(request));
    try {
        return read_status_change_list(body.text);
    } catch (...) {
        recipe_detail::rethrow_as_decode_error(body.display_url);
    }
}

}  // namespace kelvra
