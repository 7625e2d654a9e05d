/*
 * Answers six query tools, each made of a function that builds the input schema and one that
 * serves the call, tied together by a ToolSpec constant at the end. A call reads its arguments,
 * sends its requests to the hub one after another and hands the decoded answers to a shape
 * function that builds the JSON result. Problems leave as exceptions, a Failure of kind Usage for
 * a bad argument. Nothing is kept between calls: hub and clock come from the ToolContext. The
 * tools for one flight turn the flight argument into the hub's id before they ask for its data,
 * and attach the note from that step to the result.
 */
#include "mcp/tools/ops_tools.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "client/endpoints/analytics_endpoints.hpp"
#include "client/endpoints/document_endpoints.hpp"
#include "client/endpoints/flight_endpoints.hpp"
#include "client/hub_errors.hpp"
#include "client/endpoints/eff_endpoints.hpp"
#include "client/endpoints/exception_endpoints.hpp"
#include "client/request_recipe.hpp"
#include "core/error_report.hpp"
#include "core/failure.hpp"
#include "mcp/shape/actual_vs_planned.hpp"
#include "mcp/shape/analytics.hpp"
#include "mcp/shape/eff.hpp"
#include "mcp/shape/exception_board.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "mcp/tools/arguments.hpp"
#include "mcp/tools/tool_errors.hpp"
#include "models/flight/flight_data.hpp"
#include "models/flight/ofp.hpp"
#include "text-fmt/time_text.hpp"
#include "values/uuid.hpp"
#include "views/flight_readiness.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

// This array and the next feed both the schema's enum and read_choice_arg, so the advertised words
// and the accepted ones cannot drift apart.
constexpr std::array<std::string_view, 2> kBoardSeverities = {"critical", "warn"};
constexpr std::array<std::string_view, 3> kAnalyticsKinds = {"fuel", "delays", "routes"};
// The page size asked of the hub, independent of the caller's limit, which goes to the shaping
// instead.
constexpr std::int64_t kBoardPerPage = 200;
constexpr std::int64_t kOpsDay = 86400;
// Used twice in call_analytics: how far the default start lies before today, and how long the
// window runs when date_to is missing.
constexpr std::int64_t kAnalyticsDefaultDays = 30;
constexpr std::int64_t kAnalyticsLongestDays = 366;
constexpr std::size_t kRegistrationMax = 10;
// Longer than kRegistrationMax, so that a refused text of 11 to 20 characters is still quoted
// whole in the error; only longer ones are cut.
constexpr std::size_t kRegistrationShown = 20;

// Starts from json::array() because a default json is null, and an empty word list would then give
// null instead of [].
json ops_words(std::span<const std::string_view> words) {
    json out = json::array();
    for (std::string_view w : words) out.push_back(w);
    return out;
}

// Goes by the error kind that exit_code_for assigns, not by an HTTP status, so it agrees with the
// rest of the program on what counts as not found.
bool is_not_found(const std::exception_ptr& error) { return kind_name(exit_code_for(error)) == "not_found"; }

// Checks only length and alphabet, not any country's pattern. The ranges are plain ASCII and
// independent of the locale, so a letter with an accent is refused.
bool is_registration(std::string_view text) {
    if (text.empty() || text.size() > kRegistrationMax) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// The first `count` characters (code points) of a UTF-8 text.
std::string first_characters(std::string_view text, std::size_t count) {
    // `i` counts bytes and `seen` counts characters. After each first byte the inner loop skips
    // the continuation bytes (10xxxxxx), so a character is never split. With the bytes C3 A9 31
    // and a count of 1, i goes to 1, then over A9 to 2, and the result is the two bytes of the one
    // character.
    std::size_t i = 0, seen = 0;
    while (i < text.size() && seen < count) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        ++seen;
    }
    return std::string(text.substr(0, i));
}

// An absent argument stays nullopt, which the caller takes as no filter; a present one must pass
// check_icao_code.
std::optional<std::string> read_icao_arg(const json& arguments, std::string_view name) {
    const auto text = read_string_arg(arguments, name);
    if (!text) return std::nullopt;
    return check_icao_code(name, *text);
}

// A flight document that may not exist: a 404 with a body means absent, a 404 with an
// empty one is the older hub's error; any other answer goes the recipe's way.
template <class T>
std::optional<T> get_flight_document_if_present(const HubClient& hub, std::string path) {
    HubRequest request;
    request.path = std::move(path);
    // Sent without decoding, because whether the document is absent must be read from the raw
    // answer.
    std::unique_ptr<HttpAnswer> answer = hub.send(request);
    // Must come before decode_response, which takes ownership of the answer and leaves the pointer
    // empty.
    if (answer_is_absent(*answer)) return std::nullopt;
    return decode_response<T>(std::move(answer));
}

}  // namespace

json actual_vs_planned_input_schema() { return object_schema({{"flight", flight_property()}}, {"flight"}); }

// The flight itself is required, so any error from get_flight fails the call. OFP, pre-flight and
// post-flight data are each optional, and the shaping receives a null pointer for one that is
// absent.
json call_actual_vs_planned(const ToolContext& context, const json& arguments) {
    const ResolvedFlight flight = resolve_flight_arg(context.hub, arguments);
    const std::string id = flight.id.to_string();
    const CanonicalFlightDetail detail = get_flight(context.hub, id);
    std::optional<OperationalFlightPlan> ofp;
    // get_ofp reports a missing plan by throwing, unlike the two requests below. Only not found is
    // swallowed here; a refused key or an unreachable hub must not pass for a flight without a
    // plan, so everything else is thrown on.
    try {
        ofp = get_ofp(context.hub, flight.id);
    } catch (...) {
        if (!is_not_found(std::current_exception())) throw;
    }
    // The paths use the resolved id, not the argument, which may be a flight number.
    const auto pre = get_flight_document_if_present<PreFlightData>(context.hub, "/v1/flights/" + id + "/pre-flight");
    const auto post = get_flight_document_if_present<PostFlightData>(context.hub, "/v1/flights/" + id + "/post-flight");
    return with_note(shape_actual_vs_planned(detail, ofp ? &*ofp : nullptr, pre ? &*pre : nullptr,
                                             post ? &*post : nullptr),
                     flight.note);
}

json exception_board_input_schema() {
    return object_schema(
        {{"severity",
          {{"description", "critical: only flights with a critical exception; default every flight on the board"},
           {"enum", ops_words(kBoardSeverities)},
           {"type", "string"}}},
         {"include_acknowledged",
          {{"description", "Count acknowledged exceptions too (default false: open ones only)"}, {"type", "boolean"}}},
         {"date_from", time_property("Only flights departing at or after")},
         {"date_to", time_property("Only flights departing at or before")},
         {"limit", limit_property()}});
}

// Reads all arguments before the request, so a bad one costs no round trip. Severity and limit are
// not sent to the hub: they act on the page that came back, which holds at most kBoardPerPage
// flights.
json call_exception_board(const ToolContext& context, const json& arguments) {
    const auto severity = read_choice_arg(arguments, "severity", kBoardSeverities);
    const bool include_acknowledged = read_bool_arg(arguments, "include_acknowledged").value_or(false);
    const auto date_from = read_time_arg(arguments, "date_from", false);
    // The flag is true only for the end of a window; swapping it between the two reads would move
    // the bounds.
    const auto date_to = read_time_arg(arguments, "date_to", true);
    const auto limit = static_cast<std::uint64_t>(read_limit_arg(arguments));
    // The hub's parameter has the opposite sense of the tool's: without include_acknowledged,
    // false is negated and true asks for open exceptions only. A missing date is passed as nullopt
    // and leaves that side of the window open.
    const FlightSummaryResponse answer = list_exception_flights(
        context.hub, !include_acknowledged,
        date_from ? std::optional<std::string>(format_utc_instant(*date_from)) : std::nullopt,
        date_to ? std::optional<std::string>(format_utc_instant(*date_to)) : std::nullopt, kBoardPerPage);
    // The hub's total goes along with the flights, since one page need not hold the whole board.
    return shape_exception_board(answer.flights,
                                 severity ? std::optional<std::string_view>(*severity) : std::nullopt, limit,
                                 answer.pagination.total);
}

json eff_readiness_input_schema() { return object_schema({{"flight", flight_property()}}, {"flight"}); }

json call_eff_readiness(const ToolContext& context, const json& arguments) {
    const ResolvedFlight flight = resolve_flight_arg(context.hub, arguments);
    // One load yields both the report and the latest package; without a package the shaping gets a
    // null pointer and the report still stands.
    const FlightReadiness readiness = load_flight_readiness(context.hub, flight.id);
    return with_note(shape_eff_readiness(flight.id, readiness.report, readiness.latest ? &*readiness.latest : nullptr),
                     flight.note);
}

json eff_packages_input_schema() {
    return object_schema(
        {{"flight", flight_property()},
         {"package",
          {{"description", "The package whose documents to list: an id from packages (default the newest)"},
           {"format", "uuid"},
           {"type", "string"}}},
         {"limit", limit_property()}},
        {"flight"});
}

// Lists the flight's packages, then the documents of one of them. The package id and the limit are
// checked before the flight is resolved, so a malformed id fails without any request to the hub.
json call_eff_packages(const ToolContext& context, const json& arguments) {
    std::optional<Uuid> package;
    if (const auto text = read_string_arg(arguments, "package")) {
        package = Uuid::parse(*text);
        if (!package)
            throw Failure(FailureKind::Usage,
                          "package: '" + echo_value(*text) + "' is not a package id (a UUID from packages)");
    }
    const auto limit = static_cast<std::uint64_t>(read_limit_arg(arguments));
    const ResolvedFlight flight = resolve_flight_arg(context.hub, arguments);
    const std::vector<EffPackageSummary> packages = list_packages(context.hub, flight.id);
    // Takes the first entry as the newest and so relies on the order in which the hub lists
    // packages; nothing here sorts them. A flight without packages leaves `package` empty, and no
    // documents are requested.
    if (!package && !packages.empty()) package = packages.front().id;

    // Declared outside the block below because `chosen` keeps a pointer to it until the shaping is
    // done.
    std::vector<EffDocumentSummary> documents;
    std::optional<ChosenPackage> chosen;
    if (package) {
        documents = get_json<std::vector<EffDocumentSummary>>(
            context.hub, "/v1/flights/" + flight.id.to_string() + "/eff/packages/" + package->to_string() + "/documents");
        // An empty list has two meanings: a package without documents, or an id that is not one of
        // this flight's. Only then is the id looked up among the packages. The default choice
        // comes from that list and always passes; a caller's id that is not in it ends as NotFound
        // rather than as a package with nothing inside.
        if (documents.empty()) {
            bool ours = false;
            for (const EffPackageSummary& p : packages) ours = ours || p.id == *package;
            if (!ours)
                throw Failure(FailureKind::NotFound, "package " + package->to_string() +
                                                         " is not one of this flight's packages; take an id from packages");
        }
        chosen = ChosenPackage{*package, &documents};
    }
    return with_note(shape_eff_packages(flight.id, packages, limit, chosen), flight.note);
}

// No list of required names is given, so the tool can be called without arguments.
json eff_ready_list_input_schema() {
    return object_schema(
        {{"date_from", time_property("Start of the departure window; default now")},
         {"date_to", time_property("End of the window; default 24 hours after date_from, at most 7 days")},
         {"ready", {{"description", "Only ready (true) or only not ready (false) flights"}, {"type", "boolean"}}},
         {"limit", limit_property()}});
}

json call_eff_ready_list(const ToolContext& context, const json& arguments) {
    // Read once, so that the default start is a single instant for the whole call.
    const UtcTime now = context.clock();
    // The last two numbers are days: the default length 1 and the longest 7. The schema texts and
    // the tool's description state the same figures and must change with them.
    const Window window = read_window_args(arguments, "date_from", "date_to", now, 1, 7);
    const auto ready = read_bool_arg(arguments, "ready");
    const auto limit = static_cast<std::uint64_t>(read_limit_arg(arguments));
    // Only the window goes to the hub. `ready` is handed to the shaping as an optional, so that
    // not given (both kinds) stays distinct from false (only flights that are not ready).
    const EffReadyList list = list_eff_ready(context.hub, format_utc_instant(window.from), format_utc_instant(window.to));
    return shape_eff_ready_list(list, ready, limit);
}

json analytics_input_schema() {
    return object_schema(
        {{"kind", {{"enum", ops_words(kAnalyticsKinds)}, {"type", "string"}}},
         {"date_from", time_property("Start of the departure window; default 30 days before today")},
         {"date_to", time_property("End of the window, a date alone up to the end of that day; default 30 days after "
                                   "date_from, at most a year")},
         {"departure", icao_property("ICAO departure airport")},
         {"arrival", icao_property("ICAO arrival airport")},
         {"aircraft", {{"description", "kind fuel only: an aircraft registration, e.g. D-AQZX"}, {"type", "string"}}},
         {"limit", limit_property()}},
        {"kind"});
}

// All arguments are checked first, then exactly one analytics request is made, chosen by kind.
json call_analytics(const ToolContext& context, const json& arguments) {
    const auto kind = read_choice_arg(arguments, "kind", kAnalyticsKinds);
    // The schema marks kind as required, but call_tool checks only the names of the arguments that
    // were sent, so its absence has to be caught here.
    if (!kind) throw Failure(FailureKind::Usage, "kind is required: fuel, delays or routes");
    // Counting from the start of the day keeps the default window on whole days. At 15:20Z on the
    // 31st, today is the 31st 00:00Z and the default start is 30 * 86400 seconds earlier, the 1st
    // 00:00Z; 30 days on from there the window ends on the 31st 00:00Z, without the current day.
    const std::int64_t today = context.clock().start_of_day().unix_seconds();
    const UtcTime default_start = UtcTime::from_unix(today - kAnalyticsDefaultDays * kOpsDay);
    const Window window =
        read_window_args(arguments, "date_from", "date_to", default_start, kAnalyticsDefaultDays, kAnalyticsLongestDays);
    const auto departure = read_icao_arg(arguments, "departure");
    const auto arrival = read_icao_arg(arguments, "arrival");
    const auto aircraft = read_string_arg(arguments, "aircraft");
    if (aircraft) {
        // Refused rather than ignored, since delays or routes figures would otherwise look as if
        // they were for that one aircraft.
        if (*kind != "fuel") throw Failure(FailureKind::Usage, "aircraft goes with kind fuel only");
        if (!is_registration(*aircraft))
            throw Failure(FailureKind::Usage, "aircraft: '" + first_characters(*aircraft, kRegistrationShown) +
                                                  "' is not a registration (letters, digits and -, at most 10)");
    }
    const auto limit = static_cast<std::uint64_t>(read_limit_arg(arguments));

    const std::string from = format_utc_instant(window.from), to = format_utc_instant(window.to);
    AnalyticsQuery query{from, to};
    // An airport that was not given leaves its field as it was, so the query stays unfiltered on
    // that side.
    if (departure) query.dep = *departure;
    if (arrival) query.dest = *arrival;
    if (*kind == "fuel")
        return shape_analytics(get_fuel_analytics(context.hub, query,
                                                  aircraft ? std::optional<std::string_view>(*aircraft) : std::nullopt),
                               limit);
    if (*kind == "delays") return shape_analytics(get_delay_analytics(context.hub, query), limit);
    // The kind was read against kAnalyticsKinds, so only routes is left here. A kind added to that
    // array needs its own branch above, or it would be answered with route figures.
    return shape_analytics(get_route_analytics(context.hub, query), limit);
}

// constinit makes the compiler refuse a constant that would need start-up code, so the table can
// copy it at any time. The first string is also the key for output_schema: renaming a tool means
// renaming its schema document too.
constinit const ToolSpec kActualVsPlannedTool{
    "actual_vs_planned", "Actual vs planned",
    "For one flight, the plan's figures beside what was recorded before and after it: off-block, take-off, landing "
    "and in-block times with the delays against STD and STA and the block time; trip, taxi and landing fuel planned "
    "vs actual (kg, with delta and percentage); uplift; ZFW and TOW planned vs actual; passengers and cargo; delay "
    "codes; the number of PIREPs. recorded says whether pre- and post-flight data exist and, per value, whether the "
    "crew typed it in (crew) or a source's package carried it. A flight without records answers what it has. For a "
    "route's averages use analytics kind fuel.",
    &actual_vs_planned_input_schema, &call_actual_vs_planned};

constinit const ToolSpec kExceptionBoardTool{
    "exception_board", "Exception board",
    "The dispatch exception board: one row per flight with its open (unacknowledged) exceptions counted by severity "
    "(critical, warn) and by type (new NOTAM, recalculated, ...), soonest departure first. Narrow by severity and "
    "departure window.",
    &exception_board_input_schema, &call_exception_board};

constinit const ToolSpec kEffReadinessTool{
    "eff_readiness", "EFF package readiness",
    "Whether the flight's EFF (electronic flight folder) package may be built: each readiness rule R1-R15 with pass, "
    "fail, warn or not_checked and the reason; blocking rules that fail stop the build. Also the latest built "
    "package and whether it is stale (no longer matches the flight).",
    &eff_readiness_input_schema, &call_eff_readiness};

// "Default the newest" holds through the front() in call_eff_packages.
constinit const ToolSpec kEffPackagesTool{
    "eff_packages", "A flight's EFF packages",
    "The EFF packages built for a flight, newest first, superseded, withdrawn and failed ones included: state and "
    "since when, operational step, ARINC 633 supplement, file name, transport state. And the documents inside one "
    "package (default the newest): title, mandatory, status, MIME type and size; never their content. Whether a "
    "package may be built, or is stale, is eff_readiness.",
    &eff_packages_input_schema, &call_eff_packages};

constinit const ToolSpec kEffReadyListTool{
    "eff_ready_list", "Flights by EFF readiness",
    "The flights departing in a window (default the next 24 hours, at most 7 days) with their EFF package readiness: "
    "the blocking rules that fail, the warnings, and whether a package exists and is stale. Set ready to false to "
    "find the flights that are not ready.",
    &eff_ready_list_input_schema, &call_eff_ready_list};

// The 30 days are written out here and in the schema text; they do not follow
// kAnalyticsDefaultDays by themselves.
constinit const ToolSpec kAnalyticsTool{
    "analytics", "Fuel, delay and route analytics",
    "Aggregated figures over a departure window (default the last 30 days): kind fuel (per route: average ramp and "
    "trip fuel, contingency, TOW, ZFW; overflight costs per FIR; actual vs planned burn), delays (per delay code: "
    "occurrences and minutes) or routes (per route: flights, average planned and actual fuel, delay). Filter by "
    "departure and arrival airport, for fuel also by registration. To compare two periods, call it once per period, "
    "with windows that do not overlap. The actual vs planned rows count only the flights with a recorded burn; do "
    "not rebuild them from actual_vs_planned flight by flight.",
    &analytics_input_schema, &call_analytics};

}  // namespace kelvra::mcp
