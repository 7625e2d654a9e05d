#pragma once
// The program's handle on the hub: base URL, the credential every call presents and the
// HTTP transport. Immutable after construction; one client may serve many threads.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/form_encoding.hpp"
#include "client/http_transport.hpp"

namespace kelvra {

enum class CredentialKind { Tenant, Admin };

// Ceilings on the decoded size of what the hub sends, far above any real answer: past
// them a gzip bomb or an endless body fails the call instead of filling memory.
inline constexpr std::size_t kMaxAnswerBytes = std::size_t{64} << 20;    // a JSON answer
inline constexpr std::size_t kMaxPackageBytes = std::size_t{512} << 20;  // a downloaded EFF package
inline constexpr std::size_t kMaxEventBytes = kMaxAnswerBytes;           // one event of the stream
// What the pages fetched ahead of a list's reader hold together, beside the page read next
// (bounded by its own ceiling). A page that finds no room is asked again once the reader has
// made some, or wants it next, so this bounds memory, never what a list can hold.
inline constexpr std::size_t kReadAheadBytes = kMaxAnswerBytes / 2;

// Time limits of the calls; tests shorten them.
struct ClientLimits {
    // The client's own: until the answer head, and again for reading the body.
    std::chrono::milliseconds request{30000};
    // Calls with a limit of their own, which bounds the whole exchange.
    std::chrono::milliseconds event_stream{60000};
    std::chrono::milliseconds package_build{130000};
    // The connection's proxies (proxy_settings of the run's environment); none: direct.
    ProxySettings proxies;
    // Decoded body sizes; tests make them small.
    std::size_t answer_bytes = kMaxAnswerBytes;
    std::size_t package_bytes = kMaxPackageBytes;
    std::size_t event_bytes = kMaxEventBytes;
    std::size_t read_ahead_bytes = kReadAheadBytes;
};

// Which size ceiling a call's answer body has: a JSON answer's, a package's, or none for
// the event stream, which bounds each event instead.
enum class AnswerBody { json, package, stream };

// One hub call as an endpoint describes it.
struct HubRequest {
    std::string method = "GET";
    std::string path;  // begins with "/v1"; variable parts already encoded
    QueryPairs query;
    std::optional<std::string> json_body;  // compact JSON, sent as application/json
    HeaderPairs headers;                   // beyond the credential (the event stream's)
    std::optional<std::chrono::milliseconds> limit;  // the call's own limit
    AnswerBody answer_body = AnswerBody::json;
    // An answer fetched ahead of its reader (see ReadAhead); outlives the call.
    ReadAhead* read_ahead = nullptr;
};

class HubClient {
public:
    // Tenant client: every call carries "Authorization: Bearer {api_key}".
    static HubClient new_tenant(std::string base_url, std::string_view api_key, ClientLimits limits = {});
    // Admin client: every call carries "X-Admin-Secret: {secret}" and no Authorization.
    static HubClient new_admin(std::string base_url, std::string admin_secret, ClientLimits limits = {});

    const std::string& base_url() const { return base_url_; }
    const std::string& credential() const { return credential_; }
    CredentialKind kind() const { return kind_; }
    const ClientLimits& limits() const { return limits_; }

    // base URL + path, as named in errors (user information as "***").
    std::string display_url(std::string_view path) const;

    // Sends one call and waits for the answer's head. A request that cannot go out, or
    // gets no answer head, fails with "connecting to {url}" over the HttpError. An admin
    // client refuses (std::logic_error, nothing sent) any path outside /v1/admin/.
    std::unique_ptr<HttpAnswer> send(const HubRequest& request) const;

private:
    HubClient(std::string base_url, std::string credential, CredentialKind kind, ClientLimits limits);

    std::string base_url_;
    std::string credential_;
    CredentialKind kind_;
    ClientLimits limits_;
    HttpTransport transport_;
    // Why no call may go to base_url_ (it names its host twice, say); read once, after the
    // transport has loaded the URL parser.
    std::optional<std::string> base_refusal_;
};

// The key back from a tenant credential: the text after a leading "Bearer ", or the
// text unchanged.
std::string strip_bearer(std::string_view credential);

}  // namespace kelvra
