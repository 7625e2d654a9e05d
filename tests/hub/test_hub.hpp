#pragma once
// The stand-in hub: serves the fixture routes of the hub's /v1 API on 127.0.0.1, checks
// credentials as the hub does, records every request, and lets a test bend its answers.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hub/event_script.hpp"
#include "hub/request_log.hpp"

namespace kelvra::test_hub {

// Changes one route's answer, or invents a route the fixtures do not have. Unset members
// keep what the fixture route says (a route without fixture starts from 200, empty body).
struct Override {
    std::optional<int> status;
    HeaderList headers;  // a header of the same name replaces the fixture's
    std::optional<std::string> body;
    std::optional<bool> gzip;
    std::chrono::milliseconds head_delay{0};  // wait before the status line
    std::size_t stall_after = 0;              // body bytes sent before the stall
    std::chrono::milliseconds stall{0};       // wait in the middle of the body
    // Holds that end on what the hub's other answers did, however slow the machine: until this
    // many answers of the routes have ended (sent whole, or left by their client) since the
    // override was set. Before the status line; and as the stall, or its early end. A hold
    // still waiting past the hub's hold_patience fails its answer: a 503 naming what it waited
    // for, or a cut body.
    std::size_t head_after_answers = 0;
    std::size_t stall_until_answers = 0;
    // The body without Content-Length (nor chunks): its end is the connection's close.
    bool unsized = false;
    int times = 0;                            // how many answers it bends; 0: every one
    // Bends only requests whose query holds every one of these pairs.
    std::vector<std::pair<std::string, std::string>> query;
};

// `body` gzip-compressed, labelled so and cut half-way: an answer whose body comes but cannot
// be read.
Override cut_gzip_answer(int status, std::string_view body, bool unsized = false);

struct HubOptions {
    std::filesystem::path fixtures_dir;
    std::vector<std::string> extra_tenant_keys;  // beside those of the fixtures
    std::optional<std::string> admin_secret;     // instead of the fixtures' one
    int port = 0;                                // 0: any free port
    std::chrono::milliseconds answer_delay{0};   // every request waits this long first
    // How long a hold that ends on other answers may wait for them: far beyond any machine's.
    std::chrono::milliseconds hold_patience{60000};
};

// A certificate chain and its key (PEM files): the hub then speaks HTTPS instead of HTTP.
struct TlsFiles {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

class TestHub {
public:
    // Reads the fixtures; throws std::runtime_error when they are faulty.
    explicit TestHub(HubOptions options);
    TestHub(HubOptions options, TlsFiles tls);
    ~TestHub();
    TestHub(const TestHub&) = delete;
    TestHub& operator=(const TestHub&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own; throws when the port is taken.
    void start();
    // Ends open streams and waits for the server's threads.
    void stop();

    int port() const;
    std::string base_url() const;  // "http://127.0.0.1:PORT", "https://localhost:PORT" with TLS
    const std::vector<std::string>& tenant_keys() const;
    const std::string& admin_secret() const;

    RequestLog& requests();

    // Bodies that stalled (Override::stall) and those whose client left during the stall.
    struct Stalls {
        std::size_t started = 0;
        std::size_t client_left = 0;
    };
    Stalls stalls() const;

    // TLS handshakes the hub completed, and how many of them resumed an earlier session.
    struct TlsHandshakes {
        long completed = 0;
        long resumed = 0;
    };
    TlsHandshakes tls_handshakes() const;

    // The newest override whose method and path pattern match wins.
    void set_override(const std::string& method, const std::string& path_pattern, Override change);
    void redirect(const std::string& method, const std::string& path, int status,
                  std::optional<std::string> location);
    void clear_overrides();

    // Each connection to the event stream takes the next script; with none queued the
    // stream stays open and silent.
    void push_event_script(EventScript script);
    // Lets every held script go on, now and from now on.
    void release_held_streams();
    // The Last-Event-ID each stream connection sent, in connection order.
    std::vector<std::optional<std::string>> stream_last_event_ids() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kelvra::test_hub
