#pragma once
// The one recipe every hub call follows after sending: a 2xx body decoded into the
// requested record, any other answer turned into its error (hub too old, redirect
// refusal, ApiError). Generic over the answer record via its json-io table.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "client/hub_client.hpp"
#include "client/http_transport.hpp"
#include "json-io/record.hpp"

namespace kelvra {

namespace recipe_detail {
// The whole body of a 2xx answer; a failed read fails under "parsing API response".
std::string read_success_body(HttpAnswer& answer);
// Called inside a catch block: the current error becomes the decoding error under
// "parsing API response".
[[noreturn]] void rethrow_as_decode_error(const std::string& url);
}  // namespace recipe_detail

// For an answer outside 200-299: reads the body and throws UnknownEndpoint, the redirect
// refusal or ApiError, in that order. A body that came but cannot be read is no empty one: its
// ApiError says so, with the status it has. A body fetched ahead that finds no room throws
// AnswerHeldBack instead, like a 2xx one.
[[noreturn]] void throw_failed_answer(HttpAnswer& answer);

// As throw_failed_answer, with a 3xx as a plain ApiError.
[[noreturn]] void throw_answer_error(HttpAnswer& answer);

// A 404 with a body, readable or not: the hub has no such object, and the answer is consumed.
// A 404 with an empty body is a hub too old for the endpoint and is thrown; other answers are
// left alone.
bool answer_is_absent(HttpAnswer& answer);

inline bool is_success(std::uint16_t status) { return status >= 200 && status <= 299; }

// The body of a 2xx answer and where it came from, read apart from its decoding (so the
// connection is free for the next call while this one is decoded).
struct SuccessBody {
    std::string text;
    std::string display_url;
};

// The whole body of a 2xx answer, or the recipe's error for any other. A body fetched ahead
// stays drawn on its read-ahead room: its holder releases it.
SuccessBody read_success_answer(std::unique_ptr<HttpAnswer> answer);

// What `read` makes of a 2xx body, or the recipe's decoding error.
template <class Read>
auto decode_success_body(const SuccessBody& body, Read&& read) -> decltype(read(std::string_view(body.text))) {
    try {
        return read(std::string_view(body.text));
    } catch (...) {
        recipe_detail::rethrow_as_decode_error(body.display_url);
    }
}

// The record of type T from a 2xx body, or the recipe's decoding error.
template <class T>
T decode_success_body(const SuccessBody& body) {
    return decode_success_body(body, [](std::string_view text) { return jio::read_record<T>(text); });
}

// The record of type T from one answer, or the recipe's error. For T = nlohmann::json
// (an answer that only has to be JSON) include "json-io/json_value.hpp" first.
template <class T>
T decode_response(std::unique_ptr<HttpAnswer> answer) {
    return decode_success_body<T>(read_success_answer(std::move(answer)));
}

// Sends the call and decodes its answer.
template <class T>
T send_request(const HubClient& client, const HubRequest& request) {
    return decode_response<T>(client.send(request));
}

// An authorised GET of the path (used whole: "/v1..." and anything else it needs), with
// the query pairs in their order.
template <class T>
T get_json(const HubClient& client, std::string_view path, QueryPairs query = {}) {
    HubRequest request;
    request.path = std::string(path);
    request.query = std::move(query);
    return send_request<T>(client, request);
}

// The record written as the call's compact JSON body (absent optional members left out
// as the record's table says).
template <class Body>
void set_json_body(HubRequest& request, const Body& body) {
    request.json_body = jio::write_record(body, jio::Layout::compact, jio::Mode::omit_absent);
}

}  // namespace kelvra
