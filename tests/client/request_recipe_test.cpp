// The request recipe through the real client against the stand-in hub: what goes out,
// and every kind of answer turned into a record or an error with its exit code.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "client/request_recipe.hpp"
#include "core/error_chain.hpp"
#include "core/error_report.hpp"
#include "hub/gzip_body.hpp"
#include "hub/gzip_kept.hpp"
#include "hub/test_hub.hpp"
#include "json-io/record.hpp"
#include "support/one_shot_server.hpp"
#include "support/url_credentials.hpp"
#include "values/uuid.hpp"

extern char** environ;

namespace kelvra {
namespace {

using namespace std::chrono_literals;
using test_hub::Override;

// A small answer record: the tenant's id and name.
struct TenantProbe {
    Uuid id;
    std::string name;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {jio::required<&TenantProbe::id>("id"),
                                                  jio::required<&TenantProbe::name>("name")};
        static constexpr auto table = jio::lenient("TenantProbe", members);
        return table;
    }
};

// A small body record with an optional member.
struct NoteBody {
    std::string text;
    std::optional<std::string> tag;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {jio::required<&NoteBody::text>("text"),
                                                  jio::optional<&NoteBody::tag>("tag")};
        static constexpr auto table = jio::strict("NoteBody", members);
        return table;
    }
};

constexpr const char* kTenantJson = R"({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":"Probe"})";

// "ok:<name>" or "exit <code>: <chain>".
template <class F>
std::string outcome(F call) {
    try {
        return "ok:" + call().name;
    } catch (...) {
        const auto error = std::current_exception();
        return "exit " + std::to_string(exit_code_for(error)) + ": " + error_chain_message(error);
    }
}

class RequestRecipe : public ::testing::Test {
protected:
    RequestRecipe() : hub_(test_hub::HubOptions{KELVRA_HUB_FIXTURES, {}, {}, 0}) { hub_.start(); }

    ClientLimits short_limits() const {
        ClientLimits limits;
        limits.request = 1000ms;
        return limits;
    }
    // A port nothing listens on: a hub's, started and stopped.
    static int free_port() {
        test_hub::TestHub gone(test_hub::HubOptions{KELVRA_HUB_FIXTURES, {}, {}, 0});
        gone.start();
        const int port = gone.port();
        gone.stop();
        return port;
    }
    // The default limits: an answer that should come may be slow on a busy machine. The
    // time-out cases pass short_limits().
    HubClient tenant(const ClientLimits& limits = {}) const {
        return HubClient::new_tenant(hub_.base_url(), hub_.tenant_keys().at(0), limits);
    }
    std::string get_probe(const ClientLimits& limits = {}) {
        return outcome([&] { return get_json<TenantProbe>(tenant(limits), "/v1/probe"); });
    }

    test_hub::TestHub hub_;
};

TEST_F(RequestRecipe, AnswersBecomeRecordsOrErrors) {
    const std::string rest =
        ": kelvra does not follow redirects, so the API key stays with the configured server. Check the "
        "profile's base URL (for example https:// instead of http://).";
    const std::string url = hub_.base_url() + "/v1/probe";
    const std::string too_old =
        "exit 6: the hub at http://127.0.0.1 is older than this kelvra needs (hub 3.61 or later): it has no "
        "/v1/probe. Update the hub, or use a kelvra of the hub's version.";
    const std::string long_detail(400, 'y');
    struct Case {
        const char* name;
        Override answer;
        std::string expected;
    };
    auto with = [](int status, std::optional<std::string> body, test_hub::HeaderList headers = {}) {
        Override o;
        o.status = status;
        o.body = std::move(body);
        o.headers = std::move(headers);
        return o;
    };
    Override gzipped = with(200, kTenantJson);
    gzipped.gzip = true;
    const Case cases[] = {
        {"2xx decoded", with(200, kTenantJson), "ok:Probe"},
        {"201 with a trailing line feed", with(201, std::string(kTenantJson) + "\n"), "ok:Probe"},
        {"gzip body", gzipped, "ok:Probe"},
        {"second JSON value", with(200, std::string(kTenantJson) + " {}"),
         "exit 1: parsing API response: error decoding response body: trailing characters at line 1 column 62"},
        {"204 empty", with(204, ""),
         "exit 1: parsing API response: error decoding response body: EOF while parsing a value at line 1 column 0"},
        {"200 empty", with(200, ""),
         "exit 1: parsing API response: error decoding response body: EOF while parsing a value at line 1 column 0"},
        {"301 with location", with(301, "", {{"Location", "https://other.example/v1/probe"}}),
         "exit 1: API answered 301 Moved Permanently, a redirect to https://other.example/v1/probe" + rest},
        {"302 without location", with(302, ""), "exit 1: API answered 302 Found, a redirect" + rest},
        // Masked up to its last "@", as every URL shown: no reading of it shows a password.
        {"302 with credentials", with(302, "", {{"Location", "https://u:Pw1@Pw2#Pw3@other.example/x?to=a@b"}}),
         "exit 1: API answered 302 Found, a redirect to https://***@b" + rest},
        {"307 with location", with(307, "moved", {{"Location", "  /v1/elsewhere  "}}),
         "exit 1: API answered 307 Temporary Redirect, a redirect to /v1/elsewhere" + rest},
        {"404 empty", with(404, ""), too_old},
        {"404 white space", with(404, " \n\t\r\n "), too_old},
        {"404 json", with(404, R"({"error":"flight not found"})"), "exit 4: API returned 404 Not Found: flight not found"},
        {"404 text", with(404, "nothing"), "exit 4: API returned 404 Not Found: nothing"},
        {"400 json", with(400, R"({"error":"bad  \n from"})"), "exit 2: API returned 400 Bad Request: bad from"},
        {"401 json", with(401, R"({"error":"invalid key"})"), "exit 3: API returned 401 Unauthorized: invalid key"},
        {"403 text", with(403, "  no\n\nscope "), "exit 3: API returned 403 Forbidden: no scope"},
        {"429 json", with(429, R"({"error":"slow down"})"), "exit 7: API returned 429 Too Many Requests: slow down"},
        {"500 empty", with(500, ""), "exit 7: API returned 500 Internal Server Error: "},
        {"503 long text", with(503, long_detail),
         "exit 7: API returned 503 Service Unavailable: " + long_detail.substr(0, 300) + "\u2026"},
        // A body cut inside a character: one U+FFFD for the cut piece, not one per byte.
        {"502 cut characters", with(502, "gate \xE2\x82 way \xF0\x9F\x98"),
         "exit 7: API returned 502 Bad Gateway: gate \uFFFD way \uFFFD"},
        {"418 json non-string error", with(418, R"({"error":42})"), R"(exit 1: API returned 418 I'm a teapot: {"error":42})"},
    };
    for (const auto& c : cases) {
        hub_.clear_overrides();
        hub_.requests().clear();
        hub_.set_override("GET", "/v1/probe", c.answer);
        EXPECT_EQ(get_probe(), c.expected) << c.name;
        EXPECT_EQ(hub_.requests().size(), 1u) << c.name;
    }
}

// A base URL saved with a trailing "/" reaches the same endpoints, never "//v1/...".
TEST_F(RequestRecipe, BaseUrlAndPathJoinWithOneSlash) {
    for (const std::string suffix : {"", "/", "//"}) {
        hub_.requests().clear();
        const HubClient client =
            HubClient::new_tenant(hub_.base_url() + suffix, hub_.tenant_keys().at(0));
        EXPECT_EQ(outcome([&] { return get_json<TenantProbe>(client, "/v1/tenant"); }).substr(0, 3), "ok:")
            << suffix;
        ASSERT_EQ(hub_.requests().size(), 1u) << suffix;
        EXPECT_EQ(hub_.requests().all().at(0).path, "/v1/tenant") << suffix;
        EXPECT_EQ(client.display_url("/v1/tenant"), hub_.base_url() + "/v1/tenant") << suffix;
    }
}

TEST_F(RequestRecipe, UnknownPathOfTheFixturesIsTheHubTooOld) {
    const auto result = outcome([&] { return get_json<TenantProbe>(tenant(), "/v1/no/such/thing"); });
    EXPECT_EQ(result.substr(0, 42), "exit 6: the hub at http://127.0.0.1 is old");
    EXPECT_NE(result.find("it has no /v1/no/such/thing."), std::string::npos);
}

TEST_F(RequestRecipe, RequestCarriesTheFixedHeadersQueryAndBody) {
    Override ok;
    ok.status = 200;
    ok.body = kTenantJson;
    hub_.set_override("POST", "/v1/probe", ok);
    HubRequest request;
    request.method = "POST";
    request.path = "/v1/probe";
    request.query = {{"q", "a b&c~"}, {"from", "2026-03-01T06:45:00+02:00"}};
    set_json_body(request, NoteBody{"hello \"you\"", std::nullopt});
    EXPECT_EQ(send_request<TenantProbe>(tenant(), request).name, "Probe");

    const auto seen = hub_.requests().all();
    ASSERT_EQ(seen.size(), 1u);
    const auto& r = seen[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/v1/probe");
    EXPECT_EQ(r.query, "q=a+b%26c%7E&from=2026-03-01T06%3A45%3A00%2B02%3A00");
    EXPECT_EQ(r.body, R"({"text":"hello \"you\""})");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("Authorization"), "Bearer " + hub_.tenant_keys().at(0));
    EXPECT_EQ(r.header("X-Admin-Secret"), std::nullopt);
    EXPECT_EQ(r.header("Accept"), "*/*");
    EXPECT_EQ(r.header("Accept-Encoding"), "gzip");
    EXPECT_EQ(r.header("User-Agent"), std::nullopt);
    EXPECT_EQ(r.header("Expect"), std::nullopt);
}

TEST_F(RequestRecipe, AdminClientSendsOnlyTheSecret) {
    const auto admin = HubClient::new_admin(hub_.base_url(), hub_.admin_secret());
    EXPECT_EQ(admin.credential(), hub_.admin_secret());
    Override ok;
    ok.status = 200;
    ok.body = kTenantJson;
    hub_.set_override("GET", "/v1/admin/probe", ok);
    EXPECT_EQ(get_json<TenantProbe>(admin, "/v1/admin/probe").name, "Probe");
    const auto r = hub_.requests().all().at(0);
    EXPECT_EQ(r.header("X-Admin-Secret"), hub_.admin_secret());
    EXPECT_EQ(r.header("Authorization"), std::nullopt);
}

TEST_F(RequestRecipe, TransportFailuresNameTheUrlWithoutQueryOrUserInformation) {
    const int closed_port = free_port();
    const std::string refused_base = "http://user:pw@127.0.0.1:" + std::to_string(closed_port);
    HubRequest listing;
    listing.path = "/v1/flights";
    listing.query = {{"phase", "airborne"}};
    const auto refused = outcome([&] {
        return send_request<TenantProbe>(HubClient::new_tenant(refused_base, "k", short_limits()), listing);
    });
    EXPECT_EQ(refused.rfind("exit 5: connecting to http://***@127.0.0.1:" + std::to_string(closed_port) + "/v1/flights: ", 0),
              0u)
        << refused;
    EXPECT_EQ(refused.find("pw"), std::string::npos);
    EXPECT_EQ(refused.find("phase"), std::string::npos);

    Override stalled_head;
    stalled_head.body = kTenantJson;
    stalled_head.head_delay = 4000ms;
    hub_.set_override("GET", "/v1/probe", stalled_head);
    EXPECT_EQ(get_probe(short_limits()), "exit 5: connecting to " + hub_.base_url() + "/v1/probe: operation timed out");

    Override stalled_body;
    stalled_body.body = kTenantJson;
    stalled_body.stall_after = 10;
    stalled_body.stall = 4000ms;
    hub_.set_override("GET", "/v1/probe", stalled_body);
    EXPECT_EQ(get_probe(short_limits()),
              "exit 5: parsing API response: error decoding response body: operation timed out");

    EXPECT_EQ(outcome([&] { return get_json<TenantProbe>(HubClient::new_tenant("ftp://127.0.0.1", "k"), "/v1/x"); }),
              "exit 1: connecting to ftp://127.0.0.1/v1/x: the URL scheme is not http or https");
}

TEST_F(RequestRecipe, ControlBytesInACredentialStopTheRequestBeforeItLeaves) {
    hub_.requests().clear();
    const auto bad_key = HubClient::new_tenant(hub_.base_url(), "key\nX-Injected: 1", short_limits());
    EXPECT_EQ(outcome([&] { return get_json<TenantProbe>(bad_key, "/v1/tenant"); }),
              "exit 1: connecting to " + hub_.base_url() +
                  "/v1/tenant: the header Authorization holds a byte that a header value may not hold");
    const auto bad_secret = HubClient::new_admin(hub_.base_url(), std::string("s\x7f"), short_limits());
    EXPECT_EQ(outcome([&] { return get_json<TenantProbe>(bad_secret, "/v1/admin/tenants"); }).substr(0, 22),
              "exit 1: connecting to ");
    EXPECT_EQ(hub_.requests().size(), 0u);
    // A tab and bytes from 128 up are allowed.
    const auto tabbed = HubClient::new_tenant(hub_.base_url(), "kv\tkey \xC3\xA9");
    EXPECT_EQ(outcome([&] { return get_json<TenantProbe>(tabbed, "/v1/tenant"); }).substr(0, 7), "exit 3:");
    EXPECT_EQ(hub_.requests().size(), 1u);
}

TEST_F(RequestRecipe, ConcurrentCallsOnOneClientEachGetTheirOwnAnswer) {
    const auto client = HubClient::new_tenant(hub_.base_url(), hub_.tenant_keys().at(0));
    Override a, b;
    a.body = R"({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":"A"})";
    b.body = R"({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":"B"})";
    hub_.set_override("GET", "/v1/a", a);
    hub_.set_override("GET", "/v1/b", b);
    std::vector<std::string> got(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] { got[i] = outcome([&] { return get_json<TenantProbe>(client, i % 2 ? "/v1/b" : "/v1/a"); }); });
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], i % 2 ? "ok:B" : "ok:A");
}

// Large bodies are compressed ahead (the hub keeps them), and the calls get the default time
// limits: neither test is about time.
TEST_F(RequestRecipe, LargeBodiesArriveWhole) {
    Override big;
    const std::string name(3 * 1024 * 1024, 'n');
    big.body = R"({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":")" + name + "\"}";
    test_hub::gzip_kept(*big.body);
    for (bool gzip : {false, true}) {
        big.gzip = gzip;
        hub_.set_override("GET", "/v1/probe", big);
        EXPECT_EQ(get_json<TenantProbe>(tenant(ClientLimits{}), "/v1/probe").name, name) << gzip;
    }
}

// The decoded size is bounded however the body comes: plain, gzip (a small answer that
// inflates far), or a gzip body passed through as received.
TEST_F(RequestRecipe, AnswersPastTheSizeLimitFailWithoutBeingKept) {
    ClientLimits limits;
    limits.answer_bytes = 4096;
    const HubClient small = tenant(limits);
    const std::string url = hub_.base_url() + "/v1/probe";
    const std::string fits = R"({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":")" + std::string(4000, 'n') + "\"}";
    const std::string bomb = R"({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":")" + std::string(4 << 20, 'n') + "\"}";
    struct Case {
        const char* label;
        Override answer;
        std::string want;
    };
    // A body of exactly the limit, and one byte more; plain and gzip.
    const std::string head = R"({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":")";
    const std::string exact_name(4096 - head.size() - 2, 'e');
    const std::string exact = head + exact_name + "\"}";
    Override at_limit, past_by_one, gzip_at_limit, gzip_past_by_one;
    at_limit.body = gzip_at_limit.body = exact;
    past_by_one.body = gzip_past_by_one.body = exact + " ";
    gzip_at_limit.gzip = gzip_past_by_one.gzip = true;
    Override plain_fits, plain_over, gzip_over, raw_gzip_over;
    plain_fits.body = fits;
    plain_over.body = fits + std::string(200, ' ');
    gzip_over.body = bomb;
    gzip_over.gzip = true;
    raw_gzip_over.body = test_hub::gzip_kept(bomb);  // also what the hub sends for gzip_over
    raw_gzip_over.headers = {{"Content-Encoding", "gzip"}};
    const std::string larger = "the answer from " + url + " is larger than 4 KiB";
    const std::string too_large = "exit 1: " + larger;
    // An error answer's detail under the same ceiling: past it, the status still says what it
    // means, never an older hub.
    const std::string detail = R"({"error":"gone"})";
    Override gone_at_limit, gone_past_by_one;
    gone_at_limit.status = gone_past_by_one.status = 404;
    gone_at_limit.body = detail + std::string(4096 - detail.size(), ' ');
    gone_past_by_one.body = *gone_at_limit.body + " ";
    const Case cases[] = {{"plain, within", plain_fits, "ok:" + std::string(4000, 'n')},
                          {"plain, past", plain_over, too_large},
                          {"gzip", gzip_over, too_large},
                          {"gzip as received", raw_gzip_over, too_large},
                          {"plain, exactly the limit", at_limit, "ok:" + exact_name},
                          {"plain, one byte past", past_by_one, too_large},
                          {"gzip, exactly the limit", gzip_at_limit, "ok:" + exact_name},
                          {"gzip, one byte past", gzip_past_by_one, too_large},
                          {"404, exactly the limit", gone_at_limit, "exit 4: API returned 404 Not Found: gone"},
                          {"404, one byte past", gone_past_by_one,
                           "exit 4: API returned 404 Not Found: its body could not be read: " + larger}};
    for (const auto& c : cases) {
        hub_.set_override("GET", "/v1/probe", c.answer);
        EXPECT_EQ(outcome([&] { return get_json<TenantProbe>(small, "/v1/probe"); }), c.want) << c.label;
    }
}

// An answer fetched ahead draws its body on the read-ahead room: a 2xx body stays drawn until
// its holder releases it, an error answer gives its bytes back at once, and a body that finds
// the room full is held back, never failed, unless it is over its own ceiling; an error answer
// too, so that its detail is read whole when it is asked again. Once wanted, the ceiling alone
// bounds it.
TEST_F(RequestRecipe, AnAnswerFetchedAheadDrawsOnTheRoomAndIsHeldBackNotFailed) {
    ClientLimits limits;
    limits.answer_bytes = 8192;
    const HubClient small = tenant(limits);
    // A body of `size` bytes: the probe record, or with `error` the hub's error record.
    auto sized = [](std::size_t size, const char* error = nullptr) {
        const std::string head = error ? std::string(R"({"error":")") + error + R"(","pad":")"
                                       : R"({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":")";
        return head + std::string(size - head.size() - 2, 'n') + "\"}";
    };
    const struct {
        const char* label;
        int status;
        std::string body;
        bool gzip, wanted;
        std::string want;
        std::size_t drawn;  // held by the room once the answer is read
        std::size_t others = 0;  // drawn by other answers before this one
    } cases[] = {
        {"within the room", 200, sized(4000), false, false, "ok", 4000},
        {"exactly the room", 200, sized(4096), true, false, "ok", 4096},
        {"an error answer", 500, sized(4000, "busy"), false, false, "exit 7: API returned 500 Internal Server Error: busy", 0},
        {"past the room", 200, sized(4097), false, false, "held back", 0},
        {"past the room, gzip", 200, sized(6000), true, false, "held back", 0},
        {"past the room, wanted", 200, sized(8192), true, true, "ok", 0},
        {"past the ceiling, wanted", 200, sized(8193), false, true,
         "exit 1: the answer from " + hub_.base_url() + "/v1/probe is larger than 8 KiB", 0},
        {"a 404 with a detail, the room full", 404, sized(100, "gone"), false, false, "held back", 0, 4096},
        {"a 503 with a detail, the room nearly full", 503, sized(200, "busy"), true, false, "held back", 0, 4000},
        {"a 404 with a detail, the room full, wanted", 404, sized(100, "gone"), false, true,
         "exit 4: API returned 404 Not Found: gone", 0, 4096},
    };
    for (const auto& c : cases) {
        Override answer;
        answer.status = c.status;
        answer.body = c.body;
        answer.gzip = c.gzip;
        hub_.set_override("GET", "/v1/probe", answer);
        ReadAheadRoom room(4096);
        ReadAhead others(room);
        ASSERT_TRUE(others.draw(c.others));
        ReadAhead ahead(room);
        if (c.wanted) ahead.want();
        HubRequest request;
        request.path = "/v1/probe";
        request.read_ahead = &ahead;
        std::string got;
        try {
            got = read_success_answer(small.send(request)).text == c.body ? "ok" : "cut";
        } catch (const AnswerHeldBack&) {
            got = "held back";
        } catch (...) {
            const auto error = std::current_exception();
            got = "exit " + std::to_string(exit_code_for(error)) + ": " + error_chain_message(error);
        }
        EXPECT_EQ(got, c.want) << c.label;
        EXPECT_EQ(room.used(), c.others + c.drawn) << c.label;
        ahead.release();
        others.release();
        EXPECT_EQ(room.used(), 0u) << c.label;
    }
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
public:
    void set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(RequestRecipe, ProxiesComeFromTheEnvironment) {
    const int closed_port = free_port();
    const std::string dead_proxy = "http://127.0.0.1:" + std::to_string(closed_port);
    // The run's environment snapshot, taken as main takes it, decides the proxies.
    auto tenant_outcome = [&] {
        ClientLimits limits;
        limits.proxies = proxy_settings(Environment::from_block(environ));
        const HubClient client = HubClient::new_tenant(hub_.base_url(), hub_.tenant_keys().at(0), limits);
        return outcome([&] { return get_json<TenantProbe>(client, "/v1/tenant"); });
    };
    for (const char* name : {"HTTP_PROXY", "http_proxy", "ALL_PROXY", "NO_PROXY", "no_proxy", "REQUEST_METHOD"})
        ::unsetenv(name);
    {
        ScopedEnv env;
        env.set("HTTP_PROXY", dead_proxy);
        EXPECT_EQ(tenant_outcome().substr(0, 7), "exit 5:");
        env.set("NO_PROXY", "127.0.0.1");
        EXPECT_EQ(tenant_outcome().substr(0, 3), "ok:");
    }
    {
        ScopedEnv env;
        env.set("http_proxy", dead_proxy);
        EXPECT_EQ(tenant_outcome().substr(0, 7), "exit 5:");
        env.set("REQUEST_METHOD", "GET");  // under CGI the request may have set it
        EXPECT_EQ(tenant_outcome().substr(0, 3), "ok:");
    }
    {
        ScopedEnv env;
        env.set("ALL_PROXY", dead_proxy);
        env.set("REQUEST_METHOD", "GET");
        EXPECT_EQ(tenant_outcome().substr(0, 7), "exit 5:");
    }
}

// No piece of the credentials shows in a failure, whatever the password holds: a refused
// URL, a connection that fails, an answer that fails. One that the URL parser would end
// elsewhere than it is shown (and send to another host) is refused before it goes out.
TEST_F(RequestRecipe, CredentialsInTheBaseUrlNeverShowInAFailure) {
    const int closed_port = free_port();
    const std::string live = std::to_string(hub_.port());
    const std::string closed = std::to_string(closed_port);
    Override down, gone;
    down.status = 500;
    down.body = R"({"error":"down"})";
    gone.status = 404;
    gone.body = "";
    hub_.set_override("GET", "/v1/probe", down);
    hub_.set_override("GET", "/v1/gone", gone);
    for (const auto password : test::kUrlPasswords) {
        for (const auto& port : {live, closed}) {
            const std::string base = test::with_credentials("http://127.0.0.1:" + port + "/", password);
            const HubClient client = HubClient::new_tenant(base, hub_.tenant_keys().at(0), short_limits());
            for (const char* path : {"/v1/probe", "/v1/gone"}) {
                const std::string got = outcome([&] { return get_json<TenantProbe>(client, path); });
                EXPECT_EQ(got.substr(0, 5), "exit ") << base << path;
                EXPECT_FALSE(test::shows_credentials(got)) << got;
            }
        }
    }
    // Sent elsewhere, or refused by the URL parser: either way the refusal says what to mend.
    for (const auto* raw : {"Pw1@Pw2/Pw3", "Pw1@Pw2"}) {
        const std::string parsed_elsewhere = test::with_credentials("http://127.0.0.1:" + live, raw);
        const auto refused = outcome([&] {
            return get_json<TenantProbe>(HubClient::new_tenant(parsed_elsewhere, "k", short_limits()), "/v1/probe");
        });
        EXPECT_EQ(refused, "exit 1: connecting to http://***@127.0.0.1:" + live +
                               "/v1/probe: the URL's user information holds a raw \"@\", \"/\", \"?\" or \"#\": "
                               "write them as %40, %2F, %3F and %23");
    }
}

// What the bytes of one answer to GET /v1/probe make of it: through the recipe ("ok:<name>" or
// "exit <code>: <chain>"), and as a look-up that takes a 404 for no such thing ("absent",
// "present" or the error).
struct RawOutcome {
    std::string decoded;
    std::string looked_up;
};

RawOutcome raw_outcome(const std::string& reply) {
    RawOutcome got;
    {
        test::OneShotServer server(reply);
        got.decoded =
            outcome([&] { return get_json<TenantProbe>(HubClient::new_tenant(server.url(), "k"), "/v1/probe"); });
    }
    test::OneShotServer server(reply);
    try {
        HubRequest request;
        request.path = "/v1/probe";
        auto answer = HubClient::new_tenant(server.url(), "k").send(request);
        got.looked_up = answer_is_absent(*answer) ? "absent" : "present";
    } catch (...) {
        const auto error = std::current_exception();
        got.looked_up = "exit " + std::to_string(exit_code_for(error)) + ": " + error_chain_message(error);
    }
    return got;
}

// An error answer whose body came but cannot be read (cut short, broken, a length promised and
// not sent, a coding not asked for) keeps what its status means, and says its body could not
// be read; only a 404 with no byte, and none promised, is an older hub's.
TEST(ErrorAnswers, ABodyThatCannotBeReadIsNoEmptyBody) {
    const std::string json = R"({"error":"flight not found"})";
    const std::string gz = test_hub::gzip_compress(json);
    const std::string cut = gz.substr(0, gz.size() / 2);
    const auto sized = [](const std::string& status, const std::string& headers, const std::string& body) {
        return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               body;
    };
    const auto closed = [](const std::string& status, const std::string& headers, const std::string& body) {
        return "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    };
    const std::string gzip = "Content-Encoding: gzip\r\n";
    const std::string not_read = "its body could not be read: ";
    const std::string cut_short = not_read + "transfer closed before the end of the gzip-encoded body";
    const std::string not_found = "exit 4: API returned 404 Not Found: ";
    const std::string too_old =
        "exit 6: the hub at http://127.0.0.1 is older than this kelvra needs (hub 3.61 or later): it has no "
        "/v1/probe. Update the hub, or use a kelvra of the hub's version.";
    const struct {
        const char* label;
        std::string reply;
        std::string decoded;
        std::string looked_up;
    } cases[] = {
        {"404 cut, its length the bytes sent", sized("404 Not Found", gzip, cut), not_found + cut_short, "absent"},
        {"404 cut, to the close", closed("404 Not Found", gzip, cut), not_found + cut_short, "absent"},
        {"404 gzip with nothing, to the close", closed("404 Not Found", gzip, ""), not_found + cut_short, "absent"},
        {"404 gzip broken", sized("404 Not Found", gzip, json),
         not_found + not_read + "the gzip-encoded body is broken: incorrect header check", "absent"},
        {"404 a length promised, part sent", "HTTP/1.1 404 Not Found\r\nContent-Length: 100\r\n\r\n" + json,
         not_found + not_read + "transfer closed with 72 bytes remaining to read", "absent"},
        {"404 a length promised, nothing sent", "HTTP/1.1 404 Not Found\r\nContent-Length: 28\r\n\r\n",
         not_found + not_read + "transfer closed with 28 bytes remaining to read", "absent"},
        {"404 a coding not asked for", sized("404 Not Found", "Content-Encoding: br\r\n", json),
         not_found + not_read + "the answer is encoded as \"br\", which was not asked for: only gzip is decoded",
         "absent"},
        // No body at all: what an older hub answers for a path it does not know.
        {"404 nothing, length 0", sized("404 Not Found", "", ""), too_old, too_old},
        {"404 nothing, to the close", closed("404 Not Found", "", ""), too_old, too_old},
        {"404 whole gzip", sized("404 Not Found", gzip, gz), not_found + "flight not found", "absent"},
        {"500 cut", sized("500 Internal Server Error", gzip, cut),
         "exit 7: API returned 500 Internal Server Error: " + cut_short, "present"},
        {"429 cut", closed("429 Too Many Requests", gzip, cut),
         "exit 7: API returned 429 Too Many Requests: " + cut_short, "present"},
        {"401 cut", sized("401 Unauthorized", gzip, cut), "exit 3: API returned 401 Unauthorized: " + cut_short,
         "present"},
        {"400 cut", sized("400 Bad Request", gzip, cut), "exit 2: API returned 400 Bad Request: " + cut_short,
         "present"},
        {"302 cut", sized("302 Found", gzip + "Location: /v1/elsewhere\r\n", cut),
         "exit 1: API answered 302 Found, a redirect to /v1/elsewhere: kelvra does not follow redirects, so the API "
         "key stays with the configured server. Check the profile's base URL (for example https:// instead of "
         "http://).",
         "present"},
    };
    for (const auto& c : cases) {
        const RawOutcome got = raw_outcome(c.reply);
        EXPECT_EQ(got.decoded, c.decoded) << c.label;
        EXPECT_EQ(got.looked_up, c.looked_up) << c.label;
    }
}

TEST(StripBearer, OnlyTheExactPrefix) {
    EXPECT_EQ(strip_bearer("Bearer  key "), " key ");
    EXPECT_EQ(strip_bearer("Bearer "), "");
    EXPECT_EQ(strip_bearer("bearer key"), "bearer key");
    EXPECT_EQ(strip_bearer("Bear"), "Bear");
    EXPECT_EQ(strip_bearer("Token key"), "Token key");
    EXPECT_EQ(HubClient::new_tenant("http://h", " k ").credential(), "Bearer  k ");
}

}  // namespace
}  // namespace kelvra
