/*
 * Checks the texts built when an answer from the hub is of no use. A failed status becomes an
 * ApiError whose detail is one line of at most 300 characters, with an ellipsis after a cut. A 404
 * with a blank body is taken for a hub that is too old, and a redirect is refused with a message
 * of its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/hub_errors.hpp"

namespace kelvra {
namespace {

// Repeats a whole string, not a byte, so 301 emoji are 301 characters in 1204 bytes; that shows
// the cut counts characters.
std::string chars(std::size_t n, const char* c = "x") {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += c;
    return out;
}

TEST(ApiErrorFromResponse, DetailIsTheErrorMemberOrTheWholeBodyCollapsedAndCut) {
    struct Case {
        std::string body;
        std::string detail;
    };
    // The error member counts only if the whole body is a JSON object and its top-level member is
    // a string; otherwise the body itself is the detail. With the name given twice, the last one
    // wins.
    const Case cases[] = {
        {"", ""},
        {R"({"error":"  flight\n\n not   found  "})", "flight not found"},
        {R"({"error":"a\u00e9b"})", "a\xC3\xA9" "b"},
        {R"({"error":{"code":1}})", R"({"error":{"code":1}})"},
        {"{\"error\": 5,\n \"x\": 1}", "{\"error\": 5, \"x\": 1}"},
        {R"(["error"])", R"(["error"])"},
        {R"({"error":"x"} trailing)", R"({"error":"x"} trailing)"},
        {R"({"error":"first","error":"last"})", "last"},
        {R"({"nested":{"error":"deep"}})", R"({"nested":{"error":"deep"}})"},
        {"<html> Bad   Gateway </html>", "<html> Bad Gateway </html>"},
        {"{}", "{}"},
        {chars(300), chars(300)},
        {chars(301), chars(300) + "\u2026"},
        {chars(301, "\U0001F600"), chars(300, "\U0001F600") + "\u2026"},
    };
    for (const auto& c : cases) EXPECT_EQ(api_error_from_response(500, c.body).detail(), c.detail) << c.body;
}

TEST(ApiErrorFromResponse, TooDeepNestingIsNotReadAsJson) {
    const std::string ok = R"({"error":"e","a":)" + chars(126, "[") + chars(126, "]") + "}";
    EXPECT_EQ(api_error_from_response(400, ok).detail(), "e");
    // The outer object is one level, so 126 arrays make 127 and are read, while 127 make 128 and
    // are not. The body is then shown as it is, uncut because it has only 272 characters.
    const std::string deep = R"({"error":"e","a":)" + chars(127, "[") + chars(127, "]") + "}";
    EXPECT_EQ(api_error_from_response(400, deep).detail(), deep);
}

TEST(ApiErrorFromResponse, TextNamesStatusAndReason) {
    EXPECT_STREQ(api_error_from_response(500, "").what(), "API returned 500 Internal Server Error: ");
    EXPECT_STREQ(api_error_from_response(429, R"({"error":"slow down"})").what(),
                 "API returned 429 Too Many Requests: slow down");
    EXPECT_STREQ(api_error_from_response(499, "x").what(), "API returned 499 <unknown status code>: x");
}

// Why a body could not be read reaches a terminal on one line, cut like any detail.
TEST(ApiErrorForUnreadBody, NamesTheReadOnOneSafeLineCut) {
    // The prefix counts toward the 300: it has 28 characters, so 272 of the reason fit and a 273rd
    // brings the ellipsis.
    const std::string said = "its body could not be read: ";
    struct Case {
        std::string reason;
        std::string detail;
    };
    const Case cases[] = {
        {"transfer closed", said + "transfer closed"},
        {"cut\x1b[2J here\r\n  and\tthere", said + "cut [2J here and there"},
        {chars(300 - said.size()), said + chars(300 - said.size())},
        {chars(301 - said.size()), said + chars(300 - said.size()) + "\u2026"},
    };
    for (const auto& c : cases) {
        const ApiError error = api_error_for_unread_body(404, c.reason);
        EXPECT_EQ(error.status(), 404);
        EXPECT_EQ(error.detail(), c.detail) << c.reason;
    }
}

TEST(CheckHubTooOld, OnlyA404WithABlankBody) {
    // The message keeps scheme, host and path of the URL; user, password, port and query are left
    // out.
    const auto too_old = check_hub_too_old(404, "http://user:pw@127.0.0.1:8080/v1/tenant?x=1", " \n\t ");
    ASSERT_TRUE(too_old);
    EXPECT_STREQ(too_old->what(),
                 "the hub at http://127.0.0.1 is older than this kelvra needs (hub 3.61 or later): it has no "
                 "/v1/tenant. Update the hub, or use a kelvra of the hub's version.");
    EXPECT_FALSE(check_hub_too_old(404, "http://h/v1/x", "{}"));
    EXPECT_FALSE(check_hub_too_old(404, "http://h/v1/x", " . "));
    EXPECT_FALSE(check_hub_too_old(410, "http://h/v1/x", ""));
    const auto v6 = check_hub_too_old(404, "https://[::1]:9/v1/events/stream", "");
    ASSERT_TRUE(v6);
    EXPECT_NE(std::string(v6->what()).find("the hub at https://[::1] is older"), std::string::npos);
}

TEST(RedirectRefusal, NamesStatusAndAVisibleLocation) {
    const std::string rest =
        ": kelvra does not follow redirects, so the API key stays with the configured server. Check the "
        "profile's base URL (for example https:// instead of http://).";
    EXPECT_EQ(redirect_refusal_message(302, "https://elsewhere/x"),
              "API answered 302 Found, a redirect to https://elsewhere/x" + rest);
    // A location with bytes outside ASCII is left out, as if none had come.
    EXPECT_EQ(redirect_refusal_message(307, std::string("https://caf\xC3\xA9/")),
              "API answered 307 Temporary Redirect, a redirect" + rest);
    EXPECT_EQ(redirect_refusal_message(301, std::nullopt), "API answered 301 Moved Permanently, a redirect" + rest);
    EXPECT_EQ(redirect_refusal_message(399, std::nullopt), "API answered 399 <unknown status code>, a redirect" + rest);
    EXPECT_EQ(redirect_refusal_message(302, "https://u:pw@elsewhere/x"),
              "API answered 302 Found, a redirect to https://***@elsewhere/x" + rest);
    // Masking comes before the cut: cut first, this text would lose the @ that marks where the
    // password ends.
    EXPECT_EQ(redirect_refusal_message(302, "https://u:" + chars(240) + "@elsewhere/x"),
              "API answered 302 Found, a redirect to https://***@elsewhere/x" + rest);
    // Here the cut at 200 comes before the collapse: 10 + 5 + 5 spaces + 180 make 200, then the
    // five spaces become one, leaving 196.
    const std::string long_location = "https://h/" + chars(5) + "     " + chars(240);
    EXPECT_EQ(redirect_refusal_message(308, long_location),
              "API answered 308 Permanent Redirect, a redirect to https://h/xxxxx " + chars(180) + rest);
}

}  // namespace
}  // namespace kelvra

namespace kelvra {
namespace {

TEST(HubVersionText, ParsesThreeNumbersOrNothing) {
    // Outer blanks and a plus sign are accepted, and a fourth part is ignored. 4294967296 is 2^32,
    // one more than 32 bits hold, so it gives nothing instead of wrapping.
    struct Case {
        const char* text;
        std::optional<HubVersion> version;
    } cases[] = {
        {"3.61.0", HubVersion{3, 61, 0}},   {" 3.60.2 ", HubVersion{3, 60, 2}}, {"+3.+60.+1", HubVersion{3, 60, 1}},
        {"3.60.2.9", HubVersion{3, 60, 2}}, {"3.60", std::nullopt},          {"3.60.", std::nullopt},
        {"v3.60.2", std::nullopt},          {"3.60.x", std::nullopt},        {"4294967296.0.0", std::nullopt},
        {"3..1", std::nullopt},             {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_hub_version(c.text), c.version) << c.text;
    // A new minimum has to be changed here and in the expected texts, which show only its first
    // two numbers.
    EXPECT_EQ(kMinHubVersion, (HubVersion{3, 61, 0}));
    EXPECT_NE(hub_too_old_message("http://h", "x").find("(hub 3.61 or later)"), std::string::npos);
}

}  // namespace
}  // namespace kelvra
