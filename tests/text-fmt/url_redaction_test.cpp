#include <gtest/gtest.h>

#include "text-fmt/url_redaction.hpp"

namespace kelvra {
namespace {

// Whatever the password holds, the user information is a mark; a URL without any keeps
// every character, an "@" in its path or query included.
TEST(RedactUrl, UserInformationBecomesAMark) {
    const struct {
        std::string url, shown;
    } cases[] = {
        {"http://user:p@ss@127.0.0.1:8080/v1/tenant", "http://***@127.0.0.1:8080/v1/tenant"},
        {"http://user:p%40ss@127.0.0.1:8080/v1/tenant", "http://***@127.0.0.1:8080/v1/tenant"},
        {"http://user:se/cret@127.0.0.1:8080/v1/tenant", "http://***@127.0.0.1:8080/v1/tenant"},
        {"http://user:se#cret@127.0.0.1:8080/v1/tenant", "http://***@127.0.0.1:8080/v1/tenant"},
        {"http://user:se?cret@127.0.0.1:8080/v1/tenant", "http://***@127.0.0.1:8080/v1/tenant"},
        {"http://user:p@s/s@127.0.0.1:8080/v1/tenant", "http://***@127.0.0.1:8080/v1/tenant"},
        // An "@" in the query or fragment is not the password's.
        {"https://hook:pw@ops.example/h?mail=a@b.example", "https://***@ops.example/h?mail=a@b.example"},
        {"https://hook:pw@ops.example/h#a@b", "https://***@ops.example/h#a@b"},
        {"http://user:p@ss@hub.example/x?m=a@b", "http://***@hub.example/x?m=a@b"},
        {"http://user:se/cret@hub.example/x?m=a@b", "http://***@hub.example/x?m=a@b"},
        {"http://user:se?cret@hub.example/x?m=a@b", "http://***@hub.example/x?m=a@b"},
        {"http://bob@hub.example", "http://***@hub.example"},
        {"HTTPS://Bob:Pw@[::1]:8080", "HTTPS://***@[::1]:8080"},
        // As the transport reads them: one or three slashes after the scheme.
        {"http:/user:pw@hub.example/x", "http:/***@hub.example/x"},
        {"http:///user:pw@hub.example/x", "http:///***@hub.example/x"},
        // No user information.
        {"http://127.0.0.1:8080/v1/tenant", "http://127.0.0.1:8080/v1/tenant"},
        {"https://hub.example/users/@me/v1/tenant", "https://hub.example/users/@me/v1/tenant"},
        {"https://hub.example:443/v1/x?mail=a@b#c@d", "https://hub.example:443/v1/x?mail=a@b#c@d"},
        {"http://[::1]:8080/@x", "http://[::1]:8080/@x"},
        {"hub.example/@x", "hub.example/@x"},
        {"", ""},
        // Not a URL that parses: from "://" (or the start) to the last "@".
        {"http://user:pa ss@hub.example/x", "http://***@hub.example/x"},
        {"http://user:pw@[::1/x", "http://***@[::1/x"},
        {"http://hub.example:port/a@b/c", "http://***@b/c"},
        {"user:pw@hub.example/x", "***@hub.example/x"},
        // Shown once, shown the same.
        {"http://***@127.0.0.1:8080", "http://***@127.0.0.1:8080"},
    };
    for (const auto& c : cases) EXPECT_EQ(redact_url(c.url), c.shown) << c.url;
}

}  // namespace
}  // namespace kelvra
