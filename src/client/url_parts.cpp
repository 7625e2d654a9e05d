/*
 * Splits absolute URLs and joins base URLs with paths, leaving the parsing rules to libcurl.
 * parse_url fills a CurlUrl, whose get is meaningful only after set has succeeded, and lowers the
 * case of scheme and host.
 */
#include "client/url_parts.hpp"

#include <curl/curl.h>

#include <string>

namespace kelvra {
namespace {

class CurlUrl {
public:
    CurlUrl() : handle_(curl_url()) {}
    ~CurlUrl() { curl_url_cleanup(handle_); }
    CurlUrl(const CurlUrl&) = delete;
    CurlUrl& operator=(const CurlUrl&) = delete;

    // A handle that could not be allocated counts as a failed parse. The flag also admits schemes
    // libcurl has no support for.
    bool set(const std::string& url) {
        return handle_ != nullptr &&
               curl_url_set(handle_, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    }
    std::optional<std::string> get(CURLUPart part) const {
        char* text = nullptr;
        // libcurl allocates the text, so it is copied and then released with curl_free.
        if (curl_url_get(handle_, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
        std::string value(text);
        curl_free(text);
        return value;
    }

private:
    CURLU* handle_;
};

void lower_ascii(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

}  // namespace

std::optional<UrlParts> parse_url(std::string_view url) {
    CurlUrl parsed;
    if (!parsed.set(std::string(url))) return std::nullopt;
    UrlParts parts;
    parts.scheme = parsed.get(CURLUPART_SCHEME).value_or("");
    parts.host = parsed.get(CURLUPART_HOST).value_or("");
    lower_ascii(parts.scheme);
    lower_ascii(parts.host);
    if (auto port = parsed.get(CURLUPART_PORT)) parts.port = std::stoi(*port);
    parts.path = parsed.get(CURLUPART_PATH).value_or("/");
    return parts;
}

std::string join_url_path(std::string_view base, std::string_view path) {
    if (path.empty()) return std::string(base);
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string url(base);
    url += '/';
    url += path;
    return url;
}

}  // namespace kelvra
