#pragma once
// The HTTP transport under every hub call: fixed settings (HTTP/1.1, TLS 1.2 or later
// with the built-in roots, http and https only, no redirects, gzip, no User-Agent,
// proxies from the environment), connection reuse, and answers whose body is read on
// demand. Copies share one connection pool; any number of threads may send at once.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/byte_source.hpp"
#include "core/environment.hpp"
#include "core/error_links.hpp"

namespace kelvra {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// Prepares the HTTP library for the whole process; main calls it before any thread
// starts. Later calls do nothing.
void init_http_library();

// How long one exchange may take. `head` runs from sending until the answer's status
// and headers are in; `body` from the first read of the body to its end; `total`, when
// set, bounds the whole exchange as well.
// `body_bytes`, when set, bounds the body as decoded (after gzip): the transfer stops
// there and the read fails with AnswerTooLarge.
struct ExchangeLimits {
    std::chrono::milliseconds head{30000};
    std::chrono::milliseconds body{30000};
    std::optional<std::chrono::milliseconds> total;
    std::optional<std::size_t> body_bytes;
};

// "1000 bytes", "4 KiB", "64 MiB": a size limit as messages name it.
std::string size_text(std::size_t bytes);

// An answer body larger than its limit: "the answer from {url} is larger than {limit}".
class AnswerTooLarge : public HttpError {
public:
    AnswerTooLarge(const std::string& url, std::size_t limit);
};

// Room for the decoded bodies of answers fetched ahead of their reader (the later pages of one
// list): together they hold at most `bytes`. Thread-safe.
class ReadAheadRoom {
public:
    explicit ReadAheadRoom(std::size_t bytes) : bytes_(bytes) {}
    std::size_t used() const { return used_.load(); }
    bool has_room_for(std::size_t n) const { return n <= bytes_ - used_.load(); }
    // False, and nothing taken, when the total would pass the room.
    bool take(std::size_t n);
    void give_back(std::size_t n) { used_.fetch_sub(n); }

private:
    const std::size_t bytes_;
    std::atomic<std::size_t> used_{0};
};

// One answer fetched ahead of its reader. Until its reader wants it, its body draws on the
// room; a piece that finds no room left holds the answer back: the transfer ends and the read
// throws AnswerHeldBack, never a failure of the call, and the caller asks again once the room
// may hold it or the answer is wanted. A wanted answer is bounded by its own ceiling alone; a
// dropped one is read no further. Any thread may want, drop or release it.
class ReadAhead {
public:
    explicit ReadAhead(ReadAheadRoom& room) : room_(room) {}
    ~ReadAhead() { release(); }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // What it holds goes back to the room, and from now on it draws nothing.
    void want();
    bool wanted() const { return wanted_.load(); }
    void drop() { dropped_.store(true); }
    bool dropped() const { return dropped_.load(); }
    // The transfer's share of a piece of the body: false when the room has none left.
    bool draw(std::size_t n);
    // The bytes drawn go back to the room.
    void release() { room_.give_back(held_.exchange(0)); }
    // What the answer had drawn when held back and the piece that found no room, the most so
    // far: with less room, asked again, it would only be held back again.
    std::size_t needs() const { return needs_.load(); }

private:
    ReadAheadRoom& room_;
    std::atomic<bool> wanted_{false};
    std::atomic<bool> dropped_{false};
    std::atomic<std::size_t> held_{0};
    std::atomic<std::size_t> needs_{0};
};

// An answer fetched ahead that found no room: "the answer from {url} was held back".
class AnswerHeldBack : public HttpError {
public:
    explicit AnswerHeldBack(const std::string& url);
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;          // as sent, query included
    std::string display_url;  // named in errors: no query, user information as "***"
    HeaderPairs headers;
    std::optional<std::string> body;
    ExchangeLimits limits;
    // For an answer fetched ahead of its reader; outlives the exchange.
    ReadAhead* read_ahead = nullptr;
};

// A header value may hold no byte below 32 other than the tab, and no 127.
bool is_valid_header_value(std::string_view value);

// Why a request to `url` would be refused before it is sent (not an absolute http or https
// URL, or an "@" that lets the URL parser find another host than the one shown), or nothing
// when it would go out; the same text the transport fails with.
std::optional<std::string> url_refusal(const std::string& url);

// The same for a base URL that paths are added to (a hub's, a web application's), which also
// holds no query or fragment: such a base names its host once.
std::optional<std::string> base_url_refusal(const std::string& url);

// An answer whose head has arrived. Read by one thread at a time; dropping it ends the
// exchange. Read failures throw HttpError (a time-out as HttpErrorKind::Timeout).
class HttpAnswer : public ByteSource {
public:
    struct Exchange;
    explicit HttpAnswer(std::unique_ptr<Exchange> exchange);
    ~HttpAnswer() override;
    HttpAnswer(const HttpAnswer&) = delete;
    HttpAnswer& operator=(const HttpAnswer&) = delete;

    std::uint16_t status() const;
    // The first header of that name (case-insensitive), value as received.
    std::optional<std::string> header(std::string_view name) const;
    // The request URL as named in errors.
    const std::string& display_url() const;

    std::size_t read(char* data, std::size_t size) override;
    // The rest of the body.
    std::string read_all();
    // The bytes read stay drawn on the request's read-ahead room after the answer is gone: the
    // body's holder releases them. Otherwise they go back with the answer.
    void keep_drawn();

private:
    std::unique_ptr<Exchange> exchange_;
};

// The proxies a transfer goes through; none given, it goes direct.
struct ProxySettings {
    std::optional<std::string> http;
    std::optional<std::string> https;
    std::optional<std::string> no_proxy;
};

// From HTTP_PROXY, HTTPS_PROXY, ALL_PROXY and NO_PROXY (upper case before lower, empty as
// unset). A CGI request can set HTTP_PROXY through its "Proxy" header, so under CGI
// (REQUEST_METHOD set) the plain-http proxy variables are not trusted.
ProxySettings proxy_settings(const Environment& env);

class HttpTransport {
public:
    // A failure to get the resources it needs throws an error that begins "the HTTP
    // client starts".
    explicit HttpTransport(const ProxySettings& proxies = {});

    // Sends the request and waits for the answer's head. Throws HttpError: a request that
    // cannot be made, a failed connection or TLS handshake, a time-out.
    std::unique_ptr<HttpAnswer> send(const HttpRequest& request) const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace kelvra
