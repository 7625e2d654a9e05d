/*
 * Keeps one set of exception rows in memory and answers requests from it, so an acknowledgement
 * shows in later answers. The constructor fills rows_ from a fixture, and answer() picks the
 * handler by the kind of DeskAnswer. list() and flights() read the rows and pass their result to
 * page_list(), while acknowledge() and acknowledge_flight() change them. with_open_counts()
 * carries the same state into a flights document. The handlers and with_open_counts() hold mutex_
 * whenever they touch rows_.
 */
#include "hub/exception_desk.hpp"

#include <algorithm>
#include <map>

namespace kelvra::test_hub {

namespace {

using ordered_json = nlohmann::ordered_json;
using Query = std::vector<std::pair<std::string, std::string>>;

// Gives the first value under the key, or null when there is none. The pointer leads into the
// query, so it is good only while that lives.
const std::string* query_value(const Query& query, std::string_view key) {
    for (const auto& [name, value] : query)
        if (name == key) return &value;
    return nullptr;
}

// Only the exact text "true" narrows the answer; "1", "TRUE" or no parameter at all keeps the
// acknowledged rows in.
bool open_only(const Query& query) {
    const std::string* value = query_value(query, "unacknowledged");
    return value != nullptr && *value == "true";
}

// A row is open when the time is missing or null, so fixtures may write it either way.
bool is_open(const ordered_json& row) { return !row.contains("acknowledged_at") || row.at("acknowledged_at").is_null(); }

PagedAnswer error(int status, const std::string& message) { return {status, ordered_json{{"error", message}}.dump()}; }

// The acknowledger the request names: `acknowledged_by` of its body, null when absent.
ordered_json acknowledger(const std::string& body) {
    // With exceptions switched off, a body that is not JSON parses to a discarded value. That is
    // no object, so the name becomes null and the acknowledgement still goes through.
    const ordered_json request = ordered_json::parse(body, nullptr, false);
    if (!request.is_object()) return nullptr;
    auto it = request.find("acknowledged_by");
    return it != request.end() && it->is_string() ? *it : ordered_json(nullptr);
}

}  // namespace

// Empty text leaves an empty array. Any other text must be JSON with an "exceptions" member, or
// the constructor throws.
ExceptionDesk::ExceptionDesk(const std::string& rows) {
    rows_ = ordered_json::array();
    if (!rows.empty()) rows_ = ordered_json::parse(rows).at("exceptions");
}

// For a path ending in "7", "acknowledge" the id is "7"; with fewer than two segments it is empty.
// The list kinds ignore it.
PagedAnswer ExceptionDesk::answer(const DeskAnswer& desk, const std::vector<std::string>& segments, const Query& query,
                                  const std::string& body) {
    // The id is the segment before "acknowledge".
    const std::string id = segments.size() >= 2 ? segments[segments.size() - 2] : std::string{};
    switch (desk.kind) {
        case DeskAnswer::Kind::List: return list(query);
        case DeskAnswer::Kind::Flights: return flights(query);
        case DeskAnswer::Kind::Acknowledge: return acknowledge(id, desk.at, body);
        case DeskAnswer::Kind::AcknowledgeFlight: return acknowledge_flight(id, desk.at, body);
    }
    return error(500, "unknown desk answer");
}

PagedAnswer ExceptionDesk::list(const Query& query) const {
    ordered_json document;
    {
        // The lock covers only the copying of rows; paging then works on the copy.
        std::lock_guard lock(mutex_);
        ordered_json rows = ordered_json::array();
        for (const auto& row : rows_)
            if (!open_only(query) || is_open(row)) rows.push_back(row);
        document["exceptions"] = std::move(rows);
    }
    ListPaging paging;
    paging.member = "exceptions";
    paging.filters = {"canonical_id"};
    return page_list(document.dump(), paging, query);
}

PagedAnswer ExceptionDesk::flights(const Query& query) const {
    // One summary per flight, in order of departure, as the board lists them.
    std::map<std::pair<std::string, std::string>, ordered_json> by_flight;
    {
        std::lock_guard lock(mutex_);
        for (const auto& row : rows_) {
            if (open_only(query) && !is_open(row)) continue;
            const std::string std_text = row.value("std", std::string{});
            const std::string canonical_id = row.value("canonical_id", std::string{});
            // The key starts with the departure text, so the map iterates in that order, and
            // canonical_id separates flights that share a departure. A new key yields a null
            // value, which is how the flight's first row is recognised below.
            ordered_json& flight = by_flight[{std_text, canonical_id}];
            if (flight.is_null()) {
                flight = ordered_json{{"canonical_id", row.at("canonical_id")},
                                      {"flight_number", row.value("flight_number", ordered_json())},
                                      {"dep", row.value("dep", ordered_json())},
                                      {"dest", row.value("dest", ordered_json())},
                                      {"std", row.value("std", ordered_json())},
                                      {"halvo_id", row.value("halvo_id", ordered_json())},
                                      {"critical", 0},
                                      {"warn", 0},
                                      {"total", 0},
                                      {"types", ordered_json::object()},
                                      {"latest_detected_at", nullptr}};
            }
            const std::string severity = row.value("severity", std::string{});
            // Other severities count in the total alone: one critical, one warn and one other row
            // give 1, 1 and 3.
            if (severity == "critical" || severity == "warn")
                flight[severity] = flight[severity].get<long long>() + 1;
            flight["total"] = flight["total"].get<long long>() + 1;
            const std::string type = row.value("exception_type", std::string{});
            flight["types"][type] = flight["types"].value(type, 0LL) + 1;
            const std::string detected = row.value("detected_at", std::string{});
            // The times are compared as text, which matches time order only while they share one
            // fixed-width format and zone.
            if (flight["latest_detected_at"].is_null() || flight["latest_detected_at"].get<std::string>() < detected)
                flight["latest_detected_at"] = detected;
        }
    }
    ordered_json flights = ordered_json::array();
    for (auto& [key, flight] : by_flight) {
        // Types in name order, as the hub writes its maps.
        std::map<std::string, ordered_json> types;
        // ordered_json keeps insertion order, so the counts pass through a std::map to be sorted
        // and are then inserted again.
        for (const auto& [name, count] : flight["types"].items()) types[name] = count;
        flight["types"] = ordered_json::object();
        for (auto& [name, count] : types) flight["types"][name] = count;
        flights.push_back(std::move(flight));
    }
    // The board's std_from/std_to count from the real clock while the sample day is fixed, so
    // the stand-in answers every flight whatever the bounds; a page size it cannot read is
    // passed over instead of refused.
    Query paging_query;
    // Only per_page is handed on: "50" passes, while "", "0" and "abc" are dropped.
    for (const auto& [name, value] : query) {
        if (name == "per_page" && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos &&
            value != "0")
            paging_query.emplace_back(name, value);
    }
    ListPaging paging;
    paging.member = "flights";
    return page_list(ordered_json{{"flights", std::move(flights)}}.dump(), paging, paging_query);
}

PagedAnswer ExceptionDesk::acknowledge(const std::string& id, const std::string& at, const std::string& body) {
    // Held from the open check to the write, so of two simultaneous requests only one can find the
    // row open.
    std::lock_guard lock(mutex_);
    for (auto& row : rows_) {
        if (row.value("id", std::string{}) != id) continue;
        // A second acknowledgement keeps the first one's time and name.
        if (is_open(row)) {
            // The time comes from the DeskAnswer and not from a clock, so the answer is
            // repeatable.
            row["acknowledged_at"] = at;
            row["acknowledged_by"] = acknowledger(body);
        }
        return {200, row.dump(2) + "\n"};
    }
    return error(404, "exception not found");
}

// Closes the flight's open rows and counts just those; rows acknowledged earlier keep their time
// and name.
PagedAnswer ExceptionDesk::acknowledge_flight(const std::string& canonical_id, const std::string& at,
                                              const std::string& body) {
    std::lock_guard lock(mutex_);
    long long acknowledged = 0;
    for (auto& row : rows_) {
        if (row.value("canonical_id", std::string{}) != canonical_id || !is_open(row)) continue;
        row["acknowledged_at"] = at;
        row["acknowledged_by"] = acknowledger(body);
        ++acknowledged;
    }
    // An unknown flight and one with nothing left open get this same short answer, with status
    // 200.
    if (acknowledged == 0) return {200, ordered_json{{"acknowledged", 0}}.dump(2) + "\n"};
    return {200, ordered_json{{"canonical_id", canonical_id}, {"acknowledged", acknowledged}, {"acknowledged_at", at}}
                         .dump(2) +
                     "\n"};
}

// Counts the open rows afresh for each flight, so the figures follow the acknowledgements made so
// far. The flight's "id" is matched with the row's "canonical_id".
std::string ExceptionDesk::with_open_counts(const std::string& flights) const {
    ordered_json document = ordered_json::parse(flights);
    std::lock_guard lock(mutex_);
    for (auto& flight : document.at("flights")) {
        long long critical = 0, warn = 0;
        for (const auto& row : rows_) {
            if (!is_open(row) || row.value("canonical_id", std::string{}) != flight.value("id", std::string{})) continue;
            const std::string severity = row.value("severity", std::string{});
            // The comparison adds 1 when true and 0 when false.
            critical += severity == "critical";
            warn += severity == "warn";
        }
        // Only a count the flight already carries is replaced; none is added.
        if (flight.contains("exceptions_critical")) flight["exceptions_critical"] = critical;
        if (flight.contains("exceptions_warn")) flight["exceptions_warn"] = warn;
    }
    return document.dump(2) + "\n";
}

}  // namespace kelvra::test_hub
