/*
 * Checks how URL strings are judged to be local, reduced to an origin and turned into the web app
 * address. The first two tests pin down single inputs for is_local_host and normalize_origin,
 * including spellings whose slashes or user information hide the real host. The third feeds a
 * profile, an environment and a hub value to resolve_web_app_url, where the same origin and
 * loopback distinctions decide key_allowed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/url_origin.hpp"

namespace kelvra {
namespace {

// Port, path, letter case and outer blanks don't matter. An @ in the authority gives false even
// when localhost follows it, and ::1 counts only in brackets.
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
        // Only a "://" after a scheme starts the authority: the URL parser reads these as
        // requests to evil.example.
        {"http:/evil.example/x://localhost", false},
        {"http:///evil.example/x://127.0.0.1", false},
        {"evil.example/x://localhost", false},
        {"git+ssh://localhost", true},
        {" http://localhost:3000/v1 \n", true},
    };
    for (const auto& c : cases) EXPECT_EQ(is_local_host(c.url), c.local) << c.url;
}

TEST(NormalizeOrigin, SchemeAndAuthorityOnly) {
    EXPECT_EQ(normalize_origin("  HTTPS://Hub.Example.COM/v1/x?y#z \n"), "https://hub.example.com");
    // With no scheme the path stays: the text is just trimmed and lower-cased.
    EXPECT_EQ(normalize_origin(" Hub.Example/Path "), "hub.example/path");
    // Default ports aren't folded in, so h:443 and h remain different origins.
    EXPECT_NE(normalize_origin("https://h:443/"), normalize_origin("https://h/"));
    EXPECT_EQ(normalize_origin("http://u:p@h:1?q"), "http://u:p@h:1");
    // The URL parser reads one to three slashes alike: these are two hosts, not one empty
    // authority.
    EXPECT_NE(normalize_origin("http:///hub.example.com"), normalize_origin("http:///evil.example"));
    EXPECT_EQ(normalize_origin("http:/Hub.example.com/v1"), "http://hub.example.com");
    EXPECT_EQ(normalize_origin("localhost:3000/x"), "localhost:3000/x");
}

TEST(ResolveWebAppUrl, ProfileIsTrustedEnvironmentOnlyOnTheHubsOriginOrLoopback) {
    struct Case {
        const char* name;
        std::optional<std::string> profile, env;
        const char* hub;
        const char* url;
        bool key;
    };
    // A non-blank profile wins, then a non-blank environment value, then a default derived from
    // the hub. Only the environment value can lose the key. The result keeps its letter case and
    // path and loses outer blanks and trailing slashes, while the origin comparison ignores case
    // and path: HUB.example/app/ still matches hub.example.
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
        {"three slashes name a host too", std::nullopt, "http:///evil.example", "http:///hub.example",
         "http:///evil.example", false},
    };
    for (const auto& c : cases) {
        const auto target = resolve_web_app_url(c.profile, c.env, c.hub);
        EXPECT_EQ(target.url, c.url) << c.name;
        EXPECT_EQ(target.key_allowed, c.key) << c.name;
    }
}

}  // namespace
}  // namespace kelvra
