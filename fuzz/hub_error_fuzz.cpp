// Arbitrary hub error answers: a status (first two bytes), a body and a Location header value
// (the rest, split at the first NUL). The detail, the redirect message and the hub-too-old
// message are one line of bounded, valid text whatever the hub sends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "client/curl_library.hpp"
#include "client/hub_errors.hpp"
#include "text-fmt/utf8.hpp"

namespace {

using namespace kelvra;

void check_line(std::string_view text, std::size_t max_chars) {
    if (!utf8::is_valid(text) || utf8::length(text) > max_chars) std::abort();
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool loaded = (load_http_library(), true);
    (void)loaded;
    if (size < 2) return 0;
    const auto status = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto cut = rest.find('\0');
    const std::string_view body = rest.substr(0, cut);
    const std::optional<std::string> location =
        cut == std::string_view::npos ? std::nullopt : std::optional<std::string>(rest.substr(cut + 1));

    const ApiError error = api_error_from_response(status, body);
    if (error.status() != status) std::abort();
    const std::string& detail = error.detail();
    check_line(detail, 301);
    if (detail.find("  ") != std::string::npos || (!detail.empty() && (detail.front() == ' ' || detail.back() == ' ')))
        std::abort();

    // The Location value shows only when it is visible ASCII, and then at most 200 of it.
    const std::string redirect = redirect_refusal_message(status, location);
    check_line(redirect, 1000);
    if (redirect.size() > redirect_refusal_message(status, std::nullopt).size() + 4 + 200) std::abort();

    const auto unknown = check_hub_too_old(status, location.value_or(std::string(body)), body);
    if (unknown.has_value() != (status == 404 && utf8::trim(body).empty())) std::abort();

    const std::string lossy = lossy_utf8(body);
    if (!utf8::is_valid(lossy) || (utf8::is_valid(body) && lossy != body)) std::abort();
    return 0;
}
