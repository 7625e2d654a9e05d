/*
 * Builds the event stream request, checks the status and hands the still unread answer to an
 * EventStream.
 */
#include "client/event_stream_request.hpp"

#include <string>

#include "client/request_recipe.hpp"

namespace kelvra {

EventStream open_event_stream(const HubClient& client, std::optional<std::int64_t> last_event_id,
                              const std::optional<std::string>& types) {
    HubRequest request;
    request.path = "/v1/events/stream";
    request.headers.emplace_back("Accept", "text/event-stream");
    // Tests presence, not value: a resume point of 0 is still sent.
    if (last_event_id) request.headers.emplace_back("Last-Event-ID", std::to_string(*last_event_id));
    if (types) request.query.emplace_back("type", *types);
    request.limit = client.limits().event_stream;
    request.answer_body = AnswerBody::stream;
    auto answer = client.send(request);
    // Has to come before the move below, while the answer is still held here.
    if (!is_success(answer->status())) throw_failed_answer(*answer);
    return EventStream(std::move(answer), client.limits().event_bytes);
}

}  // namespace kelvra
