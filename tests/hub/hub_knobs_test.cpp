// Credentials, unknown paths, the request log and every way a test can bend an answer.
#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "hub/hub_test_fixture.hpp"

namespace kelvra::test_hub {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string gunzip(const std::string& data) {
    z_stream stream{};
    inflateInit2(&stream, 15 + 16);
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    EXPECT_EQ(rc, Z_STREAM_END);
    out.resize(stream.total_out);
    return out;
}

struct CredentialCase {
    std::string name;
    std::string path;
    httplib::Headers headers;
    int status;
    std::string error;  // the "error" text of a refusal
};

void PrintTo(const CredentialCase& c, std::ostream* os) { *os << c.name; }

class Credentials : public HubTest, public ::testing::WithParamInterface<CredentialCase> {};

TEST_P(Credentials, AreCheckedLikeTheHub) {
    const auto& c = GetParam();
    Override admin_route;
    admin_route.status = 201;
    admin_route.body = R"({"id":"t"})";
    hub_.set_override("POST", "/v1/admin/tenants", admin_route);
    auto res = c.path.starts_with("/v1/admin") ? client().Post(c.path, c.headers, "{}", "application/json")
                                               : client().Get(c.path, c.headers);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    if (!c.error.empty()) {
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
        EXPECT_EQ(json::parse(res->body), json({{"error", c.error}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Credentials,
    ::testing::Values(
        CredentialCase{"DemoKey", "/v1/tenant", {{"Authorization", "Bearer kv_demo_7f3c9a1e4b2d8f60"}}, 200, ""},
        CredentialCase{"ConfiguredKey", "/v1/tenant", {{"Authorization", "Bearer second-key"}}, 200, ""},
        CredentialCase{"WrongKey", "/v1/tenant", {{"Authorization", "Bearer nope"}}, 401, "invalid API key"},
        CredentialCase{"NotBearer", "/v1/tenant", {{"Authorization", "Basic kv_demo_7f3c9a1e4b2d8f60"}}, 401,
                       "invalid API key"},
        CredentialCase{"MissingKey", "/v1/tenant", {}, 401, "missing API key"},
        CredentialCase{"AdminSecret", "/v1/admin/tenants", {{"X-Admin-Secret", "demo-admin-secret"}}, 201, ""},
        CredentialCase{"WrongSecret", "/v1/admin/tenants", {{"X-Admin-Secret", "guess"}}, 401, "invalid admin secret"},
        CredentialCase{"KeyIsNoSecret", "/v1/admin/tenants", {{"Authorization", "Bearer kv_demo_7f3c9a1e4b2d8f60"}},
                       401, "missing admin secret"}),
    [](const auto& info) { return info.param.name; });

TEST_F(HubTest, UnknownPathGets404WithAnEmptyBody) {
    for (auto* target : {"/v1/no-such-thing", "/v1/flights/a/b/c", "/elsewhere"}) {
        auto res = client().Get(target, bearer());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << target;
        EXPECT_EQ(res->body, "") << target;
    }
    // Known path, method the hub does not serve there; and no credential at all.
    auto post = client().Post("/v1/tenant", "{}", "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 404);
    EXPECT_EQ(post->body, "");
}

TEST_F(HubTest, RecordsEveryRequestAsSent) {
    httplib::Headers headers = bearer();
    headers.emplace("X-Probe", "1");
    client().Post("/v1/flights/a%2Fb/notes?x=1&y=a%20b", headers, R"({"text":"hi"})", "application/json");
    client().Get("/v1/tenant", bearer());

    auto all = hub_.requests().all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].method, "POST");
    EXPECT_EQ(all[0].path, "/v1/flights/a%2Fb/notes");
    EXPECT_EQ(all[0].query, "x=1&y=a%20b");
    EXPECT_EQ(all[0].query_pairs(), (std::vector<std::pair<std::string, std::string>>{{"x", "1"}, {"y", "a b"}}));
    EXPECT_EQ(all[0].header("x-probe"), "1");
    EXPECT_EQ(all[0].header("content-type"), "application/json");
    EXPECT_EQ(all[0].header("REMOTE_ADDR"), std::nullopt);
    EXPECT_EQ(all[0].body, R"({"text":"hi"})");
    EXPECT_EQ(hub_.requests().matching("GET", "/v1/tenant").size(), 1u);

    hub_.requests().clear();
    EXPECT_EQ(hub_.requests().size(), 0u);
}

TEST_F(HubTest, OverrideChangesOnlyWhatItNames) {
    Override change;
    change.status = 503;
    change.headers = {{"Retry-After", "7"}};
    hub_.set_override("GET", "/v1/tenant", change);
    auto res = client().Get("/v1/tenant", bearer());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    EXPECT_EQ(res->get_header_value("Retry-After"), "7");
    EXPECT_EQ(json::parse(res->body).at("name"), "Skylark Regional (demo)");  // the fixture's body stays

    hub_.clear_overrides();
    EXPECT_EQ(client().Get("/v1/tenant", bearer())->status, 200);
}

TEST_F(HubTest, OverrideCanInventARouteAndLastForSomeAnswers) {
    Override change;
    change.status = 500;
    change.body = R"({"error":"boom"})";
    change.headers = {{"Content-Type", "application/json"}};
    change.times = 2;
    hub_.set_override("GET", "/v1/flights/{id}/no-such-document", change);
    std::string target = "/v1/flights/9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13/no-such-document";
    for (int i = 0; i < 2; ++i) {
        auto res = client().Get(target, bearer());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 500);
        EXPECT_EQ(res->body, R"({"error":"boom"})");
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    }
    auto after = client().Get(target, bearer());
    EXPECT_EQ(after->status, 404);
    EXPECT_EQ(after->body, "");
    // An invented route still asks for the credential.
    hub_.set_override("GET", "/v1/flights/{id}/no-such-document", change);
    EXPECT_EQ(client().Get(target)->status, 401);
}

TEST_F(HubTest, HeadDelayHoldsTheStatusLineBack) {
    Override change;
    change.head_delay = 600ms;
    hub_.set_override("GET", "/v1/tenant", change);

    auto impatient = client();
    impatient.set_read_timeout(0, 200'000);
    EXPECT_FALSE(impatient.Get("/v1/tenant", bearer()));

    auto start = Clock::now();
    auto res = client().Get("/v1/tenant", bearer());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_GE(Clock::now() - start, 600ms);
}

// A hold before the status line and one in the middle of the body, each until two answers
// have ended.
std::vector<std::pair<const char*, Override>> two_holds() {
    Override head, stall;
    head.head_after_answers = 2;
    stall.stall_after = 10;
    stall.stall_until_answers = 2;
    return {{"head", head}, {"stall", stall}};
}

// An answer held before its status line or in the middle of its body goes on once two other
// answers have ended since its override was set; one that ended before does not count.
TEST_F(HubTest, HoldsEndOnceOtherAnswersHaveEnded) {
    for (const auto& [label, change] : two_holds()) {
        hub_.clear_overrides();
        ASSERT_EQ(client().Get("/v1/flights", bearer())->status, 200);  // before the override
        hub_.set_override("GET", "/v1/tenant", change);

        auto impatient = client();
        impatient.set_read_timeout(0, 200'000);
        std::string received;
        EXPECT_FALSE(impatient.Get("/v1/tenant", bearer(), [&](const char* data, size_t size) {
            received.append(data, size);
            return true;
        })) << label;
        EXPECT_EQ(received.size(), change.stall_after) << label;

        std::optional<std::string> held_body;
        std::thread held([&] {
            if (auto res = client().Get("/v1/tenant", bearer())) held_body = res->body;
        });
        for (int i = 0; i < 2; ++i) EXPECT_EQ(client().Get("/v1/flights", bearer())->status, 200) << label;
        held.join();
        ASSERT_TRUE(held_body) << label;
        EXPECT_EQ(json::parse(*held_body).at("name"), "Skylark Regional (demo)") << label;
    }
}

// A hold whose answers never come fails its answer once the hub's patience is out, instead of
// holding its client until ctest's limit: before the status line as a 503 naming what it waited
// for, in the body by cutting it where it stalled.
TEST(HubHolds, AHoldWhoseAnswersNeverComeFailsItsAnswer) {
    HubOptions options{KELVRA_HUB_FIXTURES, {}, {}, 0};
    options.hold_patience = 200ms;
    TestHub hub(options);
    hub.start();
    const httplib::Headers bearer{{"Authorization", "Bearer " + hub.tenant_keys().at(0)}};
    for (const auto& [label, change] : two_holds()) {
        hub.clear_overrides();
        hub.set_override("GET", "/v1/tenant", change);
        httplib::Client client("127.0.0.1", hub.port());
        client.set_read_timeout(60, 0);  // far past the patience: the hub ends the answer, not the client
        std::string received;
        const auto res = client.Get("/v1/tenant", bearer, [&](const char* data, size_t size) {
            received.append(data, size);
            return true;
        });
        if (change.head_after_answers > 0) {
            ASSERT_TRUE(res) << label;
            EXPECT_EQ(res->status, 503) << label;
            EXPECT_EQ(json::parse(received), json({{"error", "the stand-in hub waited 200 ms for 2 answers to end, "
                                                             "and 0 had"}}))
                << label;
        } else {
            EXPECT_FALSE(res) << label;
            EXPECT_EQ(received.size(), change.stall_after) << label;
        }
    }
}

TEST_F(HubTest, StallStopsTheBodyHalfWay) {
    Override change;
    change.stall_after = 10;
    change.stall = 2500ms;
    hub_.set_override("GET", "/v1/tenant", change);

    // Patient enough for the first bytes on a busy machine, not for the stall.
    auto impatient = client();
    impatient.set_read_timeout(1, 0);
    std::string received;
    auto cut = impatient.Get("/v1/tenant", bearer(), [&](const char* data, size_t size) {
        received.append(data, size);
        return true;
    });
    EXPECT_FALSE(cut);
    EXPECT_EQ(received.size(), 10u);  // the head and the first bytes came before the stall

    auto start = Clock::now();
    auto res = client().Get("/v1/tenant", bearer());
    ASSERT_TRUE(res);
    EXPECT_GE(Clock::now() - start, 2500ms);
    EXPECT_EQ(json::parse(res->body).at("name"), "Skylark Regional (demo)");
}

// An unsized body has no length and no chunks: the connection's close is its end.
TEST_F(HubTest, UnsizedBodyEndsWithTheConnection) {
    Override change;
    change.body = "twelve bytes";
    change.unsized = true;
    hub_.set_override("GET", "/v1/tenant", change);
    auto res = client().Get("/v1/tenant", bearer());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "twelve bytes");
    EXPECT_FALSE(res->has_header("Content-Length"));
    EXPECT_FALSE(res->has_header("Transfer-Encoding"));
    EXPECT_EQ(res->get_header_value("Connection"), "close");
}

TEST_F(HubTest, RedirectsWithAndWithoutLocation) {
    hub_.redirect("GET", "/v1/tenant", 301, "https://hub.example/v1/tenant");
    hub_.redirect("GET", "/v1/flights", 307, std::nullopt);
    auto c = client();
    c.set_follow_location(false);
    auto moved = c.Get("/v1/tenant", bearer());
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->status, 301);
    EXPECT_EQ(moved->get_header_value("Location"), "https://hub.example/v1/tenant");
    EXPECT_EQ(moved->body, "");
    auto bare = c.Get("/v1/flights", bearer());
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->status, 307);
    EXPECT_FALSE(bare->has_header("Location"));
}

TEST_F(HubTest, GzipOnlyWhereTheRouteSaysAndTheClientAccepts) {
    auto raw = client();
    raw.set_decompress(false);
    auto with = [&](const std::string& path, const std::string& accept) {
        httplib::Headers headers = bearer();
        headers.emplace("Accept-Encoding", accept);
        return raw.Get(path, headers);
    };
    auto plain = with("/v1/flights", "identity");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->has_header("Content-Encoding"));

    auto packed = with("/v1/flights", "gzip");
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(gunzip(packed->body), plain->body);
    EXPECT_EQ(packed->get_header_value("Content-Length"), std::to_string(packed->body.size()));

    auto refused = with("/v1/flights", "gzip;q=0");
    EXPECT_FALSE(refused->has_header("Content-Encoding"));

    // A route without gzip stays plain even when the client would take it.
    auto tenant = with("/v1/tenant", "gzip");
    EXPECT_FALSE(tenant->has_header("Content-Encoding"));
    EXPECT_EQ(json::parse(tenant->body).at("kind"), "airline");

    Override change;
    change.gzip = true;
    hub_.set_override("GET", "/v1/tenant", change);
    EXPECT_EQ(with("/v1/tenant", "gzip")->get_header_value("Content-Encoding"), "gzip");
}

}  // namespace
}  // namespace kelvra::test_hub
