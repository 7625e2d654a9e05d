#include "client/request_recipe.hpp"

#include <exception>
#include <optional>
#include <stdexcept>

#include "client/hub_errors.hpp"
#include "core/error_links.hpp"

namespace kelvra {
namespace recipe_detail {

void rethrow_as_decode_error(const std::string& url) {
    try {
        std::throw_with_nested(HttpError(HttpErrorKind::Other, "error decoding response body", url));
    } catch (...) {
        std::throw_with_nested(Context("parsing API response"));
    }
}

std::string read_success_body(HttpAnswer& answer) {
    try {
        return answer.read_all();
    } catch (const AnswerTooLarge&) {
        throw;  // says itself what went wrong
    } catch (const AnswerHeldBack&) {
        throw;  // for the caller that fetched ahead, to ask again
    } catch (...) {
        rethrow_as_decode_error(answer.display_url());
    }
}

}  // namespace recipe_detail

namespace {

// The body of an answer outside 200-299. One that came but cannot be read (cut short, a broken
// gzip stream, a length promised and not sent, over its ceiling) is no empty body: `unread`
// says why, and the status keeps the meaning it has with a body.
struct ErrorBody {
    std::string text;
    std::optional<std::string> unread;
};

ErrorBody read_error_body(HttpAnswer& answer) {
    ErrorBody body;
    try {
        body.text = lossy_utf8(answer.read_all());
    } catch (const AnswerHeldBack&) {
        throw;  // asked again once there is room, and read whole then: the error is the hub's own
    } catch (const std::exception& e) {
        body.unread = e.what();
    }
    return body;
}

std::optional<UnknownEndpoint> hub_too_old(const HttpAnswer& answer, const ErrorBody& body) {
    if (body.unread) return std::nullopt;
    return check_hub_too_old(answer.status(), answer.display_url(), body.text);
}

[[noreturn]] void throw_status_error(const HttpAnswer& answer, const ErrorBody& body) {
    if (auto too_old = hub_too_old(answer, body)) throw *too_old;
    if (body.unread) throw api_error_for_unread_body(answer.status(), *body.unread);
    throw api_error_from_response(answer.status(), body.text);
}

}  // namespace

SuccessBody read_success_answer(std::unique_ptr<HttpAnswer> answer) {
    if (!is_success(answer->status())) throw_failed_answer(*answer);
    SuccessBody body;
    body.text = recipe_detail::read_success_body(*answer);
    body.display_url = answer->display_url();
    answer->keep_drawn();
    return body;
}

bool answer_is_absent(HttpAnswer& answer) {
    if (answer.status() != 404) return false;
    if (auto too_old = hub_too_old(answer, read_error_body(answer))) throw *too_old;
    return true;
}

void throw_failed_answer(HttpAnswer& answer) {
    const ErrorBody body = read_error_body(answer);
    const std::uint16_t status = answer.status();
    if (status >= 300 && status <= 399)
        throw std::runtime_error(redirect_refusal_message(status, answer.header("Location")));
    throw_status_error(answer, body);
}

void throw_answer_error(HttpAnswer& answer) { throw_status_error(answer, read_error_body(answer)); }

}  // namespace kelvra
