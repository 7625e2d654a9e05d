#pragma once
// "This call sends exactly this request": a table of cases run against the stand-in hub, each
// checked for its one request (method, path, raw query, body and the credential and body
// headers) and for what the call hands back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/fixture_hub.hpp"

namespace kelvra::test {

enum class Caller { tenant, admin };

// A call on a client, giving a short text of what it handed back ("" when it hands back nothing).
class ClientCall {
public:
    template <class F>
        requires std::is_invocable_v<const F&, const HubClient&>
    ClientCall(F call) {  // NOLINT: table entries are plain lambdas
        if constexpr (std::is_void_v<std::invoke_result_t<const F&, const HubClient&>>)
            run_ = [call = std::move(call)](const HubClient& client) {
                call(client);
                return std::string();
            };
        else
            run_ = [call = std::move(call)](const HubClient& client) { return std::string(call(client)); };
    }
    std::string operator()(const HubClient& client) const { return run_(client); }

private:
    std::function<std::string(const HubClient&)> run_;
};

// The call fails: the stand-in hub answers this request with an error.
inline const std::string kHubRefuses = "<the hub answers with an error>";

// One call and the one request it must send: path as sent (escapes kept), query raw.
struct RequestCase {
    std::string name;
    ClientCall call;
    std::string method, path, query;
    std::string body{};
    std::string result{};  // what the call hands back, or kHubRefuses
    Caller caller = Caller::tenant;
};

inline void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

// Headers by name, each with its value or absent.
using HeaderValues = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The request line, then the headers that tell the credential and the body, then the body.
inline std::string request_text(const std::string& method, const std::string& path, const std::string& query,
                                const HeaderValues& headers, const std::string& body) {
    std::string text = "  " + method + " " + path + (query.empty() ? "" : "?" + query) + "\n";
    for (const auto& [name, value] : headers) text += "  " + name + ": " + value.value_or("(absent)") + "\n";
    return text + "  body: '" + body + "'\n";
}

// The case against what the hub logged while it ran.
inline ::testing::AssertionResult sent_exactly(const RequestCase& c, const std::string& bearer,
                                               const std::string& admin_secret,
                                               const std::vector<test_hub::RecordedRequest>& logged) {
    using Value = std::optional<std::string>;
    const bool admin = c.caller == Caller::admin;
    const bool has_body = !c.body.empty();
    HeaderValues want = {{"Authorization", admin ? std::nullopt : Value(bearer)},
                         {"X-Admin-Secret", admin ? Value(admin_secret) : std::nullopt},
                         {"Content-Type", has_body ? Value("application/json") : std::nullopt}};
    // A request without a body announces none.
    if (!has_body) {
        want.emplace_back("Content-Length", std::nullopt);
        want.emplace_back("Transfer-Encoding", std::nullopt);
    }
    const std::string expected = request_text(c.method, c.path, c.query, want, c.body);

    std::string actual;
    for (const auto& r : logged) {
        HeaderValues seen;
        for (const auto& header : want) seen.emplace_back(header.first, r.header(header.first));
        actual += request_text(r.method, r.path, r.query, seen, r.body);
    }
    if (logged.size() == 1 && actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "case " << c.name << " should send exactly one request:\n"
                                         << expected << "it sent " << logged.size() << ":\n"
                                         << actual;
}

// The stand-in hub with the sample fixtures and both clients, running one case per test.
class ExactRequestHub : public FixtureHub, public ::testing::WithParamInterface<RequestCase> {
protected:
    HubClient client_for(Caller caller) const {
        if (caller == Caller::admin)
            return HubClient::new_admin(hub_.base_url(), hub_.admin_secret(), limits_of(std::chrono::seconds(5)));
        return tenant_client(std::chrono::seconds(5));
    }

    // Runs the case on a fresh log: it hands back its result and sends exactly its request.
    void expect_exactly_this_request(const RequestCase& c) {
        hub_.requests().clear();
        std::string result;
        const std::string outcome = failure_of([&] { result = c.call(client_for(c.caller)); });
        if (c.result == kHubRefuses) {
            EXPECT_NE(outcome, "ok") << "case " << c.name;
        } else {
            EXPECT_EQ(outcome, "ok") << "case " << c.name;
            EXPECT_EQ(result, c.result) << "case " << c.name;
        }
        EXPECT_TRUE(sent_exactly(c, "Bearer " + hub_.tenant_keys().at(0), hub_.admin_secret(), hub_.requests().all()));
    }
};

}  // namespace kelvra::test
