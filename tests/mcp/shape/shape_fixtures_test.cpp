// The stand-in hub's sample answers, decoded as the client decodes them, shaped and checked
// against the tools' output-schema documents.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "mcp/shape/actual_vs_planned.hpp"
#include "mcp/shape/analytics.hpp"
#include "mcp/shape/area_notams.hpp"
#include "mcp/shape/eff.hpp"
#include "mcp/shape/evidence_trail.hpp"
#include "mcp/shape/exception_board.hpp"
#include "mcp/shape/flight_changes.hpp"
#include "mcp/shape/flight_notams.hpp"
#include "mcp/shape/notam_changes.hpp"
#include "mcp/shape/recent_events.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "mcp/shape_support.hpp"
#include "mcp/shape_test_support.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"
#include "models/flight/ofp.hpp"
#include "models/flight/weather.hpp"
#include "models/ops/analytics.hpp"
#include "models/ops/eff_packages.hpp"
#include "models/ops/eff_readiness.hpp"
#include "models/ops/events.hpp"
#include "models/ops/evidence.hpp"
#include "models/ops/exceptions.hpp"
#include "models/ops/notes.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using test::schema_breaks;
using test::schema_document;

// A failure is reported with the tool's name and the first break. It doesn't end the calling test,
// so one run can show several tools that don't fit.
void expect_fits(const char* tool, const json& result) {
    const auto breaks = schema_breaks(schema_document(tool), result);
    EXPECT_TRUE(breaks.empty()) << tool << ": " << (breaks.empty() ? "" : breaks.front());
}

// Parsed during static initialization, before the tests run. It is the same id that the
// flight_notams sample is expected to report.
const Uuid kSample4711 = *Uuid::parse("9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13");

TEST(ShapedSampleAnswers, NotamTools) {
    const auto briefed = test::fixture_record<FlightNotams>("flights/4711-notams-by-phase.json");
    const auto current = test::fixture_record<FlightNotams>("flights/4711-notams-by-phase-current.json");
    const json flight = shape_flight_notams(current, std::nullopt, "all", 25);
    expect_fits("flight_notams", flight);
    EXPECT_EQ(flight["flight_id"], "9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13");
    // Guards the schema check above, which an answer with no notams could also pass.
    EXPECT_GT(flight["total"].get<int>(), 0);

    const auto airports = test::fixture_record<Notams>("notams/airports-EDDF-LOWW.json");
    // The airport answer goes without a SIGMET request, while the FIR answer below passes a
    // fetched list by pointer. Both forms have to fit the one area_notams schema.
    expect_fits("area_notams", shape_area_notams(airports, SigmetsNotAsked{}, "all", 25));
    const auto firs = test::fixture_record<Notams>("notams/firs-EDGG-EDMM-LOVV.json");
    const auto sigmets = test::fixture_record<SigmetList>("sigmets/EDGG-EDMM-LOVV.json");
    const json area = shape_area_notams(firs, &sigmets, "warn", 25);
    expect_fits("area_notams", area);
    // The warn floor filters notams and leaves SIGMETs alone, so their number must equal that of
    // the decoded list.
    EXPECT_EQ(area["sigmets"].size(), sigmets.sigmets.size());

    // The sample's current plan is the briefed one: nothing counts as changed.
    const json same = notam_change_set(briefed, current, "all", 25);
    EXPECT_EQ(same["same_plan"], true);
    // Works on a copy whose source revision differs, which makes the plans count as different and
    // lets the comparison run. The sections are untouched, so A0233/26 is a difference between the
    // two samples themselves. The revision must be present for the arrow access to be valid.
    FlightNotams recalculated = current;
    recalculated.revision->source_revision = "4";
    const json changed = notam_change_set(briefed, recalculated, "all", 25);
    EXPECT_EQ(changed["same_plan"], false);
    EXPECT_EQ(changed["added"]["rows"][0]["number"], "A0233/26");
    EXPECT_EQ(changed["added"]["total"], 1);
    EXPECT_EQ(changed["removed"]["total"], 0);
}

TEST(ShapedSampleAnswers, ChangesEventsAndEvidence) {
    const auto detail = test::fixture_record<CanonicalFlightDetail>("flights/4711-detail.json");
    const auto changes = test::fixture_record<std::vector<PlanStatusChange>>("flights/4711-status-changes.json");
    const auto exceptions = test::fixture_record<ExceptionListResponse>("exceptions/4711.json");
    const auto notes = test::fixture_record<std::vector<FlightNoteRow>>("notes/4711.json");
    // The result is put together here from four separate samples, each shaped by its own function,
    // and only then checked as a whole.
    json result = json::object();
    result["flight"] = change_flight_header(detail);
    // Takes the optional as it is, so a sample without a timed release would give null here
    // instead of an invalid dereference.
    result["released_at"] = utc_time_or_null(released_at_member(changes));
    result["status_changes"] = status_change_rows(changes, 25);
    // Unlike a result that gives a reason for missing notam changes, both members are null here,
    // and the schema has to accept that pair as well.
    result["notam_changes"] = nullptr;
    result["notam_changes_reason"] = nullptr;
    result["exceptions"] = change_exception_rows(exceptions.exceptions, 25);
    result["notes"] = handover_note_rows(notes, 25);
    expect_fits("flight_changes", result);
    EXPECT_EQ(result["released_at"], "2026-06-15T05:31:07Z");

    const auto page = test::fixture_record<EventsPage>("events/page.json");
    std::vector<json> rows;
    for (const EventRecord& event : page.events) rows.push_back(event_row(event));
    // The window has no start and ends at 1781510400 seconds after 1970, which is
    // 2026-06-15T08:00:00Z. The rows are moved in, so the vector must not be read after this call.
    json events = shape_recent_events(std::move(rows), std::nullopt, UtcTime::from_unix(1781510400), 25,
                                      page.next_cursor, std::nullopt);
    // The schema is checked on the keyed form, in which rows refer to the flights map, so this has
    // to run before the check.
    event_flight_key(events);
    expect_fits("recent_events", events);
    // Compared with the whole page and not with the number of rows shown, because total counts
    // events beyond the limit too.
    EXPECT_EQ(events["total"], page.events.size());

    const auto evidence = test::fixture_record<EvidencePage>("evidence/4711-page1.json");
    // has_more is handed on as the sign that reading stopped early, so a page with more links
    // behind it is reported as truncated.
    expect_fits("evidence_trail", evidence_trail_result(evidence.events, 25, evidence.has_more));
}

TEST(ShapedSampleAnswers, OperationsTools) {
    const auto detail = test::fixture_record<CanonicalFlightDetail>("flights/4711-detail.json");
    const auto ofp = test::fixture_record<OperationalFlightPlan>("flights/4711-ofp.json");
    // The null pointers stand for missing pre-flight and post-flight records; a plan with no
    // actual data beside it must still give a result that fits.
    expect_fits("actual_vs_planned", shape_actual_vs_planned(detail, &ofp, nullptr, nullptr));

    const auto board = test::fixture_record<FlightSummaryResponse>("exceptions/flights.json");
    // The total comes from the pagination data and not from the size of the list, since one page
    // need not hold every flight.
    expect_fits("exception_board", shape_exception_board(board.flights, std::nullopt, 25, board.pagination.total));

    const auto packages = test::fixture_record<std::vector<EffPackageSummary>>("eff/4711-packages.json");
    const auto report = test::fixture_record<ReadinessReport>("eff/4711-readiness.json");
    const auto latest = test::fixture_record<EffPackageSummary>("eff/4711-latest.json");
    // With no package chosen there are no documents to show, and the result has to fit the schema
    // without them.
    expect_fits("eff_packages", shape_eff_packages(kSample4711, packages, 25, std::nullopt));
    expect_fits("eff_readiness", shape_eff_readiness(kSample4711, report, &latest));
    expect_fits("eff_ready_list",
                shape_eff_ready_list(test::fixture_record<EffReadyList>("eff/eff-ready.json"), std::nullopt, 25));

    // Fuel, delay and route analytics are decoded into three different types, yet the shaped
    // results share one schema document.
    expect_fits("analytics", shape_analytics(test::fixture_record<FuelAnalyticsResponse>("analytics/fuel.json"), 25));
    expect_fits("analytics",
                shape_analytics(test::fixture_record<DelayAnalyticsResponse>("analytics/delays.json"), 25));
    expect_fits("analytics",
                shape_analytics(test::fixture_record<RouteAnalyticsResponse>("analytics/routes.json"), 25));
}

}  // namespace
}  // namespace kelvra::mcp
