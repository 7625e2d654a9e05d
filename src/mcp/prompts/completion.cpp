/*
 * Answers completion requests for flight arguments from a short-lived list of the tenant's
 * flights. FlightCompletionCache::complete drives it: under its lock it loads the list when there
 * is none or it is too old, then filters and sorts it for the typed text and builds the JSON
 * answer. Both the loader and the clock are passed in. Matching works on texts lower-cased when
 * the list is loaded, so the typed text has to go through the same mapping.
 */
#include "mcp/prompts/completion.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "client/endpoints/flight_endpoints.hpp"
#include "core/error_chain.hpp"
#include "core/terminal_safe.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "text-fmt/case_mapping.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

constexpr std::int64_t kDaySeconds = UtcTime::kSecondsPerDay;

std::int64_t utc_day_of(const UtcTime& t) { return t.day_number(); }

// The sort key of a candidate: class, then the exact distance to the reference time.
struct CandidateKey {
    int rank = 2;
    std::int64_t seconds = 0;
    std::int64_t nanos = 0;
    friend auto operator<=>(const CandidateKey&, const CandidateKey&) = default;
};

// Smaller keys come first: rank 0 is upcoming, 1 is past and 2, the default, has no departure. At
// reference 10:00, a departure at 12:00 gives {0, 7200, 0} and one at 09:00 gives {1, 3600, 0}, so
// the later flight wins although it is further away.
CandidateKey candidate_key(const UtcTime& reference, const std::optional<UtcTime>& departure) {
    if (!departure) return {};
    const bool upcoming = *departure >= reference;
    // Taking the earlier from the later keeps the distance non-negative on both sides, so the
    // nearest comes first within either rank.
    const UtcTime& later = upcoming ? *departure : reference;
    const UtcTime& earlier = upcoming ? reference : *departure;
    std::int64_t seconds = later.unix_seconds() - earlier.unix_seconds();
    std::int64_t nanos = static_cast<std::int64_t>(later.nanos()) - static_cast<std::int64_t>(earlier.nanos());
    // Borrows a second, so the nanoseconds stay in 0 to 999999999 and the fields compare in order:
    // 10 s 100 ns less 8 s 300 ns is first 2 s and -200 ns, then 1 s and 999999800 ns.
    if (nanos < 0) {
        nanos += 1000000000;
        seconds -= 1;
    }
    return {upcoming ? 0 : 1, seconds, nanos};
}

bool begins_with(const std::string& text, std::string_view prefix) {
    return !text.empty() && text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool completion_matches(const CompletionFlight& flight, std::string_view prefix) {
    // Nothing typed offers every flight. This has to come first, because begins_with rejects an
    // empty field even for an empty prefix.
    if (prefix.empty()) return true;
    return begins_with(flight.flight_number, prefix) || begins_with(flight.halvo_text, prefix) ||
           begins_with(flight.dep, prefix) || begins_with(flight.dest, prefix);
}

std::string lower_or_empty(const std::optional<std::string>& text) { return text ? lowercase_simple(*text) : ""; }

}  // namespace

CompletionFlight completion_flight(const CanonicalFlightListItem& item) {
    CompletionFlight flight;
    flight.halvo_text = item.halvo_id ? std::to_string(*item.halvo_id) : "";
    flight.value = item.halvo_id ? flight.halvo_text : item.id.to_string();
    flight.flight_number = lower_or_empty(item.flight_number);
    flight.dep = lower_or_empty(item.dep);
    flight.dest = lower_or_empty(item.dest);
    flight.std = item.std;
    return flight;
}

CompletionFlightList load_completion_flights(const HubClient& client, const UtcTime& now) {
    const std::int64_t today = utc_day_of(now);
    FlightListQuery query;
    query.per_page = kCompletionPageSize;
    // The end is the midnight that closes tomorrow: at any time on 2026-11-14 the window runs from
    // 2026-11-13 00:00 to 2026-11-16 00:00, three whole days.
    query.from = format_utc_instant(UtcTime::from_unix((today - 1) * kDaySeconds));
    query.to = format_utc_instant(UtcTime::from_unix((today + 2) * kDaySeconds));
    CompletionFlightList list;
    for (std::uint32_t page = 1; page <= kCompletionPageLimit; ++page) {
        query.page = page;
        const FlightListResponse answer = list_flights(client, query);
        for (const auto& item : answer.flights) list.entries.push_back(completion_flight(item));
        // A page that is not full is the last one. With 450 flights the pages hold 200, 200 and
        // 50, so three requests are made; exactly 200 flights cost a second, empty page.
        if (answer.flights.size() < kCompletionPageSize) return list;
    }
    // Reached after five full pages, that is 1000 entries. Exactly 1000 flights are marked as cut
    // too, since no sixth page is asked for.
    list.cut = true;
    return list;
}

CompletionFlightList completion_load_failed(bool verbose, const std::exception_ptr& error, const LogSink& log) {
    if (verbose) {
        try {
            log("kelvra mcp: " + terminal_safe("completion: listing flights failed: " + error_chain_message(error)) +
                "\n");
        } catch (...) {
            // A log line that cannot be written is not worth failing the completion for.
        }
    }
    return {};
}

bool completion_candidate_order(const UtcTime& reference, const CompletionFlight& a, const CompletionFlight& b) {
    return candidate_key(reference, a.std) < candidate_key(reference, b.std);
}

CompletionMatches match_completion_flights(const std::vector<CompletionFlight>& entries, std::string_view typed,
                                           const UtcTime& now) {
    const std::string prefix = lowercase_simple(utf8::trim(typed));
    if (utf8::length(prefix) > kCompletionMaxTyped) return {};
    // Pointers into `entries` spare copying whole flights while sorting; only the offered values
    // are copied out, so the result does not depend on the list.
    std::vector<const CompletionFlight*> matches;
    for (const auto& entry : entries)
        if (completion_matches(entry, prefix)) matches.push_back(&entry);
    std::stable_sort(matches.begin(), matches.end(), [&](const CompletionFlight* a, const CompletionFlight* b) {
        return completion_candidate_order(now, *a, *b);
    });
    CompletionMatches result;
    // Counted before the limit of 20 is applied, so that completion_result can tell that more
    // matched than are shown.
    result.total = matches.size();
    const std::size_t shown = std::min(matches.size(), kCompletionMaxValues);
    result.values.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) result.values.push_back(matches[i]->value);
    return result;
}

json completion_result(const std::vector<std::string>& values, std::size_t total, bool cut) {
    json completion = json::object();
    completion["values"] = values;
    // When the list is cut, the number of matches covers only the loaded flights, so it is not
    // given as a total. Otherwise 35 matches with 20 shown give "hasMore" true and "total" 35.
    if (cut) {
        completion["hasMore"] = true;
    } else {
        completion["hasMore"] = values.size() < total;
        completion["total"] = total;
    }
    return json{{"completion", std::move(completion)}};
}

json empty_completion() { return completion_result({}, 0, false); }

json FlightCompletionCache::complete(std::string_view typed, const Loader& load, const Clock& clock, bool verbose,
                                     const LogSink& log) {
    // Held during the load as well: a second request waits and then finds the fresh list instead
    // of asking the hub again.
    std::lock_guard<std::mutex> lock(mutex_);
    // A list stored at 12:00:00 still serves at 12:00:59 and is replaced at 12:01:00.
    if (!entry_ || clock() >= entry_->stored_at.plus_seconds(kCompletionCacheSeconds)) {
        CompletionFlightList list;
        try {
            list = load(clock());
        } catch (...) {
            // The empty list is stored like a real one, so a failing hub is not asked again at
            // each keystroke.
            list = completion_load_failed(verbose, std::current_exception(), log);
        }
        entry_ = Entry{clock(), std::move(list)};
    }
    // The order is worked out anew from the current time, so a flight that has departed since the
    // load moves behind the upcoming ones.
    const CompletionMatches matches = match_completion_flights(entry_->list.entries, typed, clock());
    return completion_result(matches.values, matches.total, entry_->list.cut);
}

}  // namespace kelvra::mcp
