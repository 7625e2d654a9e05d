#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "client/connection_helpers.hpp"

namespace kelvra {
namespace {

TEST(IsLocalHost, OnlyTheFourLoopbackNamesWithoutUserInformation) {
    struct Case {
        const char* url;
        bool local;
    };
    const Case cases[] = {
        {"http://[::1]:8080/v1", true},
        {"::1", false},
        {"HTTP://LOCALHOST/some/path", true},
        {"http://127.0.0.1:3000", true},
        {"127.0.0.1", true},
        {"http://0.0.0.0", true},
        {"http://127.0.0.2", false},
        {"http://user@localhost/", false},
        {"http://localhost:x@evil.example/", false},
        {"http://localhost@evil.example", false},
        {"https://hub.kelvra.aero", false},
        {"", false},
        {"http://", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_local_host(c.url), c.local) << c.url;
}

TEST(NormalizeOrigin, SchemeAndAuthorityOnly) {
    EXPECT_EQ(normalize_origin("  HTTPS://Hub.Example.COM/v1/x?y#z \n"), "https://hub.example.com");
    // Without a scheme no authority is split off, so the path stays and the text is only trimmed
    // and lower-cased.
    EXPECT_EQ(normalize_origin(" Hub.Example/Path "), "hub.example/path");
    // A default port is not folded away: the two count as different origins.
    EXPECT_NE(normalize_origin("https://h:443/"), normalize_origin("https://h/"));
    EXPECT_EQ(normalize_origin("http://u:p@h:1?q"), "http://u:p@h:1");
}

TEST(ResolveWebAppUrl, ProfileIsTrustedEnvironmentOnlyOnTheHubsOriginOrLoopback) {
    struct Case {
        const char* name;
        std::optional<std::string> profile, env;
        const char* hub;
        const char* url;
        bool key;
    };
    const Case cases[] = {
        {"profile wins", "https://maps.other.example/", "https://env.example", "https://hub.example",
         "https://maps.other.example", true},
        {"blank profile counts as absent", "   ", std::nullopt, "https://hub.example", "https://hub.example", true},
        {"env on another origin gets no key", std::nullopt, "https://evil.example///", "https://hub.example",
         "https://evil.example", false},
        {"env on the hub's origin", std::nullopt, " HTTPS://HUB.example/app/ ", "https://hub.example/",
         "HTTPS://HUB.example/app", true},
        {"env and hub both loopback", std::nullopt, "http://127.0.0.1:5173", "http://localhost:8080",
         "http://127.0.0.1:5173", true},
        {"env loopback, hub remote", std::nullopt, "http://localhost:5173", "https://hub.example",
         "http://localhost:5173", false},
        {"local hub default", std::nullopt, std::nullopt, "http://localhost:8080", "http://127.0.0.1:5173", true},
        {"remote hub itself", std::nullopt, "  ", "https://hub.example//", "https://hub.example", true},
    };
    for (const auto& c : cases) {
        const auto target = resolve_web_app_url(c.profile, c.env, c.hub);
        EXPECT_EQ(target.url, c.url) << c.name;
        EXPECT_EQ(target.key_allowed, c.key) << c.name;
    }
}

// A listening socket on a free loopback port.
struct Listener {
    int fd = -1;
    int port = 0;
    Listener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed sin_port makes bind pick any free port.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 4);
        // Reads back the port that bind picked; size goes in as the buffer's length and comes out
        // as the length used.
        socklen_t size = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
        port = ntohs(addr.sin_port);
    }
    ~Listener() { ::close(fd); }
};

TEST(ProbeTcp, TrueOnlyForALocalPortWithoutListener) {
    int free_port = 0;
    {
        // Closed at the end of this block, which leaves a port number that nobody listens on.
        Listener gone;
        free_port = gone.port;
    }
    Listener open;
    EXPECT_FALSE(probe_tcp("http://127.0.0.1:" + std::to_string(open.port)));
    EXPECT_TRUE(probe_tcp(" http://127.0.0.1:" + std::to_string(free_port) + "/v1 "));
    EXPECT_FALSE(probe_tcp("http://192.0.2.1:" + std::to_string(free_port)));  // remote: never probed
    EXPECT_FALSE(probe_tcp("gopher://localhost"));
}

TEST(Credentials, MissingKeyAndAdminSecret) {
    const Failure missing = no_api_key_error();
    EXPECT_EQ(missing.kind(), FailureKind::Unauthorized);
    EXPECT_EQ(missing.message(),
              "No API key configured. Either:\n- Run `kelvra profile add <name>` then `kelvra profile use <name>`\n"
              "- Set KELVRA_API_KEY in your .env file");

    std::ostringstream warnings;
    // The option wins over the configured value, and using it is what triggers the warning.
    EXPECT_EQ(require_admin_secret(std::string("opt"), std::string("cfg"), warnings), "opt");
    EXPECT_EQ(warnings.str(),
              "warning: --admin-secret is visible in process listings (ps aux) and shell history.\n"
              "         Set KELVRA_ADMIN_SECRET in .env instead.\n");
    std::ostringstream quiet;
    EXPECT_EQ(require_admin_secret(std::nullopt, std::string(""), quiet), "");
    EXPECT_EQ(quiet.str(), "");
    try {
        require_admin_secret(std::nullopt, std::nullopt, quiet);
        // Reached only if the call returns; FAIL records the failure and leaves the test without
        // throwing.
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.kind(), FailureKind::Unauthorized);
        EXPECT_EQ(f.message(), "Admin secret is not set. Pass --admin-secret or set KELVRA_ADMIN_SECRET in .env");
    }
}

}  // namespace
}  // namespace kelvra
