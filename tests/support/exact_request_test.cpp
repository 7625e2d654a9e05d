// The "exactly this request" check itself: it passes only the one request the case names,
// and a failure names the case and shows both requests.
#include "support/exact_request.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvra::test {
namespace {

using test_hub::RecordedRequest;

const std::string kBearer = "Bearer key-1";
const std::string kSecret = "admin-secret";

RecordedRequest logged(std::string method, std::string path, std::string query, test_hub::HeaderList headers,
                       std::string body = "") {
    return {std::move(method), std::move(path), std::move(query), std::move(headers), std::move(body)};
}

// The callback does nothing, because these tests hand the sent requests to sent_exactly
// ready-made.
RequestCase note_case() {
    return {"add_note", [](const HubClient&) {}, "POST", "/v1/flights/x/notes", "", R"({"body":"b"})"};
}

// What a hub would log for note_case(). The lower-case authorization name must still be matched,
// and 12 is the byte count of {"body":"b"}. Content-Type has to stay second in the list, since a
// row below removes it by position with begin() + 1.
const RecordedRequest kNoteSent = logged("POST", "/v1/flights/x/notes", "",
                                         {{"authorization", kBearer}, {"Content-Type", "application/json"},
                                          {"Content-Length", "12"}},
                                         R"({"body":"b"})");

TEST(ExactRequest, PassesOnlyTheOneRequestOfTheCase) {
    const RequestCase tenant_get{"flight", [](const HubClient&) {}, "GET", "/v1/flights/x", "a=1"};
    // The same GET with just the caller switched, so the pair shows that the required credential
    // follows from the caller: the bearer for a tenant, X-Admin-Secret for the admin.
    RequestCase admin_get = tenant_get;
    admin_get.caller = Caller::admin;
    // Accept is not a header the check compares, so its presence must not fail the match.
    const RecordedRequest get = logged("GET", "/v1/flights/x", "a=1", {{"Authorization", kBearer}, {"Accept", "*/*"}});
    const RecordedRequest admin_sent = logged("GET", "/v1/flights/x", "a=1", {{"X-Admin-Secret", kSecret}});

    EXPECT_TRUE(sent_exactly(tenant_get, kBearer, kSecret, {get}));
    EXPECT_TRUE(sent_exactly(admin_get, kBearer, kSecret, {admin_sent}));
    EXPECT_TRUE(sent_exactly(note_case(), kBearer, kSecret, {kNoteSent}));

    struct Wrong {
        const char* name;
        RequestCase expected;
        std::vector<RecordedRequest> sent;
    };
    // Takes the request by value and returns the changed copy, so get, admin_sent and kNoteSent
    // stay intact for the other rows.
    auto with = [](RecordedRequest r, auto change) {
        change(r);
        return r;
    };
    // Each row starts from a pairing accepted above and breaks it in one respect, so a row that is
    // wrongly accepted points straight at the comparison that let it through. Two rows keep the
    // body empty but announce one: even a Content-Length of 0 must be refused on a GET without a
    // body.
    const Wrong wrong[] = {
        {"nothing sent", tenant_get, {}},
        {"sent twice", tenant_get, {get, get}},
        {"other method", tenant_get, {with(get, [](auto& r) { r.method = "POST"; })}},
        {"other path", tenant_get, {with(get, [](auto& r) { r.path = "/v1/flights/y"; })}},
        {"other query", tenant_get, {with(get, [](auto& r) { r.query = "a=2"; })}},
        {"no query", tenant_get, {with(get, [](auto& r) { r.query = ""; })}},
        {"a body", tenant_get, {with(get, [](auto& r) { r.body = "{}"; })}},
        {"other body", note_case(), {with(kNoteSent, [](auto& r) { r.body = R"({"body":"c"})"; })}},
        {"no bearer", tenant_get, {with(get, [](auto& r) { r.headers.clear(); })}},
        {"the secret beside the bearer", tenant_get,
         {with(get, [](auto& r) { r.headers.emplace_back("X-Admin-Secret", kSecret); })}},
        {"the bearer to an admin route", admin_get,
         {with(admin_sent, [](auto& r) { r.headers.emplace_back("Authorization", kBearer); })}},
        {"a body announced without one", tenant_get,
         {with(get, [](auto& r) { r.headers.emplace_back("Content-Length", "0"); })}},
        {"chunked without a body", tenant_get,
         {with(get, [](auto& r) { r.headers.emplace_back("Transfer-Encoding", "chunked"); })}},
        {"a body without its type", note_case(),
         {with(kNoteSent, [](auto& r) { r.headers.erase(r.headers.begin() + 1); })}},
    };
    for (const auto& w : wrong) EXPECT_FALSE(sent_exactly(w.expected, kBearer, kSecret, w.sent)) << w.name;
}

TEST(ExactRequest, FailureNamesTheCaseAndShowsBothRequests) {
    // per_page=5 is a prefix of the per_page=50 sent below, so a comparison that stopped at the
    // end of the shorter query would accept it.
    const RequestCase c{"status_changes", [](const HubClient&) {}, "GET", "/v1/flights/x/status-changes", "per_page=5"};
    const auto result = sent_exactly(
        c, kBearer, kSecret, {logged("GET", "/v1/flights/x/status-changes", "per_page=50", {{"Authorization", kBearer}})});
    ASSERT_FALSE(result);
    // The whole text is pinned: the expected request first, then the number sent and the request
    // in the same layout. Headers that were not sent still get a line, marked (absent), so the two
    // blocks line up and here differ in per_page alone.
    EXPECT_EQ(std::string(result.message()),
              "case status_changes should send exactly one request:\n"
              "  GET /v1/flights/x/status-changes?per_page=5\n"
              "  Authorization: Bearer key-1\n"
              "  X-Admin-Secret: (absent)\n"
              "  Content-Type: (absent)\n"
              "  Content-Length: (absent)\n"
              "  Transfer-Encoding: (absent)\n"
              "  body: ''\n"
              "it sent 1:\n"
              "  GET /v1/flights/x/status-changes?per_page=50\n"
              "  Authorization: Bearer key-1\n"
              "  X-Admin-Secret: (absent)\n"
              "  Content-Type: (absent)\n"
              "  Content-Length: (absent)\n"
              "  Transfer-Encoding: (absent)\n"
              "  body: ''\n");
}

}  // namespace
}  // namespace kelvra::test
