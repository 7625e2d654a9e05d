#include <gtest/gtest.h>

#include "text-fmt/url_redaction.hpp"

namespace kelvra {
namespace {

// Whatever the password holds, all up to the last "@" is a mark, so that no reading of where
// a password ends can show a piece of it; a URL without an "@" keeps every character.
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
        // An "@" in the query or fragment may be the password's, as a parser that ends the user
        // information at the first "@" and the next "?" or "#" would not see.
        {"https://hook:pw@ops.example/h?mail=a@b.example", "https://***@b.example"},
        {"https://hook:pw@ops.example/h#a@b", "https://***@b"},
        {"http://user:p@ss@hub.example/x?m=a@b", "http://***@b"},
        {"http://user:se/cret@hub.example/x?m=a@b", "http://***@b"},
        {"http://user:se?cret@hub.example/x?m=a@b", "http://***@b"},
        {"http://alice:s3cr@127.0.0.1:8781#2024@127.0.0.1:8780", "http://***@127.0.0.1:8780"},
        {"http://alice:s3cr@127.0.0.1:8781?2024@127.0.0.1:8780/v1/flights", "http://***@127.0.0.1:8780/v1/flights"},
        {"http://alice:Hx7q@Kp2m/Qw3n#Zt4r?Vb5s@host", "http://***@host"},
        {"http://bob@hub.example", "http://***@hub.example"},
        {"HTTPS://Bob:Pw@[::1]:8080", "HTTPS://***@[::1]:8080"},
        // As the transport reads them: one or three slashes after the scheme.
        {"http:/user:pw@hub.example/x", "http:/***@hub.example/x"},
        {"http:///user:pw@hub.example/x", "http:///***@hub.example/x"},
        // No "@": nothing to hide.
        {"http://127.0.0.1:8080/v1/tenant", "http://127.0.0.1:8080/v1/tenant"},
        {"", ""},
        // An "@" anywhere after the scheme, even where no parser would find user information.
        {"https://hub.example/users/@me/v1/tenant", "https://***@me/v1/tenant"},
        {"https://hub.example:443/v1/x?mail=a@b#c@d", "https://***@d"},
        {"http://[::1]:8080/@x", "http://***@x"},
        {"hub.example/@x", "***@x"},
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
