/*
 * Builds plain model records in memory, passes them to the shaping functions for the exception
 * board, EFF packages, EFF readiness, the ready list and analytics, and compares the JSON that
 * comes back with literal expectations. Small builders fill only a few fields, so members left
 * unset show how absent values come out, mostly as null. Lists are checked for the same trio
 * throughout: the rows kept, the total before the limit, and whether rows were cut. Each test also
 * runs results through the tool's schema document, which catches a member renamed on one side
 * only.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "json-io/raw_json.hpp"
#include "mcp/shape/analytics.hpp"
#include "mcp/shape/eff.hpp"
#include "mcp/shape/exception_board.hpp"
#include "mcp/shape_support.hpp"
#include "models/ops/analytics.hpp"
#include "models/ops/eff_packages.hpp"
#include "models/ops/eff_readiness.hpp"
#include "models/ops/exceptions.hpp"
#include "support/sample_flight.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using test::schema_breaks;
using test::schema_document;
using test::utc;

// The parse result is dereferenced without a check, so the constant must hold a valid UUID. The
// expected JSON literals below spell the same id out as text, so both have to change together.
const Uuid kFlight4711 = *Uuid::parse(test::kFlight4711);

// Without `std_time` the row keeps an empty `std`, which the ordering test needs. The detection
// time carries half a second on purpose: the shaped row shows 04:00:00Z, so the fraction is
// dropped.
FlightExceptionSummary board_flight(std::string number, std::optional<std::string> std_time, std::int64_t critical,
                                    std::int64_t warn) {
    FlightExceptionSummary f;
    f.canonical_id = kFlight4711;
    f.flight_number = std::move(number);
    if (std_time) f.std = utc(*std_time);
    f.critical = critical;
    f.warn = warn;
    // The per-type counts are raw JSON text and are independent of `critical` and `warn`: a row
    // with one critical still reports 11 for notam_new.
    f.types = jio::RawJson::from_text(R"({"notam_new":11})");
    f.latest_detected_at = utc("2026-06-15T04:00:00.5Z");
    return f;
}

// Reduces a result to its flight numbers in output order, so one comparison covers both filtering
// and sorting.
std::vector<std::string> board_numbers(const json& result) {
    std::vector<std::string> out;
    for (const json& row : result["flights"]) out.push_back(row["flight_number"]);
    return out;
}

TEST(ExceptionBoard, SoonestFirstAbsentStdLastStable) {
    // The input order is deliberately not the output order. C at 06:30 comes first, A and D share
    // 08:00 and keep their input order, and B without a time goes last.
    const std::vector<FlightExceptionSummary> board = {
        board_flight("A", "2026-06-15T08:00:00Z", 1, 0), board_flight("B", std::nullopt, 1, 0),
        board_flight("C", "2026-06-15T06:30:00Z", 0, 1), board_flight("D", "2026-06-15T08:00:00Z", 0, 2)};
    const json all = shape_exception_board(board, std::nullopt, 25, 4);
    EXPECT_EQ(board_numbers(all), (std::vector<std::string>{"C", "A", "D", "B"}));
    EXPECT_FALSE(all.contains("note"));
    // The severity filter keeps rows whose count for that severity is above zero: C has one
    // warning and D two, while A and B have only criticals. Order within the filtered rows is
    // unchanged.
    EXPECT_EQ(board_numbers(shape_exception_board(board, "warn", 25, 4)), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(board_numbers(shape_exception_board(board, "critical", 25, 4)), (std::vector<std::string>{"A", "B"}));
    // A sort comparator must be a strict ordering, so a row is not before itself even when its
    // time is absent, and equal times (A and D) compare false. Returning true there would break
    // the sort's contract.
    EXPECT_FALSE(compare_board_rows(board[1], board[1]));
    EXPECT_TRUE(compare_board_rows(board[0], board[1]));
    EXPECT_FALSE(compare_board_rows(board[0], board[3]));

    // B is the last row, so index 3 shows how a missing departure time is written: the member
    // stays, with the value null.
    EXPECT_EQ(all["flights"][3], json::parse(R"({"by_type":{"notam_new":11},"critical":1,"dep":null,"dest":null,
        "flight_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","flight_number":"B","halvo_id":null,
        "latest_detected_at":"2026-06-15T04:00:00Z","std":null,"warn":0})"));
    EXPECT_TRUE(schema_breaks(schema_document("exception_board"), all).empty());
}

TEST(ExceptionBoard, LimitTotalAndTheBoardNote) {
    std::vector<FlightExceptionSummary> board;
    for (int i = 0; i < 40; ++i) board.push_back(board_flight(std::to_string(i), std::nullopt, 1, 0));
    // Three different numbers meet here: 40 rows handed in, 25 allowed out, and 350 said to be on
    // the whole board. `total` counts the 40 rows, and only the note mentions the 350.
    const json cut = shape_exception_board(board, std::nullopt, 25, 350);
    EXPECT_EQ(cut["flights"].size(), 25u);
    EXPECT_EQ(cut["total"], 40);
    EXPECT_EQ(cut["truncated"], true);
    EXPECT_EQ(cut["note"], "The board has 350 flights; only the first 40 were looked at. Narrow the departure window.");
    // The note appears only when the board's count exceeds the rows handed in, so 40 of 40 gives
    // none, and neither does a negative count such as -1.
    EXPECT_FALSE(shape_exception_board(board, std::nullopt, 25, 40).contains("note"));
    EXPECT_FALSE(shape_exception_board(board, std::nullopt, 25, -1).contains("note"));
    EXPECT_EQ(shape_exception_board({}, std::nullopt, 25, 0),
              json::parse(R"({"flights":[],"total":0,"truncated":false})"));
}

// The last UUID group needs twelve digits: ten fixed zeros plus `i` padded to two, so 3 gives
// ...000000000003. `i` must stay within 0 to 99 or the text is no longer a UUID.
EffPackageSummary package(int i, std::string state = "active") {
    EffPackageSummary p;
    p.id = *Uuid::parse("00000000-0000-4000-8000-0000000000" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    p.package_state = std::move(state);
    p.package_state_updated_at = utc("2024-05-01T10:15:30.750Z");
    p.created_at = utc("2024-05-01T10:15:30.750Z");
    p.operational_step = "preflight";
    // A negative supplement has to reach the result as it is; the expected row below contains -5.
    p.arinc_supplement = -5;
    return p;
}

TEST(EffPackages, RowsCutByLimitDocumentsNever) {
    std::vector<EffPackageSummary> packages;
    for (int i = 0; i < 30; ++i) packages.push_back(package(i));
    std::vector<EffDocumentSummary> documents(60);
    for (auto& d : documents) {
        d.document_id = "flight_plan/flight-plan-view";
        d.title = "Flight plan";
        d.mime_type = "application/pdf";
        d.status = "included";
    }
    // Only the first document gets a size, so the rows prove both cases: 2048 at index 0 and null
    // at index 1.
    documents[0].content_length_bytes = 2048;
    // The limit of 25 applies to the 30 packages but not to the 60 documents. The chosen package
    // carries a pointer to the document list, so that vector has to outlive the call.
    const json result = shape_eff_packages(kFlight4711, packages, 25, ChosenPackage{packages[3].id, &documents});
    EXPECT_EQ(result["packages"]["rows"].size(), 25u);
    EXPECT_EQ(result["packages"]["total"], 30);
    EXPECT_EQ(result["packages"]["truncated"], true);
    EXPECT_EQ(result["packages"]["rows"][0], json::parse(R"({"arinc_supplement":-5,"created_at":"2024-05-01T10:15:30Z",
        "file_name":null,"id":"00000000-0000-4000-8000-000000000000","state":"active",
        "state_since":"2024-05-01T10:15:30Z","step":"preflight","transport_state":null})"));
    EXPECT_EQ(result["documents"]["rows"].size(), 60u);
    EXPECT_EQ(result["documents"]["total"], 60);
    EXPECT_EQ(result["documents"]["truncated"], false);
    EXPECT_EQ(result["documents"]["package_id"], "00000000-0000-4000-8000-000000000003");
    EXPECT_EQ(result["documents"]["rows"][0]["size_bytes"], 2048);
    EXPECT_TRUE(result["documents"]["rows"][1]["size_bytes"].is_null());
    EXPECT_EQ(result["flight_id"], "9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13");
    const auto breaks = schema_breaks(schema_document("eff_packages"), result);
    EXPECT_TRUE(breaks.empty()) << (breaks.empty() ? "" : breaks.front());

    EXPECT_EQ(shape_eff_packages(kFlight4711, packages, 100, std::nullopt)["packages"]["truncated"], false);
    // Having no chosen package and having one without documents are different answers: the first
    // gives null for `documents`, the second below an object with the package id and zero rows.
    const json none = shape_eff_packages(kFlight4711, {}, 25, std::nullopt);
    EXPECT_TRUE(none["documents"].is_null());
    EXPECT_EQ(none["packages"], json::parse(R"({"rows":[],"total":0,"truncated":false})"));
    EXPECT_TRUE(schema_breaks(schema_document("eff_packages"), none).empty());
    const std::vector<EffDocumentSummary> no_documents;
    EXPECT_EQ(shape_eff_packages(kFlight4711, packages, 0, ChosenPackage{packages[0].id, &no_documents})["documents"],
              json::parse(R"({"package_id":"00000000-0000-4000-8000-000000000000","rows":[],"total":0,"truncated":false})"));
}

// The title is built from `r.id` because the parameter `id` has already been moved from.
RuleResult rule(std::string id, std::string status, bool blocking) {
    RuleResult r;
    r.id = std::move(id);
    r.title = "Rule " + r.id;
    r.status = std::move(status);
    r.blocking = blocking;
    return r;
}

TEST(EffReadiness, PackageStaleAndFailingBlockingRules) {
    ReadinessReport report;
    // The three failing entries differ in one respect each: R3 fails and blocks, R6 fails without
    // blocking, and R5 blocks but spells its status in capitals. Only R3 may be listed as a
    // failing blocking rule.
    report.evaluated_at = utc("2026-06-15T04:00:00Z");
    report.rules = {rule("R3", "fail", true), rule("R6", "fail", false), rule("R5", "FAIL", true),
                    rule("R14", "pass", false)};
    struct Case { const char* state; const char* r14; bool stale; };
    // A package counts as stale through either its own state or a "warn" from R14. The last row
    // shows that "fail" on R14 does not count as stale.
    for (const Case& c : {Case{"stale", "pass", true}, Case{"active", "warn", true}, Case{"active", "pass", false},
                          Case{"active", "fail", false}}) {
        report.rules[3].status = c.r14;
        EXPECT_EQ(package_stale(report, package(1, c.state)), c.stale) << c.state << " " << c.r14;
    }
    // Rule ids are matched with case, so a warning under "r14" changes nothing. With two R14
    // entries added, pass then warn, the answer is true, so looking at the first match alone would
    // be wrong.
    report.rules[3] = rule("r14", "warn", false);
    EXPECT_FALSE(package_stale(report, package(1)));
    report.rules.push_back(rule("R14", "pass", false));
    report.rules.push_back(rule("R14", "warn", false));
    EXPECT_TRUE(package_stale(report, package(1)));

    const EffPackageSummary latest = package(2);
    const json with = shape_eff_readiness(kFlight4711, report, &latest);
    EXPECT_EQ(with["failing_blocking_rules"], json::array({"R3"}));
    EXPECT_EQ(with["latest_package"], json::parse(R"({"created_at":"2024-05-01T10:15:30Z","file_name":null,
        "id":"00000000-0000-4000-8000-000000000002","state":"active","state_since":"2024-05-01T10:15:30Z"})"));
    EXPECT_EQ(with["package_stale"], true);
    EXPECT_EQ(with["rules"][0], json::parse(R"({"blocking":true,"detail":null,"id":"R3","status":"fail","title":"Rule R3"})"));
    EXPECT_TRUE(schema_breaks(schema_document("eff_readiness"), with).empty());
    // Without a package, staleness is null rather than false, even though the report still holds
    // an R14 warning; the rules themselves are all listed.
    const json without = shape_eff_readiness(kFlight4711, report, nullptr);
    EXPECT_TRUE(without["latest_package"].is_null());
    EXPECT_TRUE(without["package_stale"].is_null());
    EXPECT_EQ(without["rules"].size(), report.rules.size());
    EXPECT_TRUE(schema_breaks(schema_document("eff_readiness"), without).empty());
}

TEST(EffReadyList, FilterAndRows) {
    EffReadyList list;
    for (int i = 0; i < 3; ++i) {
        EffReadyFlight f;
        f.canonical_id = kFlight4711;
        f.std = utc("2026-06-15T06:00:00Z");
        // Only the middle flight is not ready, so filtering on false must leave one row, and
        // `total` counts after the filter.
        f.ready = i != 1;
        f.arr = "LOWW";
        f.failing = {"R3"};
        f.stale = true;
        list.flights.push_back(f);
    }
    const json not_ready = shape_eff_ready_list(list, false, 25);
    EXPECT_EQ(not_ready["total"], 1);
    EXPECT_EQ(not_ready["flights"][0], json::parse(R"({"dep":null,"dest":"LOWW","failing":["R3"],
        "flight_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","flight_number":null,"has_active_package":false,
        "package_stale":true,"ready":false,"std":"2026-06-15T06:00:00Z","warnings":[]})"));
    // An absent filter keeps ready and unready flights alike: two rows shown, three in total.
    const json limited = shape_eff_ready_list(list, std::nullopt, 2);
    EXPECT_EQ(limited["flights"].size(), 2u);
    EXPECT_EQ(limited["total"], 3);
    EXPECT_EQ(limited["truncated"], true);
    EXPECT_TRUE(schema_breaks(schema_document("eff_ready_list"), limited).empty());
}

TEST(Analytics, EachListCutOnItsOwnAndOnlyTheKindsMembers) {
    DelayAnalyticsResponse delays;
    // The period's two ends are plain text in different forms, a full time and a bare date, and
    // both must come through unchanged.
    delays.period = {"2026-05-16T00:00:00Z", "2026-06-15"};
    for (int i = 0; i < 30; ++i) {
        DelayCodeRow row;
        row.code = std::to_string(i);
        row.occurrences = 12;
        delays.delay_codes.push_back(row);
    }
    const json cut = shape_analytics(delays, 25);
    std::vector<std::string> members;
    // nlohmann's default object iterates its keys in sorted order, so the exact list can be
    // compared. A delays result must not carry empty lists belonging to the other kinds.
    for (const auto& item : cut.items()) members.push_back(item.key());
    EXPECT_EQ(members, (std::vector<std::string>{"delay_codes", "kind", "period"}));
    EXPECT_EQ(cut["kind"], "delays");
    EXPECT_EQ(cut["period"], json::parse(R"({"from":"2026-05-16T00:00:00Z","to":"2026-06-15"})"));
    EXPECT_EQ(cut["delay_codes"]["rows"].size(), 25u);
    EXPECT_EQ(cut["delay_codes"]["rows"][24]["code"], "24");
    EXPECT_EQ(cut["delay_codes"]["total"], 30);
    EXPECT_EQ(cut["delay_codes"]["truncated"], true);
    EXPECT_EQ(cut["delay_codes"]["rows"][0], json::parse(R"({"avg_delay_min":null,"code":"0","description":null,
        "occurrences":12,"total_delay_min":null})"));
    EXPECT_EQ(shape_analytics(delays, 30)["delay_codes"]["truncated"], false);

    FuelAnalyticsResponse fuel;
    FuelRouteStatRow stat;
    stat.flights = 4;
    stat.avg_trip_fuel = 4200.25;
    fuel.route_stats = {stat, stat};
    FirCostRow cost;
    cost.total_cost = 1234.5;
    cost.flights = 2;
    fuel.fir_costs = {cost};
    // With a limit of 1, the two route rows are cut while the single cost row is not, so the limit
    // applies to each list separately. A list with no data still appears, with zero rows.
    const json fuel_result = shape_analytics(fuel, 1);
    EXPECT_EQ(fuel_result["route_stats"]["rows"].size(), 1u);
    EXPECT_EQ(fuel_result["route_stats"]["truncated"], true);
    EXPECT_TRUE(fuel_result["route_stats"]["rows"][0]["weight_unit"].is_null());
    EXPECT_EQ(fuel_result["fir_costs"]["rows"][0]["total_cost"], 1234.5);
    EXPECT_EQ(fuel_result["actual_vs_planned"], json::parse(R"({"rows":[],"total":0,"truncated":false})"));
    EXPECT_FALSE(fuel_result.contains("routes"));

    RouteAnalyticsResponse routes;
    RouteAnalyticsRow route;
    route.flight_count = 3;
    routes.routes = {route};
    const json routes_result = shape_analytics(routes, 25);
    EXPECT_EQ(routes_result["routes"]["rows"][0]["flight_count"], 3);
    // One schema document covers the three kinds, so each result is checked against it and the
    // kind is printed on failure.
    for (const json* result : {&cut, &fuel_result, &routes_result}) {
        EXPECT_TRUE(schema_breaks(schema_document("analytics"), *result).empty()) << (*result)["kind"];
    }
}

}  // namespace
}  // namespace kelvra::mcp
