/*
 * Builds the queries for live NOTAMs, SIGMETs and a flight's NOTAM briefing, and decodes each
 * answer. The FIR and airport queries differ only in their leading pairs: both then append the
 * shared freshness options and end in get_notams on the same path.
 */
#include "client/endpoints/notam_endpoints.hpp"

#include "client/request_recipe.hpp"
#include "text-fmt/join_texts.hpp"

namespace kelvra {
namespace {

// Tests whether a value is present, not what it is: a max_age of 0 is sent as "0", while an absent
// one leaves the pair out.
void add_freshness(QueryPairs& pairs, std::optional<std::uint32_t> max_age,
                   const std::optional<std::string>& valid_time) {
    if (max_age) pairs.emplace_back("max_age", std::to_string(*max_age));
    if (valid_time) pairs.emplace_back("valid_time", *valid_time);
}

}  // namespace

Notams get_notams(const HubClient& client, std::string_view path, const QueryPairs& pairs) {
    return get_json<Notams>(client, path, pairs);
}

Notams notams_for_firs(const HubClient& client, const std::vector<std::string>& firs, std::int32_t from_fl,
                       std::int32_t to_fl, std::optional<std::uint32_t> max_age,
                       const std::optional<std::string>& valid_time) {
    // All codes go into one pair, so {"EDGG", "LFFF"} becomes firs = "EDGG,LFFF" and not two
    // pairs.
    QueryPairs pairs{{"firs", join_texts(firs, ",")},
                     {"from_fl", std::to_string(from_fl)},
                     {"to_fl", std::to_string(to_fl)}};
    add_freshness(pairs, max_age, valid_time);
    return get_notams(client, "/v1/notams", pairs);
}

Notams notams_for_airports(const HubClient& client, const std::vector<std::string>& airports,
                           std::optional<std::uint32_t> max_age, const std::optional<std::string>& valid_time) {
    QueryPairs pairs{{"airports", join_texts(airports, ",")}};
    add_freshness(pairs, max_age, valid_time);
    return get_notams(client, "/v1/notams", pairs);
}

std::vector<Sigmet> list_sigmets(const HubClient& client, const std::vector<std::string>& firs) {
    HubRequest request;
    request.path = "/v1/sigmets";
    request.query = {{"firs", join_texts(firs, ",")}};
    return send_request<SigmetList>(client, request).sigmets;
}

FlightNotams get_flight_notams_by_phase(const HubClient& client, const Uuid& flight_id, bool relevant,
                                        bool briefed) {
    HubRequest request;
    request.path = "/v1/flights/" + flight_id.to_string() + "/notams/by-phase";
    // The two flags are independent, so all four combinations can be asked for: relevant false
    // with briefed true gives include=all and revision=briefed.
    request.query = {{"include", relevant ? "relevant" : "all"}, {"revision", briefed ? "briefed" : "current"}};
    return send_request<FlightNotams>(client, request);
}

}  // namespace kelvra
