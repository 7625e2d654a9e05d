#include "client/http_transport.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "client/curl_library.hpp"
#include "client/gzip_inflater.hpp"
#include "client/tls_roots.hpp"
#include "core/error_links.hpp"
#include "text-fmt/url_redaction.hpp"

namespace kelvra {
namespace {

using Clock = std::chrono::steady_clock;

// Bytes held for a slow reader before the transfer is paused.
constexpr std::size_t kMaxBuffered = 256 * 1024;
// A first piece of the body this large says more is coming: room for what may be held is
// made at once, instead of the body being copied to ever larger blocks as it grows.
constexpr std::size_t kLargeFirstPiece = 8 * 1024;
// Idle connections older than this are not reused.
constexpr long kMaxIdleSeconds = 90;
// Pooled multi handles kept while idle (each keeps its own open connections): as many as a
// window walk uses at once, so the next walk finds every connection still open.
constexpr std::size_t kMaxIdleMultis = 10;
// How soon a dropped answer that waits for the hub notices it was dropped.
constexpr std::chrono::milliseconds kDropCheck{50};

std::optional<std::string> env_value(const Environment& env, const char* name) {
    std::optional<std::string> value = env.get(name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

std::optional<std::string> env_either(const Environment& env, const char* upper, const char* lower) {
    if (auto value = env_value(env, upper)) return value;
    return env_value(env, lower);
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Without the spaces and tabs that may stand around a header value or a list item.
std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equals_ignoring_case(text.substr(0, prefix.size()), prefix);
}

bool is_connect_failure(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

CURLcode on_ssl_context(CURL*, void* ssl_ctx, void*) {
    return use_builtin_roots(ssl_ctx) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

}  // namespace

void init_http_library() {
    // A guarded static rather than call_once: a failure must not unwind through the C library's
    // once frames (the program links its own unwinder). A failed start is tried again next call.
    static const bool started = [] {
        load_http_library();
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("the HTTP client starts: the HTTP library could not be initialised");
        return true;
    }();
    (void)started;
}

std::string size_text(std::size_t bytes) {
    constexpr std::size_t kib = 1024;
    if (bytes != 0 && bytes % (kib * kib) == 0) return std::to_string(bytes / (kib * kib)) + " MiB";
    if (bytes != 0 && bytes % kib == 0) return std::to_string(bytes / kib) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

bool ReadAheadRoom::take(std::size_t n) {
    std::size_t used = used_.load();
    do {
        if (n > bytes_ - used) return false;
    } while (!used_.compare_exchange_weak(used, used + n));
    return true;
}

void ReadAhead::want() {
    wanted_.store(true);
    release();
}

bool ReadAhead::draw(std::size_t n) {
    if (wanted_.load()) {
        // Wanted while on its way: what it drew before is no longer ahead.
        release();
        return true;
    }
    if (!room_.take(n)) {
        const std::size_t needs = held_.load() + n;
        if (needs > needs_.load()) needs_.store(needs);
        return false;
    }
    held_.fetch_add(n);
    return true;
}

AnswerHeldBack::AnswerHeldBack(const std::string& url)
    : HttpError(HttpErrorKind::Other, "the answer from " + url + " was held back", url) {}

AnswerTooLarge::AnswerTooLarge(const std::string& url, std::size_t limit)
    : HttpError(HttpErrorKind::Other, "the answer from " + url + " is larger than " + size_text(limit), url) {}

bool is_valid_header_value(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return (c < 32 && c != '\t') || c == 127;
    });
}

// Pooled multi handles and the settings read once at construction.
struct HttpTransport::Shared {
    std::optional<std::string> http_proxy;
    std::optional<std::string> https_proxy;
    std::optional<std::string> no_proxy;

    std::mutex mutex;
    std::vector<CURLM*> idle;

    // TLS sessions and resolved names shared by every connection of this transport, so a
    // page fetched on a second connection resumes the first one's session instead of a
    // full handshake. Transfers run on several threads: one lock per kind of data.
    CURLSH* share = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> share_locks;

    ~Shared() {
        for (CURLM* multi : idle) curl_multi_cleanup(multi);
        if (share != nullptr) curl_share_cleanup(share);
    }

    static void lock_share(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        static_cast<Shared*>(self)->share_locks.at(static_cast<std::size_t>(data)).lock();
    }
    static void unlock_share(CURL*, curl_lock_data data, void* self) {
        static_cast<Shared*>(self)->share_locks.at(static_cast<std::size_t>(data)).unlock();
    }

    // Without a share every connection still works, only with a handshake of its own.
    void make_share() {
        share = curl_share_init();
        if (share == nullptr) return;
        const bool ok = curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &lock_share) == CURLSHE_OK &&
                        curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &unlock_share) == CURLSHE_OK &&
                        curl_share_setopt(share, CURLSHOPT_USERDATA, this) == CURLSHE_OK &&
                        curl_share_setopt(share, CURLSHOPT_SHARE, static_cast<long>(CURL_LOCK_DATA_SSL_SESSION)) ==
                            CURLSHE_OK &&
                        curl_share_setopt(share, CURLSHOPT_SHARE, static_cast<long>(CURL_LOCK_DATA_DNS)) == CURLSHE_OK;
        if (!ok) {
            curl_share_cleanup(share);
            share = nullptr;
        }
    }

    CURLM* take_multi() {
        {
            std::lock_guard lock(mutex);
            if (!idle.empty()) {
                CURLM* multi = idle.back();
                idle.pop_back();
                return multi;
            }
        }
        CURLM* multi = curl_multi_init();
        if (multi == nullptr) throw std::runtime_error("the HTTP client starts: out of resources");
        return multi;
    }

    void give_back(CURLM* multi) {
        {
            std::lock_guard lock(mutex);
            if (idle.size() < kMaxIdleMultis) {
                idle.push_back(multi);
                return;
            }
        }
        curl_multi_cleanup(multi);
    }
};

// One request and its answer, driven by pumping a multi handle on the caller's thread,
// so every wait is bounded by the exchange's own deadlines.
struct HttpAnswer::Exchange {
    std::shared_ptr<HttpTransport::Shared> shared;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* header_list = nullptr;
    std::string request_body;
    std::string display_url;
    std::array<char, CURL_ERROR_SIZE> error_text{};

    std::uint16_t status = 0;
    HeaderPairs headers;
    bool head_done = false;

    std::string method;
    std::string buffer;
    std::size_t consumed = 0;
    std::size_t received = 0;  // body bytes taken in, as decoded
    std::optional<std::size_t> too_large;  // the limit the body passed
    ReadAhead* read_ahead = nullptr;
    bool held_back = false;   // no read-ahead room was left for the body
    bool keep_drawn = false;  // the body's holder releases what it drew
    bool paused = false;
    // Only a reader taking the body piece by piece has the transfer paused; a body read
    // whole, or arriving with the head, is taken in (and counted) at once.
    bool may_pause = false;
    // The body's gzip layers, outermost first, undone here rather than by the library, which
    // cannot tell a stream cut short from a whole one.
    std::vector<std::unique_ptr<GzipInflater>> gzip;
    // Why the body cannot be taken: an encoding not asked for, a broken gzip stream.
    std::optional<std::string> body_failure;
    // The head announced no body ("Content-Length: 0", a HEAD request, 204 or 304).
    bool no_body_expected = false;
    bool done = false;
    CURLcode result = CURLE_OK;

    ExchangeLimits limits;
    Clock::time_point started;
    std::optional<Clock::time_point> body_deadline;

    ~Exchange() {
        if (read_ahead != nullptr && !keep_drawn) read_ahead->release();
        if (easy != nullptr) {
            if (multi != nullptr) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        if (header_list != nullptr) curl_slist_free_all(header_list);
        if (multi != nullptr) shared->give_back(multi);
    }

    std::size_t buffered() const { return buffer.size() - consumed; }

    std::optional<Clock::time_point> total_deadline() const {
        if (!limits.total) return std::nullopt;
        return started + *limits.total;
    }

    [[noreturn]] void fail(HttpErrorKind kind, const std::string& message) const {
        throw HttpError(kind, message, display_url);
    }

    std::string curl_message(CURLcode code) const {
        if (error_text[0] != '\0') return error_text.data();
        return curl_easy_strerror(code);
    }

    static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self) {
        auto* ex = static_cast<Exchange*>(self);
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (starts_with_ignoring_case(line, "HTTP/")) {
            // A new head (an informational answer may come first): start over.
            ex->headers.clear();
            ex->head_done = false;
            const auto space = line.find(' ');
            ex->status = 0;
            if (space != std::string_view::npos) {
                for (std::size_t i = space + 1; i < line.size() && i < space + 4; ++i) {
                    if (line[i] < '0' || line[i] > '9') break;
                    ex->status = static_cast<std::uint16_t>(ex->status * 10 + (line[i] - '0'));
                }
            }
        } else if (line.empty()) {
            if (ex->status >= 200 || ex->status == 101) {
                ex->head_done = true;
                ex->choose_decoding();
            }
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            ex->headers.emplace_back(std::string(line.substr(0, colon)),
                                     std::string(trim_blanks(line.substr(colon + 1))));
        }
        return size * count;
    }

    // The head's codings, outermost last: gzip layers are undone, "identity" and the chunked
    // framing (the library's) are nothing; anything else was not asked for and is refused.
    void choose_decoding() {
        gzip.clear();
        body_failure.reset();
        std::vector<std::string> codings;
        no_body_expected = method == "HEAD" || status == 204 || status == 304;
        for (const auto& [name, value] : headers) {
            if (equals_ignoring_case(name, "Content-Length") && value == "0") no_body_expected = true;
            const bool content = equals_ignoring_case(name, "Content-Encoding");
            if (!content && !equals_ignoring_case(name, "Transfer-Encoding")) continue;
            std::string_view list = value;
            while (!list.empty()) {
                const auto comma = list.find(',');
                const std::string_view item = trim_blanks(list.substr(0, comma));
                list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
                if (item.empty() || equals_ignoring_case(item, "identity")) continue;
                if (!content && equals_ignoring_case(item, "chunked")) continue;
                codings.emplace_back(item);
            }
        }
        if (codings.empty()) return;
        std::string named;
        for (const auto& coding : codings) named += (named.empty() ? "" : ", ") + coding;
        const bool all_gzip = std::all_of(codings.begin(), codings.end(), [](const std::string& coding) {
            return equals_ignoring_case(coding, "gzip") || equals_ignoring_case(coding, "x-gzip");
        });
        if (!all_gzip) {
            body_failure = "the answer is encoded as \"" + named + "\", which was not asked for: only gzip is decoded";
            return;
        }
        // Few: the library refuses a head with more than five codings.
        for (std::size_t i = 0; i < codings.size(); ++i) gzip.push_back(std::make_unique<GzipInflater>());
    }

    // Takes body bytes as decoded; false ends the transfer (too large, dropped, held back).
    bool take(const char* data, std::size_t n) {
        // Counted after gzip is undone: a small compressed answer cannot grow past the limit,
        // nor a long plain one.
        if (limits.body_bytes && n > *limits.body_bytes - received) {
            too_large = *limits.body_bytes;
            return false;
        }
        if (is_dropped()) return false;
        if (read_ahead != nullptr && !read_ahead->draw(n)) {
            held_back = true;
            return false;
        }
        received += n;
        if (consumed > 0 && consumed >= buffer.size() / 2) {
            buffer.erase(0, consumed);
            consumed = 0;
        }
        if (buffer.empty() && n >= kLargeFirstPiece) buffer.reserve(kMaxBuffered);
        buffer.append(data, n);
        return true;
    }

    // Feeds body bytes to gzip layer `layer`, past the last one to the body; false ends the
    // transfer.
    bool feed_layer(std::size_t layer, std::string_view data) {
        if (layer == gzip.size()) return take(data.data(), data.size());
        struct Next {
            Exchange* exchange;
            std::size_t layer;
        } next{this, layer + 1};
        const auto to_next = [](void* context, const char* bytes, std::size_t n) {
            const auto* to = static_cast<Next*>(context);
            return to->exchange->feed_layer(to->layer, std::string_view(bytes, n));
        };
        switch (gzip[layer]->feed(data, to_next, &next)) {
            case GzipInflater::Fed::taken: return true;
            case GzipInflater::Fed::stopped: return false;
            case GzipInflater::Fed::failed: break;
        }
        body_failure = "the gzip-encoded body is broken: " + gzip[layer]->failure();
        return false;
    }

    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self) {
        auto* ex = static_cast<Exchange*>(self);
        if (ex->may_pause && ex->buffered() >= kMaxBuffered) {
            ex->paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        const std::size_t n = size * count;
        if (ex->body_failure) return 0;  // ends the transfer
        return ex->feed_layer(0, std::string_view(data, n)) ? n : 0;
    }

    // At the end of a transfer the library counts as whole: every gzip stream must have ended too.
    void check_whole() const {
        if (gzip.empty() || (!gzip.front()->started() && no_body_expected)) return;
        for (const auto& layer : gzip)
            if (!layer->finished()) fail(HttpErrorKind::Other, "transfer closed before the end of the gzip-encoded body");
    }

    bool is_dropped() const { return read_ahead != nullptr && read_ahead->dropped(); }
    void check_dropped() const {
        if (is_dropped()) fail(HttpErrorKind::Other, "the answer was dropped");
    }

    // Drives the transfer until `ready()` holds or it has finished; a deadline that
    // passes first is a time-out.
    template <class Ready>
    void pump(Ready ready, std::optional<Clock::time_point> deadline) {
        while (!ready() && !done) {
            check_dropped();
            int running = 0;
            if (CURLMcode mc = curl_multi_perform(multi, &running); mc != CURLM_OK)
                fail(HttpErrorKind::Other, curl_multi_strerror(mc));
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                    done = true;
                    result = msg->data.result;
                }
            }
            if (ready() || done) break;
            std::chrono::milliseconds wait = read_ahead != nullptr ? kDropCheck : std::chrono::milliseconds(1000);
            if (deadline) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
                if (left.count() <= 0) fail(HttpErrorKind::Timeout, "operation timed out");
                wait = std::min(wait, left);
            }
            if (CURLMcode mc = curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
                mc != CURLM_OK)
                fail(HttpErrorKind::Other, curl_multi_strerror(mc));
        }
    }

    static std::optional<Clock::time_point> earliest(std::optional<Clock::time_point> a,
                                                     std::optional<Clock::time_point> b) {
        if (!a) return b;
        if (!b) return a;
        return std::min(*a, *b);
    }

    // A proxy that answers CONNECT with a failure kept us from reaching the hub at all.
    bool proxy_refused_tunnel() const {
        long code = 0;
        return curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &code) == CURLE_OK && code >= 300;
    }

    void wait_for_head() {
        const auto head_limit = limits.total.value_or(limits.head);
        pump([this] { return head_done; }, earliest(started + head_limit, total_deadline()));
        if (head_done) return;
        if (result == CURLE_OPERATION_TIMEDOUT) fail(HttpErrorKind::Timeout, curl_message(result));
        if (result != CURLE_OK)
            fail(is_connect_failure(result) || proxy_refused_tunnel() ? HttpErrorKind::Connect : HttpErrorKind::Other,
                 curl_message(result));
        // Finished without a head of its own (should not happen with HTTP/1.1): take
        // what the library recorded.
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        status = static_cast<std::uint16_t>(code);
        head_done = true;
    }

    void check_size() const {
        if (too_large) throw AnswerTooLarge(display_url, *too_large);
        if (held_back) throw AnswerHeldBack(display_url);
        if (body_failure) fail(HttpErrorKind::Other, *body_failure);
    }

    // Waits until body bytes are buffered: false at the end of the body; a failure (or a
    // body over its limit) is thrown.
    bool fill() {
        check_size();
        check_dropped();
        if (!body_deadline) body_deadline = Clock::now() + limits.total.value_or(limits.body);
        if (buffered() == 0) {
            if (paused) {
                paused = false;
                curl_easy_pause(easy, CURLPAUSE_CONT);
            }
            pump([this] { return buffered() > 0 || too_large.has_value() || held_back || body_failure.has_value(); },
                 earliest(body_deadline, total_deadline()));
            check_size();
        }
        if (buffered() == 0) {
            // Finished: the end of the body, or the failure that ended it.
            if (result == CURLE_OK) {
                check_whole();
                return false;
            }
            check_dropped();
            fail(result == CURLE_OPERATION_TIMEDOUT ? HttpErrorKind::Timeout : HttpErrorKind::Other,
                 curl_message(result));
        }
        return true;
    }

    std::size_t read(char* data, std::size_t size) {
        may_pause = true;
        check_size();
        if (size == 0 || !fill()) return 0;
        const std::size_t n = std::min(size, buffered());
        std::memcpy(data, buffer.data() + consumed, n);
        consumed += n;
        return n;
    }

    // The rest of the body: what came in one piece is handed over without a copy.
    std::string read_all() {
        may_pause = false;
        std::string all;
        while (fill()) {
            if (all.empty() && consumed == 0)
                all.swap(buffer);
            else
                all.append(buffer, consumed);
            buffer.clear();
            consumed = 0;
        }
        return all;
    }
};

HttpAnswer::HttpAnswer(std::unique_ptr<Exchange> exchange) : exchange_(std::move(exchange)) {}
HttpAnswer::~HttpAnswer() = default;

std::uint16_t HttpAnswer::status() const { return exchange_->status; }

std::optional<std::string> HttpAnswer::header(std::string_view name) const {
    for (const auto& [key, value] : exchange_->headers)
        if (equals_ignoring_case(key, name)) return value;
    return std::nullopt;
}

const std::string& HttpAnswer::display_url() const { return exchange_->display_url; }

std::size_t HttpAnswer::read(char* data, std::size_t size) { return exchange_->read(data, size); }

std::string HttpAnswer::read_all() { return exchange_->read_all(); }

void HttpAnswer::keep_drawn() { exchange_->keep_drawn = true; }

ProxySettings proxy_settings(const Environment& env) {
    ProxySettings proxies;
    const auto all = env_either(env, "ALL_PROXY", "all_proxy");
    if (env_value(env, "REQUEST_METHOD"))
        proxies.http = all;
    else
        proxies.http = env_either(env, "HTTP_PROXY", "http_proxy").value_or(all.value_or(""));
    proxies.https = env_either(env, "HTTPS_PROXY", "https_proxy");
    if (!proxies.https) proxies.https = all;
    if (proxies.http && proxies.http->empty()) proxies.http.reset();
    proxies.no_proxy = env_either(env, "NO_PROXY", "no_proxy");
    return proxies;
}

HttpTransport::HttpTransport(const ProxySettings& proxies) : shared_(std::make_shared<Shared>()) {
    init_http_library();
    shared_->http_proxy = proxies.http;
    shared_->https_proxy = proxies.https;
    shared_->no_proxy = proxies.no_proxy;
    shared_->make_share();
    // Fails early when the library cannot get what a transfer needs.
    shared_->give_back(shared_->take_multi());
}

namespace {

struct CurlUrl {
    CURLU* handle = curl_url();
    ~CurlUrl() { curl_url_cleanup(handle); }
};

// The scheme of an absolute URL, lower-cased by the parser; empty when it does not parse.
std::string parsed_scheme(const std::string& url) {
    CurlUrl parsed;
    if (parsed.handle == nullptr) return {};
    if (curl_url_set(parsed.handle, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    char* scheme = nullptr;
    if (curl_url_get(parsed.handle, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return {};
    std::string result(scheme);
    curl_free(scheme);
    return result;
}

void set_method_and_body(CURL* easy, const HttpRequest& request, std::string& body_store) {
    const std::string& method = request.method;
    if (method == "GET" && !request.body) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    // A call without a body names its method only: the library's own POST would announce
    // an empty body with "Content-Length: 0".
    if (method == "POST" && request.body) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (request.body) {
        body_store = *request.body;
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body_store.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_store.size()));
    }
}

}  // namespace

namespace {

// What keeps the transport's reading of the host from being the one shown (every "@" up to
// the last one is masked there): a raw "@", "/", "?" or "#" in the user information, or an
// "@" anywhere but at its end. Named before the URL parser's reasons, which say nothing of it.
std::optional<std::string> user_information_refusal(const std::string& url) {
    const auto span = user_info_span(url);
    // "u:p@s/s@h" goes to host s as user u; it is shown, and meant, as a password for h.
    if (span && url.substr(span->begin, span->end - span->begin).find_first_of("@/?#") != std::string::npos)
        return "the URL's user information holds a raw \"@\", \"/\", \"?\" or \"#\": write them as %40, %2F, %3F "
               "and %23";
    // "u:p@s#x@h" goes to s with h in its fragment.
    for (auto at = url.find('@'); at != std::string::npos; at = url.find('@', at + 1))
        if (!span || at != span->end)
            return "the URL holds an \"@\" that does not end its user information: write \"@\", \"/\", \"?\" and "
                   "\"#\" in the user information as %40, %2F, %3F and %23, and any other \"@\" as %40";
    return std::nullopt;
}

std::optional<std::string> scheme_refusal(const std::string& url) {
    const std::string scheme = parsed_scheme(url);
    if (scheme.empty()) return "the URL is not an absolute http or https URL";
    if (scheme != "http" && scheme != "https") return "the URL scheme is not http or https";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> url_refusal(const std::string& url) {
    if (auto refusal = user_information_refusal(url)) return refusal;
    return scheme_refusal(url);
}

std::optional<std::string> base_url_refusal(const std::string& url) {
    if (auto refusal = user_information_refusal(url)) return refusal;
    // The paths and queries of the calls follow the base: after a "?" or "#" they would be
    // no path at all, and the host whatever the URL parser makes of the rest.
    if (url.find_first_of("?#") != std::string::npos)
        return "the URL holds a query or fragment (\"?\" or \"#\"), which paths cannot follow: write \"?\" and \"#\" "
               "in the user information as %3F and %23";
    return scheme_refusal(url);
}

std::unique_ptr<HttpAnswer> HttpTransport::send(const HttpRequest& request) const {
    auto ex = std::make_unique<HttpAnswer::Exchange>();
    ex->shared = shared_;
    ex->display_url = request.display_url;
    ex->limits = request.limits;
    ex->read_ahead = request.read_ahead;
    ex->method = request.method;

    if (auto refusal = url_refusal(request.url)) ex->fail(HttpErrorKind::Other, *refusal);
    const std::string scheme = parsed_scheme(request.url);
    for (const auto& [name, value] : request.headers)
        if (!is_valid_header_value(value))
            ex->fail(HttpErrorKind::Other, "the header " + name + " holds a byte that a header value may not hold");

    ex->easy = curl_easy_init();
    if (ex->easy == nullptr) ex->fail(HttpErrorKind::Other, "the HTTP client starts: out of resources");
    CURL* easy = ex->easy;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, ex->error_text.data());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Asked for, but undone by the exchange itself (see Exchange::gzip).
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(easy, CURLOPT_PROXY_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(easy, CURLOPT_PROXY_CAINFO, nullptr);
    curl_easy_setopt(easy, CURLOPT_PROXY_CAPATH, nullptr);
    // With no file, folder or blob named the library loads no roots of its own; the hook
    // hands every TLS context (the hub's and an HTTPS proxy's) the built-in store.
    if (curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &on_ssl_context) != CURLE_OK)
        ex->fail(HttpErrorKind::Other, "the HTTP client starts: the HTTP library cannot take the built-in roots");
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, kMaxIdleSeconds);
    if (shared_->share != nullptr) curl_easy_setopt(easy, CURLOPT_SHARE, shared_->share);
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // An empty proxy turns the library's own reading of the environment off.
    const auto& proxy = scheme == "https" ? shared_->https_proxy : shared_->http_proxy;
    curl_easy_setopt(easy, CURLOPT_PROXY, proxy ? proxy->c_str() : "");
    if (shared_->no_proxy) curl_easy_setopt(easy, CURLOPT_NOPROXY, shared_->no_proxy->c_str());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpAnswer::Exchange::on_header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, ex.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpAnswer::Exchange::on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, ex.get());
    set_method_and_body(easy, request, ex->request_body);

    // "Expect:" keeps the library from waiting for a 100 answer; "Content-Type:" from
    // labelling a body-less POST as a form.
    bool has_content_type = false;
    auto add_header = [&](const std::string& line) {
        curl_slist* next = curl_slist_append(ex->header_list, line.c_str());
        if (next == nullptr) ex->fail(HttpErrorKind::Other, "out of memory");
        ex->header_list = next;
    };
    for (const auto& [name, value] : request.headers) {
        if (equals_ignoring_case(name, "Content-Type")) has_content_type = true;
        // "Name;" is the library's way of sending a header with an empty value.
        add_header(value.empty() ? name + ";" : name + ": " + value);
    }
    add_header("Expect:");
    // The library's own "Proxy-Connection: Keep-Alive" to a plain-http proxy is no part of
    // the request we mean to send.
    add_header("Proxy-Connection:");
    if (!has_content_type) add_header("Content-Type:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, ex->header_list);

    ex->multi = shared_->take_multi();
    ex->started = Clock::now();
    if (CURLMcode mc = curl_multi_add_handle(ex->multi, easy); mc != CURLM_OK)
        ex->fail(HttpErrorKind::Other, curl_multi_strerror(mc));
    ex->wait_for_head();
    return std::make_unique<HttpAnswer>(std::move(ex));
}

}  // namespace kelvra
