// What the exceptions, notes, webhooks and analytics commands print, as golden texts, and
// the member order of their --json records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/analytics/analytics_report.hpp"
#include "commands/exceptions/exception_texts.hpp"
#include "commands/notes/note_texts.hpp"
#include "commands/webhooks/webhook_texts.hpp"
#include "json-io/json_value.hpp"
#include "support/golden_file.hpp"

namespace kelvra {
namespace {

// The path starts at KELVRA_SOURCE_DIR, so the working directory of the test run doesn't matter.
void expect_golden(const std::string& name, const std::string& actual) {
    test_support::expect_golden_file(std::string(KELVRA_SOURCE_DIR) + "/tests/commands-ops/golden/" + name, actual);
}

// Records come from JSON instead of being filled field by field, so absent members, nulls and id
// parsing take the reader's route before a text is built.
template <class T>
T read(std::string_view json) {
    return jio::read_record<T>(json);
}

// The members in `more` are spliced in between a comma and the closing brace, so it must hold at
// least one member and must not end in a comma. Each caller supplies detected_at there.
std::string exception_json(const char* id, const char* more) {
    return std::string(R"({"id":")") + id +
           R"(","canonical_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","exception_type":"notam_new","severity":"warn",)"
           R"("detail":null,"std":null,"halvo_id":4711,)" +
           more + "}";
}

// The three rows step down in what can label a flight: a flight number with both airports, both
// airports alone, then just the departure. Their times carry no fraction, milliseconds and
// microseconds, so all three widths pass through the table.
TEST(ExceptionTexts, TableFlightLabelsAndPageLine) {
    ExceptionListResponse answer;
    answer.exceptions = {
        read<FlightExceptionRow>(exception_json(
            "e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8",
            R"("detected_at":"2026-03-01T06:40:12Z","flight_number":"ZZ123","dep":"EDDF","dest":"LOWW")")),
        read<FlightExceptionRow>(exception_json("f2b3c4d5-e6f7-4a81-92a3-b4c5d6e7f809",
                                                R"("detected_at":"2026-03-01T06:40:12.250Z","dep":"EDDF","dest":"LOWW",)"
                                                R"("acknowledged_at":"2026-03-01T07:00:00Z","acknowledged_by":"ops")")),
        read<FlightExceptionRow>(exception_json("0c1d2e3f-4a5b-4c6d-9e7f-8a9b0c1d2e3f",
                                                R"("detected_at":"2026-03-01T06:40:12.000001Z","dep":"EDDF")")),
    };
    // Set after reading, this puts a raw escape byte into a table cell without going through JSON.
    // The y is no hex digit, so the literal needs no split.
    answer.exceptions[2].exception_type = "x\x1by";
    answer.pagination = {1, 50, 0, 0};
    expect_golden("exceptions_list.txt", exceptions_list_text(answer, false));

    // The last two numbers are the total and the page count: 120 rows at 50 a page make 3 pages,
    // and the line reads "Page 2 of 3 (120 total)".
    answer.pagination = {2, 50, 120, 3};
    const std::string text = exceptions_list_text(answer, true);
    // Looks at the tail alone. If the page line were missing, rfind would return npos and substr
    // would throw, which also fails the test.
    EXPECT_EQ(text.substr(text.rfind("Page")), "Page 2 of 3 (120 total)\n");

    // The pagination still claims 120 rows here, yet an empty list gives just the one-line
    // message. The flag chooses the wording: false says that the list was limited to
    // unacknowledged exceptions.
    answer.exceptions.clear();
    EXPECT_EQ(exceptions_list_text(answer, false), "No exceptions (unacknowledged).\n");
    EXPECT_EQ(exceptions_list_text(answer, true), "No exceptions.\n");
}

TEST(ExceptionTexts, AcknowledgementLineAndJsonOrder) {
    auto row = read<FlightExceptionRow>(exception_json(
        "e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8",
        R"("detected_at":"2026-03-01T06:40:12Z","flight_number":"ZZ123","acknowledged_by":"ops-desk")"));
    EXPECT_EQ(exception_ack_text(row), "Acknowledged notam_new exception for ZZ123 (ops-desk)\n");
    // With both optionals gone, the line falls back to canonical_id for the flight and to
    // "unspecified" for the person.
    row.acknowledged_by.reset();
    row.flight_number.reset();
    EXPECT_EQ(exception_ack_text(row),
              "Acknowledged notam_new exception for 9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13 (unspecified)\n");
    // Members come out in the record's own order, not in that of the input, where std and halvo_id
    // stood before detected_at. Absent members are written as null, so a consumer finds the same
    // keys in both cases.
    EXPECT_EQ(jio::write_record(row, jio::Layout::compact),
              R"({"id":"e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8","canonical_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13",)"
              R"("exception_type":"notam_new","severity":"warn","detail":null,"detected_at":"2026-03-01T06:40:12Z",)"
              R"("acknowledged_at":null,"acknowledged_by":null,"flight_number":null,"dep":null,"dest":null,"std":null,)"
              R"("halvo_id":4711})");
}

TEST(NoteTexts, TableWithOffsetTimesAbsentAuthorsAndLongBodies) {
    const auto notes = read<std::vector<FlightNoteRow>>(R"([
        {"id":"c4d5e6f7-a8b9-4c0d-9e1f-2a3b4c5d6e7f","author":"ops desk","body":"LOWW RWY 16/34 closed.",
         "created_at":"2026-03-14T08:15:00Z"},
        {"id":"d5e6f7a8-b9c0-4d1e-8f2a-3b4c5d6e7f80","author":null,"body":"Crew informed.\nFuel   checked\u0007.",
         "created_at":"2026-03-14T08:15:00.250Z"}])");
    expect_golden("notes_list.txt", notes_list_text(notes, FlightRef(HalvoNumber{"4711"})));
    // The table writes the UTC offset out as +00:00 and keeps the fraction as sent, .250 with its
    // trailing zero. The JSON record below keeps the original Z form.
    EXPECT_EQ(note_table_row(notes[1]).when, "2026-03-14T08:15:00.250+00:00");
    EXPECT_EQ(note_table_row(notes[1]).author, "—");
    EXPECT_EQ(notes_list_text({}, FlightRef(HalvoNumber{"4711"})), "No handover notes for HALVO flight 4711.\n");
    // Uuid::parse yields an optional that is dereferenced unchecked, so the literal must be valid.
    // Its capitals come out in lower case, and this kind of reference reads "flight" where a
    // number reads "HALVO flight".
    EXPECT_EQ(note_added_text(FlightRef(*Uuid::parse("9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13"))),
              "Note added to flight 9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13.\n");
    // JSON output leaves the body alone: newline, three blanks and control byte all survive, the
    // last as an escape.
    EXPECT_EQ(jio::write_record(notes[1], jio::Layout::compact),
              R"({"id":"d5e6f7a8-b9c0-4d1e-8f2a-3b4c5d6e7f80","author":null,"body":"Crew informed.\nFuel   checked\u0007.",)"
              R"("created_at":"2026-03-14T08:15:00.250Z"})");
}

// The entries cover three states as well as the three forms of events: a filled list, null and an
// empty list. The first is both active and auto_disabled, and the last has an escape byte in its
// URL.
const char* kWebhooks = R"([
    {"id":"f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102","url":"https://ops.example/hooks","label":"ops desk","active":true,
     "auto_disabled":true,"consecutive_failures":3,"events":["exception.raised","flight.released"],
     "created_at":"2026-06-15T06:05:00Z"},
    {"id":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d","url":"https://crew.example/n","label":"","active":false,
     "auto_disabled":true,"consecutive_failures":12,"events":null,"created_at":"2026-05-02T09:30:00Z"},
    {"id":"b2c3d4e5-f6a7-4b8c-9d0e-1f2a3b4c5d6e","url":"https://audit.example/k\u001b[0m","label":"audit",
     "active":false,"auto_disabled":false,"consecutive_failures":0,"events":[],"created_at":"2026-04-20T12:00:00Z"}])";

TEST(WebhookTexts, StatesEventsAndLabels) {
    const auto list = read<std::vector<WebhookEntry>>(kWebhooks);
    expect_golden("webhooks_list.txt", webhooks_list_text(list));
    const std::vector<std::string> states = {webhook_state_text(list[0]), webhook_state_text(list[1]),
                                             webhook_state_text(list[2])};
    // The active flag is decisive: the first entry reads "active" despite auto_disabled and 3
    // failures. The failure count shows up just for an inactive entry that was auto-disabled.
    EXPECT_EQ(states, (std::vector<std::string>{"active", "auto-disabled (12 failures)", "inactive"}));
    EXPECT_EQ(webhook_events_text(list[0].events), "exception.raised,flight.released");
    // Null and an empty list must stay apart: null stands for all events, while an empty list
    // gives an empty cell.
    EXPECT_EQ(webhook_events_text(list[1].events), "all");
    EXPECT_EQ(webhook_events_text(list[2].events), "");
    // An empty label becomes a dash in the table but stays "" in the JSON record below.
    EXPECT_EQ(webhook_table_row(list[1]).label, "—");
    EXPECT_EQ(webhooks_list_text({}), "No webhooks registered.\n");
    EXPECT_EQ(jio::write_record(list[1], jio::Layout::compact),
              R"({"id":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d","url":"https://crew.example/n","label":"","active":false,)"
              R"("auto_disabled":true,"consecutive_failures":12,"events":null,"created_at":"2026-05-02T09:30:00Z"})");
}

TEST(WebhookTexts, SecretIsShownOnceWithItsStandardFormWhenSent) {
    auto created = read<CreatedWebhook>(R"({"id":"F7A8B9C0-D1E2-4F3A-8B4C-5D6E7F809102","secret":"whsec_1",
        "standard_webhooks_secret":"whsec_2","url":"https://ops.example/h","label":"desk","events":null,
        "created_at":"2026-06-15T06:05:00Z"})");
    expect_golden("webhook_created.txt", webhook_created_text(created));
    // Without the second secret the text ends after the first one. The JSON then omits that member
    // altogether, unlike the optionals elsewhere in these tests that are written as null.
    created.standard_webhooks_secret.reset();
    created.events = std::vector<std::string>{"a", "b"};
    EXPECT_EQ(webhook_created_text(created),
              "Registered webhook f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102\n"
              "  URL:    https://ops.example/h\n"
              "  Events: a,b\n"
              "\n"
              "Signing secret (shown only once, store it now):\n"
              "  whsec_1\n");
    EXPECT_EQ(jio::write_record(created, jio::Layout::compact),
              R"({"id":"f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102","secret":"whsec_1","url":"https://ops.example/h",)"
              R"("label":"desk","events":["a","b"],"created_at":"2026-06-15T06:05:00Z"})");
    EXPECT_EQ(webhook_deleted_text(created.id), "Deleted webhook f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102\n");
}

// `from` gets a Z when it carries no offset, and airport codes are upper-cased. The end of the
// window already has its Z and must not get a second one.
TEST(AnalyticsReport, QueryFromTheWindow) {
    struct Case {
        const char* from;
        std::optional<std::string> dep;
        const char* sent_from;
        std::optional<std::string> sent_dep;
    };
    // The -05:00 case shows that a negative offset is recognised although the date has dashes too.
    // Upper-casing touches ASCII letters alone, so é stays. Empty input isn't special: an empty
    // `from` becomes "Z", and an empty dep remains present instead of turning into an absent one.
    const Case cases[] = {
        {"2026-01-01T00:00:00", "omaa", "2026-01-01T00:00:00Z", "OMAA"},
        {"2026-01-01T00:00:00+04:00", "Ed-dF é", "2026-01-01T00:00:00+04:00", "ED-DF é"},
        {"2026-01-01T00:00:00-05:00", std::nullopt, "2026-01-01T00:00:00-05:00", std::nullopt},
        {"", "", "Z", ""},
    };
    for (const auto& c : cases) {
        const auto q = analytics_query_from_window(c.from, "2026-01-31T23:59:59Z", c.dep, "vtbs");
        EXPECT_EQ(q.from, c.sent_from);
        EXPECT_EQ(q.to, "2026-01-31T23:59:59Z");
        EXPECT_EQ(q.dep, c.sent_dep);
        EXPECT_EQ(q.dest, "VTBS");
        // The conversion to the query must keep an absent dep absent and an empty one present.
        EXPECT_EQ(q.query().dep.has_value(), c.sent_dep.has_value());
    }
}

// Five actual_vs_planned rows against two routes and one FIR mean that a limit of 3 cuts one
// section and leaves the others whole. The second route has nulls in its optional columns and a
// negative flight count.
const char* kFuel = R"({
  "route_stats":[
    {"dep":"EDDF","dest":"LOWW","flights":14,"avg_ramp_fuel":6278.5,"avg_trip_fuel":3149.5,"avg_contingency":158.0,
     "avg_tow":64478.4,"avg_zfw":58400.0,"weight_unit":"kg"},
    {"dep":null,"dest":"LEPA","flights":-1,"avg_ramp_fuel":null,"avg_trip_fuel":null,"avg_contingency":null,
     "avg_tow":null,"avg_zfw":null,"weight_unit":null}],
  "fir_costs":[{"fir":"EDGG","total_cost":1234.5,"currency":"EUR","flights":14}],
  "actual_vs_planned":[
    {"dep":"EDDF","dest":"LOWW","flights":1,"avg_planned_trip_kg":3150,"avg_planned_ramp_kg":6278,"avg_actual_burn_kg":3098,"avg_variance_kg":12.4},
    {"dep":"","dest":"A","flights":2,"avg_planned_trip_kg":null,"avg_planned_ramp_kg":null,"avg_actual_burn_kg":null,"avg_variance_kg":-7.6},
    {"dep":"B","dest":"C","flights":3,"avg_planned_trip_kg":13.5,"avg_planned_ramp_kg":null,"avg_actual_burn_kg":12.5,"avg_variance_kg":0},
    {"dep":"D","dest":"E","flights":4,"avg_planned_trip_kg":null,"avg_planned_ramp_kg":null,"avg_actual_burn_kg":null,"avg_variance_kg":-0.3},
    {"dep":"F","dest":"G","flights":5,"avg_planned_trip_kg":null,"avg_planned_ramp_kg":null,"avg_actual_burn_kg":null,"avg_variance_kg":null}],
  "period":{"from":"2026-06-01T00:00:00Z","to":"2026-06-15T23:59:59Z"}})";

TEST(AnalyticsReport, FuelSectionsWithTopAndSignedVariance) {
    const auto fuel = read<FuelAnalyticsResponse>(kFuel);
    expect_golden("analytics_fuel_top3.txt", fuel_report_text(fuel, 3));
    const std::vector<std::string> variance = {
        actual_vs_planned_table_row(fuel.actual_vs_planned[0]).variance,
        actual_vs_planned_table_row(fuel.actual_vs_planned[1]).variance,
        actual_vs_planned_table_row(fuel.actual_vs_planned[2]).variance,
        actual_vs_planned_table_row(fuel.actual_vs_planned[3]).variance,
        actual_vs_planned_table_row(fuel.actual_vs_planned[4]).variance};
    // The sign comes from the unrounded value: -0.3 rounds to zero but still prints "-0", while a
    // true 0 prints "+0". 12.4 gives "+12" and -7.6 gives "-8"; null becomes a dash.
    EXPECT_EQ(variance, (std::vector<std::string>{"+12", "-8", "+0", "-0", "—"}));
    // Ties go to the even neighbour.
    EXPECT_EQ(actual_vs_planned_table_row(fuel.actual_vs_planned[2]).plan_trip, "14");
    // 12.5 goes down to 12, whereas rounding halves up would give 13.
    EXPECT_EQ(actual_vs_planned_table_row(fuel.actual_vs_planned[2]).actual, "12");
    // An empty departure stays empty; just null turns into a dash, as the route row below shows.
    EXPECT_EQ(actual_vs_planned_table_row(fuel.actual_vs_planned[1]).dep, "");
    EXPECT_EQ(fuel_route_table_row(fuel.route_stats[1]).dep, "—");

    // 50 exceeds each section's row count, so no truncation notice may appear.
    const std::string all = fuel_report_text(fuel, 50);
    EXPECT_EQ(all.find("(showing top"), std::string::npos);

    // The period is the last member of the aggregate. Its escape byte becomes a blank, which
    // together with the separator's own blank gives two before the arrow. Each empty section has a
    // message of its own.
    const FuelAnalyticsResponse empty{{}, {}, {}, {"a\x1b", "b"}};
    EXPECT_EQ(fuel_report_text(empty, 50),
              "Period: a  -> b\n\n"
              "Route stats: no data.\n\n"
              "Actual vs planned: no post-flight data submitted yet.\n\n"
              "FIR costs: no data.\n\n");
}

TEST(AnalyticsReport, DelaysAndRoutesWithTopZeroAndEmptyAnswers) {
    const auto delays = read<DelayAnalyticsResponse>(R"({"delay_codes":[
        {"code":"81","description":"ATFM due to restriction at destination","occurrences":12,"total_delay_min":210,"avg_delay_min":7.25},
        {"code":"93","description":null,"occurrences":3,"total_delay_min":null,"avg_delay_min":7.26}],
        "period":{"from":"f","to":"t"}})");
    expect_golden("analytics_delays.txt", delay_report_text(delays, 50));
    // Zero means no rows, not "no limit", and the notice still counts the 2 that exist. Searching
    // for the last "\n(showing" isolates that line from the table above it.
    const std::string top0 = delay_report_text(delays, 0);
    EXPECT_EQ(top0.substr(top0.rfind("\n(showing")), "\n(showing top 0 of 2 — use --top N for more)\n");
    EXPECT_EQ(delay_report_text({{}, {"f", "t"}}, 50), "Period: f -> t\n\nNo delay data in this period.\n");

    std::vector<RouteAnalyticsRow> routes;
    // Builds EDDA to EDDE with flights falling from 10 to 6, average delays rising from 8.5 to
    // 12.5 and totals from 119 to 123, so each row can be told apart in the golden texts.
    for (int i = 0; i < 5; ++i)
        routes.push_back({"EDD" + std::string(1, static_cast<char>('A' + i)), "LOWW", 10 - i, 6310.5, 3098.0,
                          8.5 + i, 119 + i});
    // The last row loses its optionals. It lies beyond the first three, so the rendering with a
    // limit of 5 is there to cover them. That limit equals the row count, the boundary at which
    // nothing is left out.
    routes[4].dep.reset();
    routes[4].avg_delay_min.reset();
    routes[4].total_delay_min.reset();
    const RouteAnalyticsResponse answer{routes, {"2026-06-15T00:00:00Z", "2026-06-15T23:59:00Z"}};
    expect_golden("analytics_routes_top3.txt", route_report_text(answer, 3));
    expect_golden("analytics_routes_all.txt", route_report_text(answer, 5));
    EXPECT_EQ(route_report_text({{}, {"f", "t"}}, 50), "Period: f -> t\n\nNo route data in this period.\n");
}

TEST(AnalyticsReport, JsonKeepsEveryRowAndWritesNulls) {
    const auto fuel = read<FuelAnalyticsResponse>(kFuel);
    const std::string json = jio::write_record(fuel, jio::Layout::compact);
    // rfind with start position 0 can match at the beginning alone, so this is a prefix test:
    // route_stats must open the object, and 158.0 must keep its decimal.
    EXPECT_EQ(json.rfind(R"({"route_stats":[{"dep":"EDDF","dest":"LOWW","flights":14,"avg_ramp_fuel":6278.5,)"
                         R"("avg_trip_fuel":3149.5,"avg_contingency":158.0,"avg_tow":64478.4,"avg_zfw":58400.0,)"
                         R"("weight_unit":"kg"},)",
                         0),
              0u);
    EXPECT_NE(json.find(R"({"dep":null,"dest":"LEPA","flights":-1,"avg_ramp_fuel":null,)"), std::string::npos);
    EXPECT_NE(json.find(R"("fir_costs":[{"fir":"EDGG","total_cost":1234.5,"currency":"EUR","flights":14}],"actual_vs_planned":[)"),
              std::string::npos);
    // This fragment runs to the closing brace. It shows that the fifth row, the one a limit of 3
    // would drop, is still written and that period comes last.
    EXPECT_NE(json.find(R"("avg_variance_kg":null}],"period":{"from":"2026-06-01T00:00:00Z","to":"2026-06-15T23:59:59Z"}})"),
              std::string::npos);
}

}  // namespace
}  // namespace kelvra
