// The answers some operations treat apart: the missing package, the package download, the
// events start-time check, the unconfirmed tenant deletion and the source connection check.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/endpoints/admin_endpoints.hpp"
#include "client/endpoints/eff_endpoints.hpp"
#include "client/endpoints/evidence_endpoints.hpp"
#include "client/endpoints/exception_endpoints.hpp"
#include "client/endpoints/tenant_endpoints.hpp"
#include "core/error_links.hpp"
#include "core/failure.hpp"
#include "client/endpoints/ops_hub_fixture.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;
using test_hub::Override;

// Leaves the other fields of the override, such as headers, gzip and the stall, at their defaults,
// so a test changes only the status and body here and sets the rest itself.
Override answer(int status, std::string body) {
    Override o;
    o.status = status;
    o.body = std::move(body);
    return o;
}

// Prefix for the override paths as well as the requests: an override for one flight must spell the
// same path the client sends, or the sample answer would come back instead.
const std::string kFlightPath = std::string("/v1/flights/") + kFlight4711;

// Two 404s that must not be confused. One with an error text in its body is the hub saying the
// flight has no package, an ApiError. One with a blank body means the route itself is unknown,
// which is reported as a hub that is too old, with exit code 6.
TEST_F(OpsHub, LatestPackageOfAFlightWithoutOneIsTheApiError404) {
    const Uuid f4713 = uuid("4f8a2b63-9c1d-4e7f-b5a0-3d6e8c2f1b35");
    try {
        // Caught by hand instead of through failure_of, because status and detail are checked
        // separately here, not as one rendered message.
        get_latest_package(tenant(), f4713);
        FAIL() << "no error";
    } catch (const ApiError& e) {
        EXPECT_EQ(e.status(), 404);
        EXPECT_EQ(e.detail(), "no EFF package for this flight");
    }
    // The body is whitespace and not empty, so this also fixes that blank text counts as no error
    // text. The override is keyed by the route template, while the expected message carries the
    // real flight id.
    hub_.set_override("GET", "/v1/flights/{id}/eff/packages/latest", answer(404, " \n"));
    EXPECT_EQ(failure_of([&] { get_latest_package(tenant(), f4713); }),
              "exit 6: the hub at http://127.0.0.1"  // scheme and host only
              " is older than this kelvra needs (hub 3.61 or later): it has no /v1/flights/"
              "4f8a2b63-9c1d-4e7f-b5a0-3d6e8c2f1b35/eff/packages/latest. Update the hub, or use a kelvra of "
              "the hub's version.");
}

TEST_F(OpsHub, DownloadGivesTheBytesUnchangedUnderTheSanitisedName) {
    // Binary mode keeps the platform from translating line ends, which would make the comparison
    // with the downloaded bytes fail for no real reason.
    std::ifstream file(std::string(KELVRA_HUB_FIXTURES) + "/eff/4711-package.eff", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named expected instead of reading the file.
    const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string path = kFlightPath + "/eff/packages/" + kPackage4711 + "/download";

    auto package = download_package(tenant(), uuid(kFlight4711), uuid(kPackage4711));
    EXPECT_EQ(package.file_name, "ZZ123_EDDF_LOWW_20260615.eff");
    EXPECT_EQ(package.bytes, expected);

    // A file name that tries to climb out of the download directory. The slashes and the dots
    // around them vanish but the words stay, so `../../.ssh/authorized_keys` becomes
    // `sshauthorized_keys` and not just its last segment. The dot before `eff` in the normal name
    // above survives.
    Override hostile;
    hostile.headers = {{"Content-Disposition", "attachment; filename=../../.ssh/authorized_keys"}};
    hub_.set_override("GET", path, hostile);
    EXPECT_EQ(download_package(tenant(), uuid(kFlight4711), uuid(kPackage4711)).file_name, "sshauthorized_keys");
}

// Runs one download against four answers: a redirect, a 302 with an error body, an empty 404 and a
// body that stalls. Each has its own message, and the exit codes differ: 1 for the 302s, 6 for the
// 404 and 5 for the stall.
TEST_F(OpsHub, DownloadFailuresAreTheirOwn) {
    const std::string path = kFlightPath + "/eff/packages/" + kPackage4711 + "/download";
    const auto download = [&] { download_package(tenant(), uuid(kFlight4711), uuid(kPackage4711)); };

    // No redirect refusal here: a 3xx is an ApiError like any failing status.
    hub_.redirect("GET", path, 302, "https://elsewhere.example/p.eff");
    // Nothing follows the last colon because the redirect carries no error text, and the target
    // address is not named either.
    EXPECT_EQ(failure_of(download), "exit 1: API returned 302 Found: ");
    // Drops the redirect before the same path gets a plain 302, so that the next message can only
    // come from the new answer.
    hub_.clear_overrides();
    hub_.set_override("GET", path, answer(302, R"({"error":"moved"})"));
    EXPECT_EQ(failure_of(download), "exit 1: API returned 302 Found: moved");

    hub_.set_override("GET", path, answer(404, ""));
    // Twenty characters reach just into the hub's address, enough to tell the exit code and the
    // kind of failure without repeating the whole text.
    EXPECT_EQ(failure_of(download).substr(0, 20), "exit 6: the hub at h");

    // The hub sends 4 bytes and then pauses for 2500 ms, while the client below allows 800 ms for
    // the request. The time therefore runs out while the body is being read, not while connecting.
    // Keep the stall clearly longer than the limit, or the case stops testing a timeout.
    Override stall;
    stall.stall_after = 4;
    stall.stall = 2500ms;
    hub_.set_override("GET", path, stall);
    ClientLimits quick;
    quick.request = 800ms;
    const auto client = HubClient::new_tenant(hub_.base_url(), hub_.tenant_keys().at(0), quick);
    const std::string outcome = failure_of([&] { download_package(client, uuid(kFlight4711), uuid(kPackage4711)); });
    // The 33 characters are exactly the fixed prefix. The text after it is not compared, only
    // printed when the check fails.
    EXPECT_EQ(outcome.substr(0, 33), "exit 5: reading the EFF package: ") << outcome;
}

// A package of exactly the ceiling arrives whole; one byte more fails the download.
TEST_F(OpsHub, APackageOfExactlyTheCeilingArrivesAndOneByteMoreFails) {
    const std::string path = kFlightPath + "/eff/packages/" + kPackage4711 + "/download";
    ClientLimits limits;
    // A small ceiling keeps the bodies small, and 4096 bytes is also what the message renders as 4
    // KiB.
    limits.package_bytes = 4096;
    const auto client = HubClient::new_tenant(hub_.base_url(), hub_.tenant_keys().at(0), limits);
    const std::string exact(4096, 'p');
    struct Case {
        const char* label;
        std::string body;
        bool gzip;
        std::string want;
    };
    const std::string too_large =
        "exit 1: reading the EFF package: the answer from " + hub_.base_url() + path + " is larger than 4 KiB";
    // The gzip rows show that the ceiling counts unpacked bytes. 4097 equal letters compress to
    // far less than 4096 bytes, so a limit on the transferred size would let the last row through.
    const Case cases[] = {{"exactly the ceiling", exact, false, "ok"},
                          {"one byte more", exact + "p", false, too_large},
                          {"gzip, exactly the ceiling", exact, true, "ok"},
                          {"gzip, one byte more", exact + "p", true, too_large}};
    for (const auto& c : cases) {
        Override body = answer(200, c.body);
        body.gzip = c.gzip;
        hub_.set_override("GET", path, body);
        // Declared inside the loop so that bytes from an earlier case cannot make a later one
        // pass. It is assigned only when the download returns, hence the check on `ok` below.
        std::string got;
        const std::string outcome = failure_of([&] { got = download_package(client, uuid(kFlight4711), uuid(kPackage4711)).bytes; });
        EXPECT_EQ(outcome, c.want) << c.label;
        if (c.want == "ok") {
            EXPECT_EQ(got, exact) << c.label;
        }
    }
}

// One row of the start-time check: the start the caller asks for, absent when empty, and the times
// of the events the hub answers with.
struct StartCase {
    std::string name;
    std::optional<std::string> from;
    std::vector<std::string> occurred;  // the page's events, in order
    std::string outcome;                // "ok" or the failure's message
};

// Builds an events page with one event per time, numbered from 40, so the second time becomes
// event 41 and a message shows which event it means. The times go into the JSON unescaped and must
// not contain quotes or backslashes.
std::string events_body(const std::vector<std::string>& times) {
    std::string events;
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (i) events += ",";
        events += R"({"id":)" + std::to_string(40 + i) +
                  R"(,"event_id":"6e7f8a9b-0c1d-4e2f-8a3b-4c5d6e7f8a9b","type":"flight.released","occurred_at":")" +
                  times[i] + R"(","payload":null})";
    }
    return R"({"events":[)" + events + R"(],"next_cursor":9,"has_more":false})";
}

// A hub that honours the start never returns an event before it, so an older event shows that the
// parameter was ignored. The failure names the first such event in page order, and a start that is
// not a full date and time skips the check.
TEST_F(OpsHub, EventsOlderThanTheAskedStartMeanTheHubIgnoredIt) {
    // The start is shown in UTC whatever offset was typed: 10:00 at +02:00 appears as 08:00:00Z.
    const std::string older = " is older than 5.7.0: it ignored `from` (2026-03-01T08:00:00Z) and answered event ";
    const std::string tail = ". Update the hub, or read the events by cursor.";
    // Equality passes, so the comparison is strictly older. It works on full precision while the
    // message shows whole seconds: in the nanosecond row start and event print the same time, yet
    // the event is older. In the row without an offset, event 40 at 09:00 passes and 41 at
    // 07:00:00.5 is named as 07:00:00Z.
    const std::vector<StartCase> cases = {
        {"offset start, older event", "2026-03-01T10:00:00+02:00", {"2026-03-01T07:59:59Z"},
         "the hub at " + hub_.base_url() + older + "40 of 2026-03-01T07:59:59Z" + tail},
        {"event exactly at the start", "2026-03-01T10:00:00+02:00", {"2026-03-01T08:00:00Z"}, "ok"},
        {"start without offset is UTC", "2026-03-01T08:00:00", {"2026-03-01T09:00:00Z", "2026-03-01T07:00:00.5Z"},
         "the hub at " + hub_.base_url() + older + "41 of 2026-03-01T07:00:00Z" + tail},
        {"first older one is named", " 2026-03-01T08:00:00.000Z\t", {"2026-03-01T07:00:00Z", "2026-03-01T06:00:00Z"},
         "the hub at " + hub_.base_url() + older + "40 of 2026-03-01T07:00:00Z" + tail},
        {"a nanosecond early", "2026-03-01T08:00:00.000000001Z", {"2026-03-01T08:00:00Z"},
         "the hub at " + hub_.base_url() +
             " is older than 5.7.0: it ignored `from` (2026-03-01T08:00:00Z) and answered event 40 of "
             "2026-03-01T08:00:00Z" + tail},
        {"bare date is not checked", "2026-03-01", {"2020-01-01T00:00:00Z"}, "ok"},
        {"a word is not checked", "yesterday", {"2020-01-01T00:00:00Z"}, "ok"},
        {"no start, no check", std::nullopt, {"1970-01-01T00:00:00Z"}, "ok"},
    };
    for (const auto& c : cases) {
        hub_.set_override("GET", "/v1/events", answer(200, events_body(c.occurred)));
        std::string outcome = "ok";
        try {
            list_events(tenant(), 0, 50, std::nullopt, c.from);
        } catch (const Failure& f) {
            // Reached only by rows that fail, so it pins the kind, while the outcome compared
            // after the loop body's try block also catches a missing failure.
            EXPECT_EQ(f.kind(), FailureKind::HubTooOld) << c.name;
            outcome = f.message();
        }
        EXPECT_EQ(outcome, c.outcome) << c.name;
    }
    // The start goes out as given, spaces and all.
    EXPECT_EQ(hub_.requests().all().back().query, "since=0&limit=50");
    // Index 3 is the fourth row, since each row sends one request; inserting a row before it
    // shifts this index. The surrounding blank and tab are ignored for the check but still sent,
    // as `+` and `%09`.
    EXPECT_EQ(hub_.requests().all().at(3).query,
              "since=0&limit=50&from=+2026-03-01T08%3A00%3A00.000Z%09");
}

// Status 200 alone is not success: the body must say that the tenant was deleted. A false value
// and a missing field both fail, with different messages.
TEST_F(OpsHub, TenantDeletionNeedsTheHubsConfirmation) {
    const Uuid id = uuid(kTenantId);
    const std::string path = std::string("/v1/admin/tenants/") + kTenantId;
    EXPECT_EQ(failure_of([&] { delete_tenant(admin(), id); }), "ok");
    hub_.set_override("DELETE", path, answer(200, R"({"deleted":false})"));
    EXPECT_EQ(failure_of([&] { delete_tenant(admin(), id); }), "exit 1: server did not confirm deletion");
    hub_.set_override("DELETE", path, answer(200, "{}"));
    // Cut after 88 characters, so the position that follows in the decoder's message is not
    // pinned.
    EXPECT_EQ(failure_of([&] { delete_tenant(admin(), id); }).substr(0, 88),
              "exit 1: parsing API response: error decoding response body: missing field `deleted` at l");
}

// Passing a tenant client to an administration call is a programming error, so it raises
// std::logic_error instead of becoming a hub answer.
TEST_F(OpsHub, AdminOperationsRefuseATenantClientBeforeSending) {
    EXPECT_THROW(delete_tenant(tenant(), uuid(kTenantId)), std::logic_error);
    EXPECT_THROW(create_tenant(tenant(), {.name = "x"}), std::logic_error);
    EXPECT_THROW(issue_key(tenant(), uuid(kTenantId), std::nullopt, std::nullopt, std::nullopt), std::logic_error);
    // Checked after all three calls: a refusal that came only after sending would leave a request
    // in the log.
    EXPECT_EQ(hub_.requests().size(), 0u);
}

// The paths in the order the hub logged them, without queries, so a test can compare both which
// requests went out and their sequence.
std::vector<std::string> paths_sent(test_hub::TestHub& hub) {
    std::vector<std::string> paths;
    for (const auto& r : hub.requests().all()) paths.push_back(r.path);
    return paths;
}

// One request lists the sources, then one follows for each source in listed order. An error ends
// the run by throwing, so states already gathered are not returned.
TEST_F(OpsHub, ConnectionCheckAsksSourceBySourceAndStopsAtTheFirstError) {
    auto checks = check_source_connections(tenant());
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].source, "halvo");
    EXPECT_EQ(checks[0].state, ConnectionState::connected);
    // The second source is still asked, as the paths below show; its state comes from the hub's
    // answer.
    EXPECT_EQ(checks[1].state, ConnectionState::not_applicable);
    EXPECT_EQ(paths_sent(hub_), (std::vector<std::string>{"/v1/sources", "/v1/sources/halvo/connection",
                                                          "/v1/sources/tirna/connection"}));

    // Without clearing, the three requests of the first run would still stand at the front of the
    // next comparison.
    hub_.requests().clear();
    // The third source is there to be missed: it follows the failing one, so its absence from the
    // logged paths proves that the check stopped.
    hub_.set_override("GET", "/v1/sources",
                      answer(200, R"({"sources":[{"name":"halvo"},{"name":"tirna"},{"name":"lido"}]})"));
    hub_.set_override("GET", "/v1/sources/tirna/connection", answer(500, R"({"error":"tirna check crashed"})"));
    EXPECT_EQ(failure_of([&] { check_source_connections(tenant()); }),
              "exit 7: API returned 500 Internal Server Error: tirna check crashed");
    EXPECT_EQ(paths_sent(hub_), (std::vector<std::string>{"/v1/sources", "/v1/sources/halvo/connection",
                                                          "/v1/sources/tirna/connection"}));

    hub_.requests().clear();
    // A list answer without the `sources` field counts as no sources, not as a parse failure, and
    // no connection request follows.
    hub_.set_override("GET", "/v1/sources", answer(200, "{}"));
    EXPECT_TRUE(check_source_connections(tenant()).empty());
    EXPECT_EQ(paths_sent(hub_), std::vector<std::string>{"/v1/sources"});
}

// The name holds a slash, a question mark and a hash, which unescaped would change the path, start
// a query or begin a fragment. Escaped, they remain part of one segment.
TEST_F(OpsHub, SourceNamesFromTheHubStayOnePathSegment) {
    hub_.set_override("GET", "/v1/sources/{name}/connection",
                      answer(200, R"({"source":"x","state":"connected"})"));
    // The source is made by hand and handed straight to the fetching step, so no list request
    // precedes it and the first logged request is the one of interest.
    std::vector<SourceInfo> sources(1);
    sources[0].name = "../admin/tenants?x#y";
    fetch_source_connections(tenant(), sources);
    const auto sent = hub_.requests().all().at(0);
    EXPECT_EQ(sent.path, "/v1/sources/..%2Fadmin%2Ftenants%3Fx%23y/connection");
    // An empty query confirms that the question mark in the name was not taken as a separator.
    EXPECT_EQ(sent.query, "");
}

// A negative number, a fraction, a missing field and a non-object are all parse failures, so a
// caller never gets a made-up count. An empty 404 and a 500 keep their own exit codes, 6 and 7.
TEST_F(OpsHub, FlightAcknowledgementFailsOnAnythingButACount) {
    const std::string path = std::string("/v1/dispatch/exceptions/flights/") + kFlight4711 + "/acknowledge";
    const auto ack = [&] { acknowledge_flight_exceptions(tenant(), uuid(kFlight4711), "ops"); };
    struct Case {
        int status;
        const char* body;
        const char* failure_start;
    };
    const Case cases[] = {
        {200, R"({"acknowledged":-1})", "exit 1: parsing API response: "},
        {200, R"({"acknowledged":2.5})", "exit 1: parsing API response: "},
        {200, R"({"count":2})", "exit 1: parsing API response: "},
        {200, "[]", "exit 1: parsing API response: "},
        {404, "", "exit 6: the hub at http://127.0.0.1 is older than this kelvra needs"},
        {500, R"({"error":"boom"})", "exit 7: API returned 500 Internal Server Error: boom"},
    };
    for (const auto& c : cases) {
        hub_.set_override("POST", path, answer(c.status, c.body));
        const std::string failure = failure_of(ack);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(failure.rfind(c.failure_start, 0), 0u) << c.body << " gave " << failure;
    }
    hub_.clear_overrides();
    hub_.redirect("POST", path, 307, "https://elsewhere.example/ack");
    // Unlike the package download, a redirect here produces a failure that names the target.
    EXPECT_NE(failure_of(ack).find("https://elsewhere.example/ack"), std::string::npos) << failure_of(ack);
}

}  // namespace
}  // namespace kelvra::test
