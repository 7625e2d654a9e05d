// Requests over TLS: the test authority built in beside the roots is trusted, an unknown one
// is a connection failure, and the usual certificate variables change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "hub/test_hub.hpp"
#include "support/process_runner.hpp"

namespace kelvra::test {
namespace {

const std::string kCerts = KELVRA_TLS_CERTS;

class TlsHub {
public:
    explicit TlsHub(const std::string& name)
        : hub_(test_hub::HubOptions{KELVRA_HUB_FIXTURES, {}, {}, 0},
               test_hub::TlsFiles{kCerts + "/" + name + ".pem", kCerts + "/" + name + ".key"}) {
        hub_.start();
    }
    test_hub::TestHub& operator*() { return hub_; }
    test_hub::TestHub* operator->() { return &hub_; }

private:
    test_hub::TestHub hub_;
};

RunResult run_flights(const std::string& binary, test_hub::TestHub& hub,
                      std::vector<std::pair<std::string, std::string>> env = {}) {
    RunOptions options;
    options.env = {{"KELVRA_HUB_URL", hub.base_url()}, {"KELVRA_API_KEY", hub.tenant_keys().at(0)}};
    for (auto& pair : env) options.env.push_back(std::move(pair));
    return run_program(binary, {"flights", "--from", "2026-06-15", "--to", "2026-06-16"}, options);
}

// Variables that point a TLS library at other roots; none of them may change what is trusted.
std::vector<std::pair<std::string, std::string>> root_variables(const std::string& file, const std::string& dir) {
    return {{"SSL_CERT_FILE", file}, {"SSL_CERT_DIR", dir}, {"CURL_CA_BUNDLE", file}};
}

TEST(Tls, TheBuiltInTestAuthorityIsTrustedWhateverTheEnvironmentSays) {
    TlsHub hub("hub");
    ASSERT_EQ(hub->base_url().rfind("https://localhost:", 0), 0u);
    for (const auto& env : {std::vector<std::pair<std::string, std::string>>{},
                            root_variables("/nonexistent/roots.pem", "/nonexistent")}) {
        const RunResult r = run_flights(KELVRA_TLS_BIN, *hub, env);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_NE(r.out.find("ZZ123"), std::string::npos) << r.out;
    }
    EXPECT_EQ(hub->requests().matching("GET", "/v1/flights").size(), 2u);
}

TEST(Tls, AnUnknownAuthorityIsAConnectionFailure) {
    struct Case {
        const char* name;
        std::string binary, certificate;
        std::vector<std::pair<std::string, std::string>> env;
    };
    const Case cases[] = {
        {"a certificate of another authority", KELVRA_TLS_BIN, "other-hub", {}},
        // The shipped program knows only the built-in roots, whatever the variables name.
        {"the shipped roots", kelvra_binary().string(), "hub", {}},
        {"the shipped roots with the test authority in the variables", kelvra_binary().string(), "hub",
         root_variables(kCerts + "/test-ca.pem", kCerts)},
    };
    for (const auto& c : cases) {
        TlsHub hub(c.certificate);
        const RunResult r = run_flights(c.binary, *hub, c.env);
        EXPECT_EQ(r.exit_code, 5) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("connecting to https://localhost:"), std::string::npos) << c.name << ": " << r.err;
        EXPECT_TRUE(hub->requests().all().empty()) << c.name;
    }
}

// The later pages go out on connections of their own at once; those resume the session of
// the first instead of a whole handshake (one racing another for the newest ticket may still
// make its own), and the roots stay the built-in ones.
TEST(Tls, LaterConnectionsResumeTheFirstSession) {
    TlsHub hub("hub");
    constexpr int pages = 6;
    for (int p = 1; p <= pages; ++p) {
        test_hub::Override o;
        o.body = R"({"flights":[{"id":"00000000-0000-4000-8000-00000000000)" + std::to_string(p) +
                 R"(","flight_number":"P)" + std::to_string(p) + R"(","released":false,"phase":"scheduled"}],)"
                 R"("pagination":{"page":)" + std::to_string(p) + R"(,"per_page":1,"total":6,"total_pages":6}})";
        // Page 1 slower than a quick hub's (whose later pages stay on its connection); the
        // later pages kept in flight together.
        o.head_delay = std::chrono::milliseconds(p == 1 ? 40 : 50);
        o.query = {{"page", std::to_string(p)}};
        hub->set_override("GET", "/v1/flights", o);
    }
    const RunResult r = run_flights(KELVRA_TLS_BIN, *hub);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (int p = 1; p <= pages; ++p) EXPECT_NE(r.out.find("P" + std::to_string(p)), std::string::npos) << r.out;
    EXPECT_EQ(hub->requests().matching("GET", "/v1/flights").size(), std::size_t{pages});
    const auto handshakes = hub->tls_handshakes();
    EXPECT_GE(handshakes.completed, 2);
    EXPECT_GE(handshakes.resumed, 1) << handshakes.completed << " handshakes";
}

}  // namespace
}  // namespace kelvra::test
