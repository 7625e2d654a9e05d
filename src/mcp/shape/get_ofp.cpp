/*
 * Reads which parts of an operational flight plan are wanted and renders just those as JSON.
 * read_ofp_sections turns the tool arguments into a list of checked, distinct names or throws a
 * usage failure; ofp_sections then writes a fixed header and calls one section builder per name.
 * The builders are independent of each other and write missing values as null. mass_figure_object
 * and fuel_figure_object give the figures a common form.
 */
#include "mcp/shape/get_ofp.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>

#include "core/failure.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "mcp/shape/value_rules.hpp"
#include "text-fmt/join_texts.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

// The message is built from the same table that the name check uses, so the two cannot drift
// apart. Being noreturn, it lets the checks in read_ofp_sections go on without an else.
[[noreturn]] void refuse_ofp_sections() {
    throw Failure(FailureKind::Usage, "sections must be a list out of " + join_texts(kOfpSectionNames, ", "));
}

bool is_ofp_section_name(const std::string& name) {
    // name is a std::string, so == compares the characters and not the pointers. The match is
    // exact: "Fuel" is refused.
    return std::any_of(std::begin(kOfpSectionNames), std::end(kOfpSectionNames),
                       [&](const char* known) { return name == known; });
}

json ofp_source_object(const DocumentSource& source) {
    return json{{"id", source.id}, {"name", source.name}, {"revision", utc_time_or_null(source.revision)}};
}

json ofp_times_section(const OfpTimes& times) {
    return json{{"block_minutes", integer_or_null(times.block_minutes)},
                {"eta", utc_time_or_null(times.eta)},
                {"sta", utc_time_or_null(times.sta)},
                {"std", utc_time_or_null(times.std)}};
}

json ofp_fuel_section(const OfpFuel& fuel) {
    json additional = json::array();
    // The extra entries are an open list, each with its own reason, unlike the fixed figures
    // below; with no entries the member is an empty array, not null.
    for (const auto& entry : fuel.additional)
        additional.push_back(json{{"mass", number_or_null(entry.mass)},
                                  {"minutes", integer_or_null(entry.minutes)},
                                  {"reason", text_or_null(entry.reason)}});
    json out = json::object();
    out["additional"] = std::move(additional);
    out["alternate"] = fuel_figure_object(fuel.alternate);
    out["block"] = fuel_figure_object(fuel.block);
    out["contingency"] = fuel_figure_object(fuel.contingency);
    out["extra"] = fuel_figure_object(fuel.extra);
    out["final_reserve"] = fuel_figure_object(fuel.final_reserve);
    out["holding"] = fuel_figure_object(fuel.holding);
    out["landing"] = fuel_figure_object(fuel.landing);
    out["minimum"] = fuel_figure_object(fuel.minimum);
    out["takeoff"] = fuel_figure_object(fuel.takeoff);
    out["taxi"] = fuel_figure_object(fuel.taxi);
    out["trip"] = fuel_figure_object(fuel.trip);
    return out;
}

// Joins two parts of the plan in one section. Landing, ramp, takeoff and zero fuel are objects
// with limit and planned, while the dry operating mass and the load values are plain numbers, so a
// reader must not treat the members alike.
json ofp_weights_section(const OfpWeights& weights, const OfpLoad& load) {
    json out = json::object();
    out["cargo"] = number_or_null(load.cargo);
    out["dry_operating"] = number_or_null(weights.dry_operating);
    out["landing"] = mass_figure_object(weights.landing);
    out["passengers"] = integer_or_null(load.passengers);
    out["ramp"] = mass_figure_object(weights.ramp);
    out["takeoff"] = mass_figure_object(weights.takeoff);
    out["traffic_load"] = number_or_null(load.traffic_load);
    out["underload"] = number_or_null(load.underload);
    out["zero_fuel"] = mass_figure_object(weights.zero_fuel);
    return out;
}

// Takes the whole plan because it needs two of its members: the airports with their figures and
// roles, and the plain list of alternates.
json ofp_alternates_section(const OperationalFlightPlan& plan) {
    json airports = json::array();
    for (const auto& airport : plan.airports)
        airports.push_back(json{{"distance_nm", number_or_null(airport.distance_nm)},
                                {"fuel", number_or_null(airport.fuel)},
                                {"icao", text_or_null(airport.icao)},
                                {"minutes", integer_or_null(airport.minutes)},
                                {"name", text_or_null(airport.name)},
                                {"role", text_or_null(airport.role)}});
    return json{{"airports", std::move(airports)}, {"alternates", text_array(plan.alternates)}};
}

// Two kinds of absence end in the same null: no procedure at all, and a procedure without a name.
json procedure_name(const std::optional<Procedure>& procedure) {
    if (!procedure) return nullptr;
    return text_or_null(procedure->name);
}

json ofp_route_section(const OfpRoute& route, const OfpProcedures& procedures) {
    json points = json::array();
    // Distance and time differ in kind here: distance_nm is the accumulated distance up to the
    // point, while leg_minutes belongs to the single leg. Adding up the distances of the points
    // would count them repeatedly.
    for (const auto& point : route.points)
        points.push_back(json{{"climb_descent", text_or_null(point.climb_descent)},
                              {"distance_nm", number_or_null(point.accumulated_distance_nm)},
                              {"fir", text_or_null(point.fir)},
                              {"flight_level", integer_or_null(point.flight_level)},
                              {"fuel_remaining", number_or_null(point.fuel_remaining)},
                              {"ident", text_or_null(point.ident)},
                              {"leg_minutes", integer_or_null(point.leg_minutes)}});
    json out = json::object();
    out["cost_index"] = integer_or_null(route.cost_index);
    out["cruise_level"] = integer_or_null(route.cruise_level);
    out["cruise_mach"] = number_or_null(route.cruise_mach);
    out["description"] = text_or_null(route.description);
    out["distance_nm"] = number_or_null(route.distance_nm);
    out["firs"] = text_array(route.firs);
    out["points"] = std::move(points);
    out["sid"] = procedure_name(procedures.sid);
    out["star"] = procedure_name(procedures.star);
    return out;
}

}  // namespace

std::vector<std::string> read_ofp_sections(const json& arguments) {
    const auto found = arguments.is_object() ? arguments.find("sections") : arguments.end();
    // The end test has to come before found->is_null(), since an end iterator must not be
    // dereferenced. Arguments that are no object, a missing member and an explicit null all give
    // the default list, which leaves out "route"; it must be asked for by name.
    if (!arguments.is_object() || found == arguments.end() || found->is_null())
        return {"times", "fuel", "weights", "alternates"};
    // An empty array passes this check and returns an empty list, so the result then holds the
    // header alone and not the defaults.
    if (!found->is_array()) refuse_ofp_sections();
    std::vector<std::string> sections;
    for (const auto& element : *found) {
        // The type is tested first because get_ref on anything but a string would throw the
        // library's own error instead of the usage failure.
        if (!element.is_string()) refuse_ofp_sections();
        const auto& name = element.get_ref<const std::string&>();
        if (!is_ofp_section_name(name)) refuse_ofp_sections();
        // Repeats are dropped and the first mention sets the place: ["fuel", "times", "fuel"]
        // gives fuel, times. One bad element refuses the whole list, even after good ones.
        if (std::find(sections.begin(), sections.end(), name) == sections.end()) sections.push_back(name);
    }
    return sections;
}

json mass_figure_object(const MassFigure& figure) {
    return json{{"limit", number_or_null(figure.limit)}, {"planned", number_or_null(figure.planned)}};
}

// Mass and minutes are independent: a figure known only by mass keeps its minutes as null.
json fuel_figure_object(const FuelFigure& figure) {
    return json{{"mass", number_or_null(figure.mass)}, {"minutes", integer_or_null(figure.minutes)}};
}

json ofp_sections(const OperationalFlightPlan& plan, const std::vector<std::string>& sections) {
    json out = json::object();
    // These members are written whatever the sections are. mass_unit belongs here because the
    // fuel, weights, alternates and route sections carry bare numbers without a unit.
    out["aircraft_type"] = text_or_null(plan.aircraft_type);
    out["departure"] = text_or_null(plan.departure);
    out["destination"] = text_or_null(plan.destination);
    out["flight_id"] = uuid_or_null(plan.flight_id);
    out["flight_number"] = text_or_null(plan.flight_number);
    out["mass_unit"] = text_or_null(plan.mass_unit);
    out["registration"] = text_or_null(plan.registration);
    out["source"] = ofp_source_object(plan.source);
    // A name that matches no branch is passed over silently, so a new entry in kOfpSectionNames
    // also needs a branch here, or it would be accepted and produce nothing.
    for (const auto& name : sections) {
        if (name == "times") out["times"] = ofp_times_section(plan.times);
        else if (name == "fuel") out["fuel"] = ofp_fuel_section(plan.fuel);
        else if (name == "weights") out["weights"] = ofp_weights_section(plan.weights, plan.load);
        else if (name == "alternates") out["alternates"] = ofp_alternates_section(plan);
        else if (name == "route") out["route"] = ofp_route_section(plan.route, plan.procedures);
    }
    return out;
}

}  // namespace kelvra::mcp
