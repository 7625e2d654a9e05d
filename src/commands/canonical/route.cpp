/*
 * Fetches a flight's route and prints it as JSON or as a header line with a table of its points.
 * Each point becomes a row of texts, where route_cell turns a missing number into a blank cell and
 * hands a present one to the formatter chosen for that column.
 */
#include "commands/canonical/route.hpp"

#include <array>
#include <string>
#include <vector>

#include "client/endpoints/canonical_endpoints.hpp"
#include "commands/output/json_output.hpp"
#include "commands/output/tables.hpp"
#include "text-fmt/number_text.hpp"

namespace kelvra {
namespace {

struct RoutePointTableRow {
    std::string seq, ident, fl, fir, leg_nm, time_min, fuel_rem, wind;
    static constexpr std::array<Column<RoutePointTableRow>, 8> columns() {
        using R = RoutePointTableRow;
        return {{{"Seq", &R::seq}, {"Ident", &R::ident}, {"FL", &R::fl}, {"FIR", &R::fir}, {"Leg NM", &R::leg_nm},
                 {"Time min", &R::time_min}, {"Fuel rem kg", &R::fuel_rem}, {"Wind kt", &R::wind}}};
    }
};

// The formatter runs only on a value that is there, so a present 0 is printed and differs from the
// blank cell of a missing number.
template <class V, class F>
std::string route_cell(const std::optional<V>& value, F format) {
    return value ? format(*value) : std::string();
}

RoutePointTableRow route_point_row(const RoutePointRow& p) {
    const auto integer = [](std::int64_t v) { return integer_text(v); };
    const auto whole = [](double v) { return whole_text(v); };
    // Cells are set by position and must follow the member order of RoutePointTableRow. All are
    // strings, so swapping two would compile and show values under the wrong headings. The wind
    // component has its own formatter because its sign matters.
    return {integer_text(p.sequence),
            p.ident.value_or(std::string()),
            route_cell(p.fl, integer),
            p.fir.value_or(std::string()),
            route_cell(p.leg_dist_nm, whole),
            route_cell(p.leg_time_min, integer),
            route_cell(p.fuel_remaining_kg, whole),
            route_cell(p.wind_comp, [](double v) { return signed_whole_text(v); })};
}

}  // namespace

std::string route_text(const RouteResponse& route) {
    // A route without points is reported as a plain message, and the handler still ends normally.
    if (route.points.empty()) return "No route points — OFP not yet cached for this flight.\n";
    std::vector<RoutePointTableRow> rows;
    rows.reserve(route.points.size());
    // Rows keep the order in which the points arrive; nothing here sorts them by sequence.
    for (const auto& point : route.points) rows.push_back(route_point_row(point));
    return "Route for " + route.canonical_id.to_string() + "  (" + std::to_string(route.points.size()) +
           " points)\n" + render_rows(rows) + "\n";
}

cli::CommandSpec canonical_route_command() {
    using O = CanonicalRouteOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "route",
         .about = "Show the ordered route waypoints from the cached OFP",
         .args = {positional("id", "ID", K::Text, "Canonical flight UUID").non_empty().required().to(&O::id)}},
        Need::tenant_key, &run_canonical_route);
}

void run_canonical_route(const CanonicalRouteOptions& options, Io& io, const Session& session) {
    const RouteResponse route = get_flight_route(session.hub(), options.id);
    if (session.json)
        print_json(io, route);
    else
        io.out(route_text(route));
}

}  // namespace kelvra
