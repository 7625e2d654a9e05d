#include "client/request_recipe.hpp"

#include <exception>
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

std::string readable_body(HttpAnswer& answer) {
    try {
        return lossy_utf8(answer.read_all());
    } catch (const AnswerHeldBack&) {
        throw;  // asked again once there is room, and read whole then: the error is the hub's own
    } catch (const std::exception&) {
        return {};  // an unreadable body counts as empty
    }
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
    const std::string body = readable_body(answer);
    if (auto too_old = check_hub_too_old(404, answer.display_url(), body)) throw *too_old;
    return true;
}

void throw_failed_answer(HttpAnswer& answer) {
    const std::string body = readable_body(answer);
    const std::uint16_t status = answer.status();
    if (auto too_old = check_hub_too_old(status, answer.display_url(), body)) throw *too_old;
    if (status >= 300 && status <= 399)
        throw std::runtime_error(redirect_refusal_message(status, answer.header("Location")));
    throw api_error_from_response(status, body);
}

}  // namespace kelvra
