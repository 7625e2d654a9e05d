#include "client/endpoints/flight_endpoints.hpp"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

#include "client/form_encoding.hpp"
#include "client/pages_ahead.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {
namespace {

std::string flight_path(std::string_view id_text) { return "/v1/flights/" + encode_path_segment(id_text); }

SuccessBody fetch_flight_list_body(const HubClient& client, const FlightListQuery& query,
                                   ReadAhead* read_ahead = nullptr) {
    HubRequest request;
    request.path = "/v1/flights";
    request.query = flight_list_pairs(query);
    request.read_ahead = read_ahead;
    return read_success_answer(client.send(request));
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
    std::size_t first_bytes = 0;  // the later pages are likely as large
    FlightListResponse first = [&] {
        const SuccessBody body = fetch_flight_list_body(client, query);
        first_bytes = body.text.size();
        return decode_success_body<FlightListResponse>(body);
    }();
    const bool quick = std::chrono::steady_clock::now() - asked < quick_first_page;
    announced = static_cast<std::uint32_t>(std::clamp<std::int64_t>(first.pagination.total_pages, 1, kBoardPageLimit));
    if (!take(first)) return walk;
    if (announced >= 2) {
        // A quick hub answers the rest sooner on the connection the first page opened than
        // new connections (and their threads, and their handshakes) could start. A slower one
        // is asked for every announced page at once, one connection each (as many as the room
        // for pages ahead holds pages as large as the first): with fewer, the window would take
        // several request times where one suffices. The page limit bounds how many.
        auto fetch = [&client, &query](std::uint32_t number, ReadAhead* ahead) {
            FlightListQuery asked = query;
            asked.page = number;
            return fetch_flight_list_body(client, asked, ahead);
        };
        PagesAhead pages(fetch, 2, announced, quick ? 1 : announced - 1, client.limits().read_ahead_bytes,
                         first_bytes);
        auto decode = [&](const SuccessBody& body) {
            try {
                return decode_success_body<FlightListResponse>(body);
            } catch (...) {
                pages.stop_after(page);
                throw;
            }
        };
        while (page < announced) {
            ++page;
            FlightListResponse answer = decode(pages.take(page));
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
    return decode_success_body(read_success_answer(client.send(request)), read_status_change_list);
}

}  // namespace kelvra
