#pragma once
// Completion of prompts' flight arguments: the tenant's flights around today, loaded from the
// hub at most once a minute, matched by what the user has typed and ordered by departure.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "mcp/key_scopes.hpp"
#include "models/flight/flight_list.hpp"
#include "values/utc_time.hpp"

namespace kelvra::mcp {

// One flight that may be offered. The texts it is matched by are lower-cased; `value` (the
// halvo number, else the hub's flight id) is what is offered and never matched.
struct CompletionFlight {
    std::string value;
    std::string flight_number, halvo_text, dep, dest;  // empty when the hub gave none
    // Declared last: a member named `std` hides the namespace for later declarations.
    std::optional<UtcTime> std;
};

struct CompletionFlightList {
    std::vector<CompletionFlight> entries;  // in the hub's order, page by page
    bool cut = false;                       // the page limit was reached: more may exist
};

inline constexpr std::uint32_t kCompletionPageSize = 200;
inline constexpr std::uint32_t kCompletionPageLimit = 5;
inline constexpr std::size_t kCompletionMaxTyped = 40;  // characters
inline constexpr std::size_t kCompletionMaxValues = 20;
inline constexpr std::int64_t kCompletionCacheSeconds = 60;

CompletionFlight completion_flight(const CanonicalFlightListItem& item);

// Yesterday 00:00Z to the day after tomorrow 00:00Z (UTC days of `now`), 200 a page, at most
// five pages. Any failed page throws its error; earlier pages are dropped.
CompletionFlightList load_completion_flights(const HubClient& client, const UtcTime& now);

// With `verbose`, logs "kelvra mcp: completion: listing flights failed: {chain}"; returns the
// empty list that stands in for the failed load.
CompletionFlightList completion_load_failed(bool verbose, const std::exception_ptr& error, const LogSink& log);

// True when `a` comes before `b`: departures at or after `reference` soonest first, then
// earlier ones most recent first, then flights without a departure time. Equal keys: false.
bool completion_candidate_order(const UtcTime& reference, const CompletionFlight& a, const CompletionFlight& b);

struct CompletionMatches {
    std::vector<std::string> values;  // the first 20 in completion order
    std::size_t total = 0;            // every match
};

// The typed text trimmed and lower-cased (Unicode); longer than 40 characters matches nothing.
// An entry matches when its flight number, halvo number, departure or destination begins
// with it; the matches are sorted stably by completion_candidate_order at `now`.
CompletionMatches match_completion_flights(const std::vector<CompletionFlight>& entries, std::string_view typed,
                                           const UtcTime& now);

// {"completion": {"hasMore", "total", "values"}}; a cut list answers "hasMore" true and no
// "total".
nlohmann::json completion_result(const std::vector<std::string>& values, std::size_t total, bool cut);
// No values, total 0, hasMore false.
nlohmann::json empty_completion();

// The run's flight list for completion, behind a lock and valid for 60 s from the end of the
// load that filled it. A failed load stores the empty list, valid just as long.
class FlightCompletionCache {
public:
    using Clock = std::function<UtcTime()>;
    using Loader = std::function<CompletionFlightList(const UtcTime& now)>;

    // The answer for the typed text: the cached list when it is younger than 60 s, else a
    // fresh `load` (its failure logged with `verbose` and answered empty).
    nlohmann::json complete(std::string_view typed, const Loader& load, const Clock& clock, bool verbose,
                            const LogSink& log);

private:
    struct Entry {
        UtcTime stored_at;
        CompletionFlightList list;
    };
    std::mutex mutex_;
    std::optional<Entry> entry_;
};

}  // namespace kelvra::mcp
