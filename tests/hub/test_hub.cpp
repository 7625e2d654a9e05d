#include "hub/test_hub.hpp"

#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <httplib.h>

#include "hub/analytics_window.hpp"
#include "hub/exception_desk.hpp"
#include "hub/gzip_body.hpp"
#include "hub/gzip_kept.hpp"
#include "hub/route_manifest.hpp"
#include "hub/url_text.hpp"

namespace kelvra::test_hub {

namespace {

constexpr std::string_view kEventStreamPath = "/v1/events/stream";

struct OverrideEntry {
    std::string method;
    PathPattern path;
    Override change;
    int used = 0;
    std::size_t answers_before = 0;  // answers sent whole when it was set
};

std::string error_body(std::string_view message) {
    std::string body = "{\"error\":\"";
    body += message;
    body += "\"}";
    return body;
}

void set_header(HeaderList& headers, const std::string& name, const std::string& value) {
    auto same = [&](const auto& h) { return equals_ignoring_case(h.first, name); };
    headers.erase(std::remove_if(headers.begin(), headers.end(), same), headers.end());
    headers.emplace_back(name, value);
}

}  // namespace

Override cut_gzip_answer(int status, std::string_view body, bool unsized) {
    const std::string gz = gzip_compress(body);
    Override answer;
    answer.status = status;
    answer.body = gz.substr(0, gz.size() / 2);
    answer.headers = {{"Content-Encoding", "gzip"}};
    answer.unsized = unsized;
    return answer;
}

struct TestHub::Impl {
    HubOptions options;
    Manifest manifest;
    std::unique_ptr<httplib::Server> server;
    bool tls = false;
    std::thread listener;
    int port = 0;
    int listen_socket = -1;
    RequestLog log;
    std::unique_ptr<ExceptionDesk> desk;

    mutable std::mutex mutex;  // guards everything below
    std::condition_variable wake;
    bool stopping = false;
    bool held_released = false;
    std::vector<OverrideEntry> overrides;
    std::deque<EventScript> scripts;
    std::vector<std::optional<std::string>> last_event_ids;

    // Sleeps for `duration` unless the hub stops first; false when it stops.
    bool wait(std::chrono::milliseconds duration) {
        std::unique_lock lock(mutex);
        return !wake.wait_for(lock, duration, [&] { return stopping; });
    }

    // Until `answers_ended` reaches `count`: nothing then; "" when the hub stops first, and what
    // it waited for when that is still missing past the patience (a test whose answers wait on
    // each other in a cycle then fails with that, not at ctest's limit).
    std::optional<std::string> wait_for_answers(std::size_t count) {
        std::unique_lock lock(mutex);
        if (!wake.wait_for(lock, options.hold_patience, [&] { return stopping || answers_ended >= count; }))
            return "the stand-in hub waited " + std::to_string(options.hold_patience.count()) + " ms for " +
                   std::to_string(count) + " answers to end, and " + std::to_string(answers_ended) + " had";
        if (stopping) return "";
        return std::nullopt;
    }
    void answer_ended() {
        {
            std::lock_guard lock(mutex);
            ++answers_ended;
        }
        wake.notify_all();
    }

    TestHub::Stalls stalls;  // guarded by `mutex`
    std::size_t answers_ended = 0;  // sent whole or left by the client; guarded by `mutex`
    bool stall_body(std::chrono::milliseconds duration, std::size_t until_answers, httplib::DataSink& sink);

    void handle(const httplib::Request& req, httplib::Response& res);
    std::optional<Override> take_override(std::string_view method, const std::vector<std::string>& segments,
                                          const std::vector<std::pair<std::string, std::string>>& query);
    bool credential_ok(Credential credential, const httplib::Request& req, httplib::Response& res) const;
    void serve_answer(const httplib::Request& req, httplib::Response& res, Answer answer, const Override& change);
    void serve_event_stream(const httplib::Request& req, httplib::Response& res);
};

std::optional<Override> TestHub::Impl::take_override(std::string_view method,
                                                     const std::vector<std::string>& segments,
                                                     const std::vector<std::pair<std::string, std::string>>& query) {
    std::lock_guard lock(mutex);
    for (auto it = overrides.rbegin(); it != overrides.rend(); ++it) {
        if (it->method != method || !it->path.matches(segments)) continue;
        const auto& wanted = it->change.query;
        if (!std::all_of(wanted.begin(), wanted.end(),
                         [&](const auto& pair) { return std::find(query.begin(), query.end(), pair) != query.end(); }))
            continue;
        Override change = it->change;
        // From here on the counts are of all answers, not of those since the override was set.
        if (change.head_after_answers > 0) change.head_after_answers += it->answers_before;
        if (change.stall_until_answers > 0) change.stall_until_answers += it->answers_before;
        if (change.times > 0 && ++it->used >= change.times) overrides.erase(std::next(it).base());
        return change;
    }
    return std::nullopt;
}

bool TestHub::Impl::credential_ok(Credential credential, const httplib::Request& req,
                                  httplib::Response& res) const {
    std::string failure;
    if (credential == Credential::Tenant) {
        if (!req.has_header("Authorization")) {
            failure = "missing API key";
        } else {
            std::string value = req.get_header_value("Authorization");
            const auto& keys = manifest.tenant_keys;
            bool known = value.starts_with("Bearer ") &&
                         std::find(keys.begin(), keys.end(), value.substr(7)) != keys.end();
            if (!known) failure = "invalid API key";
        }
    } else if (credential == Credential::Admin) {
        if (!req.has_header("X-Admin-Secret")) {
            failure = "missing admin secret";
        } else if (manifest.admin_secret.empty() ||
                   req.get_header_value("X-Admin-Secret") != manifest.admin_secret) {
            failure = "invalid admin secret";
        }
    }
    if (failure.empty()) return true;
    res.status = 401;
    res.set_content(error_body(failure), "application/json");
    return false;
}

void TestHub::Impl::serve_answer(const httplib::Request& req, httplib::Response& res, Answer answer,
                                 const Override& change) {
    if (change.status) answer.status = *change.status;
    if (change.body) answer.body = *change.body;
    if (change.gzip) answer.gzip = *change.gzip;
    for (const auto& [name, value] : change.headers) set_header(answer.headers, name, value);

    if (change.head_after_answers > 0) {
        if (const auto missing = wait_for_answers(change.head_after_answers)) {
            res.status = 503;
            if (!missing->empty()) res.set_content(error_body(*missing), "application/json");
            return;
        }
    }
    if (change.head_delay.count() > 0 && !wait(change.head_delay)) {
        res.status = 503;
        return;
    }
    if (answer.gzip && accepts_gzip(req.get_header_value("Accept-Encoding"))) {
        // Large bodies are compressed once: on each request it would eat into the client's deadline.
        constexpr std::size_t kKeptFrom = 64 * 1024;
        answer.body = answer.body.size() >= kKeptFrom ? gzip_kept(answer.body) : gzip_compress(answer.body);
        set_header(answer.headers, "Content-Encoding", "gzip");
    }

    res.status = answer.status;
    std::string content_type;
    for (const auto& [name, value] : answer.headers) {
        if (equals_ignoring_case(name, "Content-Type")) {
            content_type = value;
        } else {
            res.set_header(name, value);
        }
    }
    if (answer.body.empty()) {
        if (!content_type.empty()) res.set_header("Content-Type", content_type);
        answer_ended();
        return;
    }
    // A sized content provider keeps httplib from compressing on its own, and lets the
    // body stop half-way for a while.
    auto body = std::make_shared<std::string>(std::move(answer.body));
    if (change.unsized) {
        res.set_header("Connection", "close");
        res.set_content_provider(content_type, [this, body](std::size_t, httplib::DataSink& sink) {
            sink.write(body->data(), body->size());
            answer_ended();
            // Ending the provider with a "failure" is what makes httplib close the connection now;
            // done() would keep it open for a next request, and the body unended with it.
            return false;
        });
        return;
    }
    std::size_t stall_at = std::min(change.stall_after, body->size());
    auto stall = change.stall;
    const std::size_t until = change.stall_until_answers;
    res.set_content_provider(
        body->size(), content_type,
        [this, body, stall_at, stall, until](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            bool going = true;
            if (offset < stall_at) {
                if (sink.write(body->data() + offset, stall_at - offset)) return true;
                going = false;
            } else if (offset == stall_at && (stall.count() > 0 || until > 0)) {
                going = stall_body(stall, until, sink);
            }
            going = going && sink.write(body->data() + offset, body->size() - offset);
            answer_ended();
            return going;
        });
}

// The stall in the middle of a body, watching the connection: it ends early (false) when the
// hub stops or the client leaves. The body sent before it is small, so the socket stays
// writable while the client is there. It lasts `duration`, or when `until_answers` is set,
// until that many answers have ended (whichever comes first when both are set).
bool TestHub::Impl::stall_body(std::chrono::milliseconds duration, std::size_t until_answers,
                               httplib::DataSink& sink) {
    constexpr std::chrono::milliseconds kLook{10};
    {
        std::lock_guard lock(mutex);
        ++stalls.started;
    }
    const auto end = std::chrono::steady_clock::now() + duration;
    const auto given_up = std::chrono::steady_clock::now() + options.hold_patience;
    for (;;) {
        if (!sink.is_writable()) {
            std::lock_guard lock(mutex);
            ++stalls.client_left;
            return false;
        }
        if (until_answers > 0) {
            std::lock_guard lock(mutex);
            if (answers_ended >= until_answers) return true;
            // The answers never came: the body is cut, and the client fails on it.
            if (std::chrono::steady_clock::now() >= given_up) return false;
        }
        auto look = kLook;
        if (duration.count() > 0) {
            const auto left = end - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) return true;
            look = std::min<std::chrono::milliseconds>(kLook, std::chrono::ceil<std::chrono::milliseconds>(left));
        }
        if (!wait(look)) return false;
    }
}

void TestHub::Impl::serve_event_stream(const httplib::Request& req, httplib::Response& res) {
    EventScript script;
    {
        std::lock_guard lock(mutex);
        if (!scripts.empty()) {
            script = std::move(scripts.front());
            scripts.pop_front();
        }
        last_event_ids.push_back(req.has_header("Last-Event-ID")
                                     ? std::optional<std::string>(req.get_header_value("Last-Event-ID"))
                                     : std::nullopt);
    }
    res.status = 200;
    res.set_header("Cache-Control", "no-cache");
    auto steps = std::make_shared<std::vector<EventStep>>(script.steps());
    res.set_chunked_content_provider("text/event-stream", [this, steps](std::size_t, httplib::DataSink& sink) {
        for (const auto& step : *steps) {
            switch (step.kind) {
            case EventStep::Kind::Chunk:
                // An empty chunk would read as the end of a chunked answer.
                if (!step.bytes.empty() && !sink.write(step.bytes.data(), step.bytes.size())) return false;
                break;
            case EventStep::Kind::Pause:
                if (!wait(step.pause)) return false;
                break;
            case EventStep::Kind::Hold: {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || held_released; });
                if (stopping) return false;
                break;
            }
            case EventStep::Kind::Close:
                sink.done();
                return true;
            case EventStep::Kind::Drop:
                return false;
            }
        }
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping; });
        return false;
    });
}

void TestHub::Impl::handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest record;
    record.method = req.method;
    std::size_t question = req.target.find('?');
    record.path = req.target.substr(0, question);
    record.query = question == std::string::npos ? std::string{} : req.target.substr(question + 1);
    for (const auto& [name, value] : req.headers) {
        // httplib adds these itself; they were not on the wire.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
        record.headers.emplace_back(name, value);
    }
    record.body = req.body;
    // A distant hub's round trip, for whole-process comparisons.
    if (options.answer_delay.count() > 0 && !wait(options.answer_delay)) return;
    std::string path = record.path;
    auto query = record.query_pairs();
    log.record(std::move(record));

    std::string method = req.method == "HEAD" ? "GET" : req.method;
    auto segments = path_segments(path);
    auto change = take_override(method, segments, query);
    bool stream = method == "GET" && path == kEventStreamPath;
    RouteMatch match = find_route(manifest.routes, method, segments, query);

    if (!change && !stream && !match.path_known) {
        res.status = 404;  // the hub's answer to a path it does not know: no body at all
        return;
    }
    Credential credential = match.route ? match.route->credential : credential_for_path(path);
    if (!credential_ok(credential, req, res)) return;

    if (change) {
        serve_answer(req, res, match.route ? match.route->answer : Answer{}, *change);
    } else if (stream) {
        serve_event_stream(req, res);
    } else if (match.route && (match.route->answer.list || match.route->answer.desk ||
                               match.route->answer.analytics_window || match.route->answer.open_exception_counts)) {
        // Answers computed from the request (and the hub's state), JSON all of them.
        Answer answer = match.route->answer;
        PagedAnswer paged{answer.status, answer.body};
        if (answer.desk) {
            paged = desk->answer(*answer.desk, segments, query, req.body);
        } else if (answer.analytics_window) {
            paged = analytics_for_window(answer.body, query);
        } else if (answer.list) {
            paged = page_list(answer.body, *answer.list, query);
        }
        answer.status = paged.status;
        answer.body = std::move(paged.body);
        if (answer.open_exception_counts && answer.status == 200) answer.body = desk->with_open_counts(answer.body);
        set_header(answer.headers, "Content-Type", "application/json");
        serve_answer(req, res, std::move(answer), Override{});
    } else if (match.route) {
        serve_answer(req, res, match.route->answer, Override{});
    } else {
        res.status = 404;
        res.set_content(error_body("no fixture answers this query"), "application/json");
    }
}

TestHub::TlsHandshakes TestHub::tls_handshakes() const {
    auto* secure = impl_->tls ? dynamic_cast<httplib::SSLServer*>(impl_->server.get()) : nullptr;
    if (secure == nullptr) return {};
    SSL_CTX* ctx = secure->ssl_context();
    return {SSL_CTX_sess_accept_good(ctx), SSL_CTX_sess_hits(ctx)};
}

TestHub::TestHub(HubOptions options) : TestHub(std::move(options), TlsFiles{}) {}

TestHub::TestHub(HubOptions options, TlsFiles tls) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->manifest = load_manifest(impl_->options.fixtures_dir);
    impl_->desk = std::make_unique<ExceptionDesk>(impl_->manifest.exceptions);
    for (const auto& key : impl_->options.extra_tenant_keys) impl_->manifest.tenant_keys.push_back(key);
    if (impl_->options.admin_secret) impl_->manifest.admin_secret = *impl_->options.admin_secret;

    impl_->tls = !tls.certificate.empty() && !tls.key.empty();
    if (impl_->tls) {
        auto secure = std::make_unique<httplib::SSLServer>(tls.certificate.c_str(), tls.key.c_str());
        if (!secure->is_valid()) throw std::runtime_error("stand-in hub: cannot load the TLS certificate or key");
        impl_->server = std::move(secure);
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    auto& server = *impl_->server;
    auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res); };
    // A request without Content-Length or Transfer-Encoding has no body (a body-less POST);
    // left to itself the server would wait for the connection to close instead.
    auto reading_handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res,
                                                const httplib::ContentReader& content) {
        httplib::Request whole = req;
        if (req.has_header("Content-Length") || req.has_header("Transfer-Encoding")) {
            content([&whole](const char* data, std::size_t size) {
                whole.body.append(data, size);
                return true;
            });
        }
        impl->handle(whole, res);
    };
    server.Get(".*", handler);
    server.Post(".*", reading_handler);
    server.Put(".*", reading_handler);
    server.Patch(".*", reading_handler);
    server.Delete(".*", reading_handler);
    server.Options(".*", handler);
    // Held-open event streams each keep a worker; leave room for ordinary requests.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // An idle kept-alive connection holds stop() back this long.
    server.set_keep_alive_timeout(2);
    // Like the hub: a connection serves any number of requests, and an answer's head and
    // body leave at once (with Nagle, the body waits for the client's delayed ACK of the head).
    server.set_keep_alive_max_count(100000);
    server.set_tcp_nodelay(true);
    server.set_socket_options([impl = impl_.get()](socket_t sock) {
        httplib::default_socket_options(sock);
        impl->listen_socket = sock;
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "stand-in hub fault";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        res.status = 500;
        res.set_content(error_body(what), "application/json");
    });
}

TestHub::~TestHub() { stop(); }

void TestHub::start() {
    if (impl_->listener.joinable()) return;
    auto& server = *impl_->server;
    int port = impl_->options.port;
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
        if (port < 0) throw std::runtime_error("stand-in hub: cannot bind 127.0.0.1");
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        throw std::runtime_error("stand-in hub: cannot bind 127.0.0.1:" + std::to_string(port));
    }
    impl_->port = port;
    // A backlog like a production server's instead of the library's 5: a client that opens
    // ten connections at once on a busy machine would otherwise see some dropped and retried
    // a second later.
    if (impl_->listen_socket >= 0) ::listen(impl_->listen_socket, 128);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = false;
    }
    impl_->listener = std::thread([&server] { server.listen_after_bind(); });
    // stop() before the accept loop runs would be lost.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TestHub::stop() {
    if (!impl_->listener.joinable()) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server->stop();
    impl_->listener.join();
}

int TestHub::port() const { return impl_->port; }

std::string TestHub::base_url() const {
    // The test certificate names localhost and 127.0.0.1; a name reads better in messages.
    return (impl_->tls ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(impl_->port);
}

const std::vector<std::string>& TestHub::tenant_keys() const { return impl_->manifest.tenant_keys; }

const std::string& TestHub::admin_secret() const { return impl_->manifest.admin_secret; }

RequestLog& TestHub::requests() { return impl_->log; }

TestHub::Stalls TestHub::stalls() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->stalls;
}

void TestHub::set_override(const std::string& method, const std::string& path_pattern, Override change) {
    std::lock_guard lock(impl_->mutex);
    impl_->overrides.push_back({method, PathPattern(path_pattern), std::move(change), 0, impl_->answers_ended});
}

void TestHub::redirect(const std::string& method, const std::string& path, int status,
                       std::optional<std::string> location) {
    Override change;
    change.status = status;
    change.body = "";
    if (location) change.headers.emplace_back("Location", *location);
    set_override(method, path, std::move(change));
}

void TestHub::clear_overrides() {
    std::lock_guard lock(impl_->mutex);
    impl_->overrides.clear();
}

void TestHub::push_event_script(EventScript script) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.push_back(std::move(script));
}

void TestHub::release_held_streams() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->held_released = true;
    }
    impl_->wake.notify_all();
}

std::vector<std::optional<std::string>> TestHub::stream_last_event_ids() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->last_event_ids;
}

}  // namespace kelvra::test_hub
