// `exceptions`, `notes`, `webhooks` and `analytics` through the real binary: what they
// print and what the hub is sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "command_run.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;

constexpr const char* kException4711 = "e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8";
constexpr const char* kWebhook = "f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102";

// Answers and profiles are set up before run(), and the hub's record of requests is read after it.
// That record grows from run to run, so the readers below take the latest match and some tests
// clear it first.
class OpsCommands : public CommandRun {
protected:
    // The answer stays in force for later runs of the same test, so one call can serve several
    // run() lines.
    void answer(const char* method, const std::string& path, int status, const std::string& body) {
        test_hub::Override o;
        o.status = status;
        o.body = body;
        hub_->set_override(method, path, o);
    }
    // Opening the stream truncates the file, so each call replaces the whole store. The temporary
    // stream is closed at the end of the statement, which puts the text on disk before the next
    // run() reads it.
    void write_profiles(const std::string& text) {
        const auto dir = std::filesystem::path(home_.path()) / ".config" / "kelvra";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "profiles.toml") << text;
    }
    // With no matching request the result is "(none)": the comparison then fails with a readable
    // value, where back() on an empty list would be undefined behaviour.
    std::string last_body(const char* method, const std::string& path) {
        const auto sent = hub_->requests().matching(method, path);
        return sent.empty() ? "(none)" : sent.back().body;
    }
    // The query is compared as it was sent, still percent-encoded, so a colon shows up as %3A.
    std::string last_query(const std::string& path) {
        const auto sent = hub_->requests().matching("GET", path);
        return sent.empty() ? "(none)" : sent.back().query;
    }
    std::string ack_path() const { return std::string("/v1/dispatch/exceptions/") + kException4711 + "/acknowledge"; }
};

TEST_F(OpsCommands, ExceptionsListTableEmptyAndJson) {
    const auto r = run({"exceptions", "list"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The defaults are sent explicitly, not left to the hub: unacknowledged only, page 1, 50 per
    // page.
    EXPECT_EQ(last_query("/v1/dispatch/exceptions"), "unacknowledged=true&page=1&per_page=50");
    expect_golden("exceptions_list.txt", r.out);

    EXPECT_EQ(run({"exceptions", "list", "--all", "--page", "2", "--per-page", "7"}).exit_code, 0);
    // --all turns the filter to false instead of dropping the parameter.
    EXPECT_EQ(last_query("/v1/dispatch/exceptions"), "unacknowledged=false&page=2&per_page=7");

    // This empty page answers the three runs that follow. The sentence for people names the filter
    // unless --all lifted it, while --json still prints the whole record with its pagination.
    answer("GET", "/v1/dispatch/exceptions", 200,
           R"({"exceptions":[],"pagination":{"page":1,"per_page":50,"total":0,"total_pages":0}})");
    EXPECT_EQ(run({"exceptions", "list"}).out, "No exceptions (unacknowledged).\n");
    EXPECT_EQ(run({"exceptions", "list", "--all"}).out, "No exceptions.\n");
    EXPECT_EQ(run({"--json", "exceptions", "list"}).out,
              "{\n  \"exceptions\": [],\n  \"pagination\": {\n    \"page\": 1,\n    \"per_page\": 50,\n"
              "    \"total\": 0,\n    \"total_pages\": 0\n  }\n}\n");
}

TEST_F(OpsCommands, AcknowledgingNamesWhoAskedForIt) {
    // A profile is active and --by is given as well: the option wins, so "night desk" is sent and
    // not "ops".
    write_profiles("active = \"ops\"\n[profiles.ops]\napi_key = \"k\"\nbase_url = \"http://x\"\n");
    auto r = run({"exceptions", "ack", kException4711, "--by", "night desk"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The name in parentheses is taken from the hub's answer, not from the request: "night desk"
    // went out and "ops-desk" came back.
    EXPECT_EQ(r.out, "Acknowledged notam_new exception for ZZ123 (ops-desk)\n");
    EXPECT_EQ(last_body("POST", ack_path()), R"({"acknowledged_by":"night desk"})");

    // A broken store fails before anything is sent.
    write_profiles("active = \"ops\"\n[profiles\n");
    // The acknowledgement above is already on record; without clearing it the count of 0 below
    // could not hold.
    hub_->requests().clear();
    r = run({"exceptions", "ack", kException4711});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("error: parsing "));
    EXPECT_EQ(hub_->requests().size(), 0u);

    // With the store readable again and no --by, the active profile's name is sent.
    write_profiles("active = \"ops\"\n[profiles.ops]\napi_key = \"k\"\nbase_url = \"http://x\"\n");
    EXPECT_EQ(run({"exceptions", "ack", kException4711}).exit_code, 0);
    EXPECT_EQ(last_body("POST", ack_path()), R"({"acknowledged_by":"ops"})");

    // No active profile and no --by leaves nobody to name. The answer also lacks a flight number
    // and an acknowledger, so the line falls back to the route, EDDF→LOWW, and to "unspecified".
    write_profiles("[profiles.ops]\napi_key = \"k\"\nbase_url = \"http://x\"\n");
    answer("POST", ack_path(), 200,
           R"({"id":"e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8","canonical_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13",)"
           R"("exception_type":"notam_new","severity":"warn","detail":null,"detected_at":"2026-06-15T05:12:40Z",)"
           R"("acknowledged_at":"2026-06-15T05:20:03Z","acknowledged_by":null,"flight_number":null,"dep":"EDDF",)"
           R"("dest":"LOWW","std":null,"halvo_id":null})");
    r = run({"exceptions", "ack", kException4711});
    EXPECT_EQ(r.out, "Acknowledged notam_new exception for EDDF→LOWW (unspecified)\n");
    // An unknown name is sent as an explicit null here, whereas `notes add` leaves its author
    // member out.
    EXPECT_EQ(last_body("POST", ack_path()), R"({"acknowledged_by":null})");

    const auto json = run({"--json", "exceptions", "ack", kException4711});
    EXPECT_THAT(json.out, HasSubstr("\"acknowledged_at\": \"2026-06-15T05:20:03Z\",\n  \"acknowledged_by\": null,"));

    // The answer set above covers only the path of kException4711, so this id gets the hub's own
    // 404, which ends the run with exit code 4.
    const auto unknown = run({"exceptions", "ack", "00000000-0000-4000-8000-000000000000", "--by", "x"});
    EXPECT_EQ(unknown.exit_code, 4);
    EXPECT_EQ(unknown.err, "error: API returned 404 Not Found: exception not found\n");
}

TEST_F(OpsCommands, NotesListAndAdd) {
    auto r = run({"notes", "list", "4711"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    expect_golden("notes_4711.txt", r.out);
    // An empty list is a sentence for people but stays a valid JSON document, "[]", under --json.
    EXPECT_EQ(run({"notes", "list", "4712"}).out, "No handover notes for HALVO flight 4712.\n");
    EXPECT_EQ(run({"--json", "notes", "list", "4712"}).out, "[]\n");

    // Notes are posted under the flight's id even when the command was given the number 4711, so
    // the number has to be resolved before the POST.
    const std::string notes_path = std::string("/v1/flights/") + kFlight4711 + "/notes";
    write_profiles("active = \"ops-day\"\n[profiles.ops-day]\napi_key = \"k\"\nbase_url = \"http://x\"\n");
    r = run({"notes", "add", "4711", "Fuel checked."});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Note added to HALVO flight 4711.\n");
    EXPECT_EQ(last_body("POST", notes_path), R"({"author":"ops-day","body":"Fuel checked."})");

    write_profiles("[profiles.ops-day]\napi_key = \"k\"\nbase_url = \"http://x\"\n");
    // The flight is given by id this time, and the line feed in the text has to arrive escaped
    // inside the JSON string.
    r = run({"--json", "notes", "add", kFlight4711, "Two\nlines"});
    EXPECT_EQ(last_body("POST", notes_path), R"({"body":"Two\nlines"})");
    EXPECT_THAT(r.out, HasSubstr("\"author\": \"ops desk\",\n  \"body\": \"Fuel figures checked with the crew.\""));

    // An unknown flight ends before any note call.
    hub_->requests().clear();
    r = run({"notes", "add", "4799", "x"});
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_THAT(r.err, HasSubstr("HALVO flight 4799 is not among the hub's flights"));
    // Lookup requests may appear in the record; what must not appear is a request to a notes path.
    for (const auto& sent : hub_->requests().all()) EXPECT_EQ(sent.path.find("/notes"), std::string::npos);
    EXPECT_EQ(run({"notes", "list", "4799"}).exit_code, 4);
    EXPECT_EQ(run({"notes", "add", "4711", "x", "--author", "me"}).exit_code, 0);
    EXPECT_EQ(last_body("POST", notes_path), R"({"author":"me","body":"x"})");
}

TEST_F(OpsCommands, WebhooksListAddRemove) {
    auto r = run({"webhooks", "list"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    expect_golden("webhooks_list.txt", r.out);
    const auto json = run({"--json", "webhooks", "list"});
    // A null list of events is passed on as null, not turned into an empty array.
    EXPECT_THAT(json.out, HasSubstr("\"consecutive_failures\": 12,\n    \"events\": null,"));
    answer("GET", "/v1/webhooks", 200, "[]");
    EXPECT_EQ(run({"webhooks", "list"}).out, "No webhooks registered.\n");
    EXPECT_EQ(run({"--json", "webhooks", "list"}).out, "[]\n");

    // --events can be repeated and can hold a comma-separated list: two names from the first and
    // one from the second become a single array of three, in the order given. The label was not
    // given and is sent as null.
    r = run({"webhooks", "add", "https://ops.example/h", "--events", "exception.raised,flight.released", "--events",
             "eff.package_stale"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(last_body("POST", "/v1/webhooks"),
              R"({"url":"https://ops.example/h","label":null,"events":["exception.raised","flight.released","eff.package_stale"]})");
    expect_golden("webhook_added.txt", r.out);

    // --json is accepted after the subcommand too, and the confirmation of a removal stays plain
    // text even then.
    r = run({"webhooks", "remove", kWebhook, "--json"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, std::string("Deleted webhook ") + kWebhook + "\n");
    EXPECT_EQ(hub_->requests().matching("DELETE", std::string("/v1/webhooks/") + kWebhook).size(), 1u);
    r = run({"webhooks", "remove", "00000000-0000-4000-8000-000000000000"});
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(r.out, "");
}

TEST_F(OpsCommands, AnalyticsReportsAndTheirQuery) {
    auto r = run({"analytics", "routes", "--from", "2026-06-15T00:00", "--to", "2026-06-15T23:59"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // A time without a zone gets a Z appended before encoding: 2026-06-15T00:00 becomes
    // 2026-06-15T00%3A00Z.
    EXPECT_EQ(last_query("/v1/analytics/routes"), "from=2026-06-15T00%3A00Z&to=2026-06-15T23%3A59Z");
    expect_golden("analytics_routes.txt", r.out);

    r = run({"analytics", "fuel", "--from", "2026-06-01T00:00:00+02:00", "--to", "t", "--dep", "omaa", "--dest",
             "vtbs", "--aircraft", "d-aqzx", "--top", "1"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // A time with an offset keeps it, its plus sign encoded as %2B because a bare plus can be read
    // as a space. "t" becomes "tZ", so the text is not checked as a date before sending. Airport
    // codes are upper-cased, the aircraft goes out as typed, and --top is not part of the query.
    EXPECT_EQ(last_query("/v1/analytics/fuel"),
              "from=2026-06-01T00%3A00%3A00%2B02%3A00&to=tZ&dep=OMAA&dest=VTBS&aircraft=d-aqzx");
    expect_golden("analytics_fuel_top1.txt", r.out);

    r = run({"--json", "analytics", "delays", "--from", "a", "--to", "b", "--top", "0"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The 18 characters are the opening brace, the line feed, two spaces, the quoted key of 13 and
    // the colon, so nothing may be printed ahead of the document.
    EXPECT_EQ(r.out.substr(0, 18), "{\n  \"delay_codes\":");
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("Period:")));

    // The order of the two times is left to the hub: its 400 gives exit code 2, and its own
    // message ends the error line.
    answer("GET", "/v1/analytics/delays", 400, R"({"error":"from must be before to"})");
    r = run({"analytics", "delays", "--from", "b", "--to", "a"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "error: API returned 400 Bad Request: from must be before to\n");
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace kelvra::test
