/*
 * Turns calls about dispatch exceptions into hub requests under one base path and decodes the
 * answers into models. The exception lists go through list_exceptions; the per-flight summary
 * builds its own request because its time bounds are optional. The two acknowledging calls are
 * POSTs that share one body builder. No state is kept between calls.
 */
#include "client/endpoints/exception_endpoints.hpp"

#include <utility>

#include "client/request_recipe.hpp"
#include "json-io/writer.hpp"
#include "models/ops/admin.hpp"

namespace kelvra {
namespace {

constexpr const char* kExceptionsPath = "/v1/dispatch/exceptions";

// Query values are text, and std::to_string on a bool would give "1" or "0" instead of these
// words.
std::string bool_text(bool value) { return value ? "true" : "false"; }

// The key is written in both cases, so a missing name reaches the hub as an explicit null:
// {"acknowledged_by":null}, against {"acknowledged_by":"Ops"} for the name "Ops".
std::string acknowledged_by_body(const std::optional<std::string>& acknowledged_by) {
    std::string body;
    jio::Writer w(body, jio::Layout::compact, jio::Mode::omit_absent);
    w.begin_object();
    w.key("acknowledged_by");
    if (acknowledged_by) {
        w.string(*acknowledged_by);
    } else {
        w.null();
    }
    w.end_object();
    return body;
}

}  // namespace

ExceptionListResponse list_exceptions(const HubClient& client, std::string_view path, const QueryPairs& query) {
    return get_json<ExceptionListResponse>(client, path, query);
}

ExceptionListResponse list_exceptions_page(const HubClient& client, bool unacknowledged, std::int64_t page,
                                           std::int64_t per_page) {
    return list_exceptions(client, kExceptionsPath,
                           {{"unacknowledged", bool_text(unacknowledged)},
                            {"page", std::to_string(page)},
                            {"per_page", std::to_string(per_page)}});
}

std::vector<FlightExceptionRow> list_flight_exceptions(const HubClient& client, const Uuid& canonical_id,
                                                       bool unacknowledged) {
    // No page is sent and no second request follows, so a result of exactly 200 rows may be
    // incomplete, and the caller cannot tell from the rows alone.
    auto answer = list_exceptions(client, kExceptionsPath,
                                  {{"canonical_id", canonical_id.to_string()},
                                   {"unacknowledged", bool_text(unacknowledged)},
                                   {"per_page", "200"}});
    // A member of a local is not moved on return by itself; without std::move the whole vector
    // would be copied.
    return std::move(answer.exceptions);
}

FlightSummaryResponse list_exception_flights(const HubClient& client, bool unacknowledged,
                                             const std::optional<std::string>& std_from,
                                             const std::optional<std::string>& std_to, std::int64_t per_page) {
    HubRequest request;
    request.path = std::string(kExceptionsPath) + "/flights";
    request.query = {{"unacknowledged", bool_text(unacknowledged)}, {"per_page", std::to_string(per_page)}};
    // Each bound is tested on its own, so one may be sent without the other. A bound that is
    // present but empty is still sent.
    if (std_from) request.query.emplace_back("std_from", *std_from);
    if (std_to) request.query.emplace_back("std_to", *std_to);
    return send_request<FlightSummaryResponse>(client, request);
}

FlightExceptionRow acknowledge_exception(const HubClient& client, const Uuid& id,
                                         const std::optional<std::string>& acknowledged_by) {
    HubRequest request;
    request.method = "POST";
    request.path = std::string(kExceptionsPath) + "/" + id.to_string() + "/acknowledge";
    request.json_body = acknowledged_by_body(acknowledged_by);
    return send_request<FlightExceptionRow>(client, request);
}

// Only the /flights segment tells this path from that of a single exception. Both ids are Uuid, so
// the compiler does not notice when an exception's id is passed here.
std::uint64_t acknowledge_flight_exceptions(const HubClient& client, const Uuid& canonical_id,
                                            const std::optional<std::string>& acknowledged_by) {
    HubRequest request;
    request.method = "POST";
    request.path = std::string(kExceptionsPath) + "/flights/" + canonical_id.to_string() + "/acknowledge";
    request.json_body = acknowledged_by_body(acknowledged_by);
    return send_request<AckFlightAnswer>(client, request).acknowledged;
}

}  // namespace kelvra
