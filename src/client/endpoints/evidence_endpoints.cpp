/*
 * Reads the hub's evidence and events and asks it to verify its evidence chain or to check
 * anchors. Most calls only build a request and decode the answer. Listing events does more: when a
 * start was given, the decoded events are compared with it and the page is refused if one is
 * earlier. That comparison rests on events_start_time understanding the text; when it does not,
 * the page passes unchecked.
 */
#include "client/endpoints/evidence_endpoints.hpp"

#include <fmt/format.h>

#include "client/request_recipe.hpp"
#include "json-io/json_value.hpp"
#include "core/failure.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

// `from` is sent exactly as given; it is parsed only later, for the check of the answer.
HubRequest events_request(std::int64_t since, std::uint32_t limit, const std::optional<std::string>& type,
                          const std::optional<std::string>& from) {
    HubRequest request;
    request.path = "/v1/events";
    request.query = {{"since", std::to_string(since)}, {"limit", std::to_string(limit)}};
    if (type) request.query.emplace_back("type", *type);
    if (from) request.query.emplace_back("from", *from);
    return request;
}

// The page is refused when it holds an event from before the start the hub was asked for.
void check_events_start(const HubClient& client, const EventsPage& page, std::string_view from) {
    const auto start = events_start_time(from);
    if (!start) return;
    for (const auto& event : page.events) {
        // An event exactly at the start passes, and one earlier event refuses the whole page. An
        // empty page passes, since it does not show whether the hub applied `from`.
        if (event.occurred_at >= *start) continue;
        // The base URL as shown everywhere: it may carry a password.
        throw Failure(FailureKind::HubTooOld,
                      fmt::format("the hub at {} is older than 5.7.0: it ignored `from` ({}) and answered event "
                                  "{} of {}. Update the hub, or read the events by cursor.",
                                  client.display_url(""), format_utc_instant(*start), event.id,
                                  format_utc_instant(event.occurred_at)));
    }
}

}  // namespace

ChainReport verify_evidence_chain(const HubClient& client) {
    return get_json<ChainReport>(client, "/v1/evidence/verify");
}

AnchorCheck check_evidence_anchors(const HubClient& client, const std::string& anchors) {
    HubRequest request;
    request.method = "POST";
    request.path = "/v1/evidence/anchors/check";
    // The anchors travel as one JSON string, so the writer escapes any quotes and line breaks in
    // them.
    request.json_body = jio::write_json(nlohmann::json{{"anchors", anchors}}, jio::Layout::compact);
    return send_request<AnchorCheck>(client, request);
}

EvidencePage list_evidence(const HubClient& client, const EvidenceQuery& query) {
    HubRequest request;
    request.path = "/v1/evidence";
    auto& q = request.query;
    // `since` and `limit` are sent each time; the filters below only when set, so a missing filter
    // is absent from the query and not empty.
    q.emplace_back("since", std::to_string(query.since));
    q.emplace_back("limit", std::to_string(query.limit));
    if (query.canonical_id) q.emplace_back("canonical_id", query.canonical_id->to_string());
    if (query.halvo_id) q.emplace_back("halvo_id", std::to_string(*query.halvo_id));
    if (query.subject_id) q.emplace_back("subject_id", query.subject_id->to_string());
    if (query.type) q.emplace_back("type", *query.type);
    if (query.from) q.emplace_back("from", *query.from);
    if (query.to) q.emplace_back("to", *query.to);
    return send_request<EvidencePage>(client, request);
}

EventsPageRead list_events(const HubClient& client, std::int64_t since, std::uint32_t limit,
                           const std::optional<std::string>& type, const std::optional<std::string>& from) {
    EventsPageRead read = decode_success_body(read_success_answer(client.send(events_request(since, limit, type, from))),
                                              read_events_page_skipping);
    // Without `from` there is no start to compare with, so the page is returned as decoded.
    if (from) check_events_start(client, read.page, *from);
    return read;
}

// The text is first tried as it stands, so an offset in it wins: 12:00:00+02:00 gives 10:00 UTC.
// Only when that fails is "Z" added, and only if a "T" follows the ten characters of the date; a
// date alone therefore gives nullopt.
std::optional<UtcTime> events_start_time(std::string_view from) {
    const std::string_view text = utf8::trim(from);
    if (auto parsed = parse_rfc3339(text)) return parsed->utc;
    // Without an offset: "YYYY-MM-DDTHH:MM:SS[.fraction]" read as UTC.
    if (text.size() > 10 && text[10] == 'T') {
        if (auto parsed = parse_rfc3339(std::string(text) + "Z")) return parsed->utc;
    }
    return std::nullopt;
}

}  // namespace kelvra
