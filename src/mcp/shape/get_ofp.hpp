#pragma once
// The result of the get_ofp tool: the plan's identity and the sections asked for.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "models/flight/ofp.hpp"

namespace kelvra::mcp {

// The five section names, in the order the tool's schema and its error text list them.
inline constexpr const char* kOfpSectionNames[] = {"times", "fuel", "weights", "alternates", "route"};

// The `sections` member of a call's arguments: absent or null gives times, fuel, weights,
// alternates; an array gives its names in order, repeats dropped. Anything else throws a
// Failure of kind Usage: "sections must be a list out of times, fuel, weights, alternates, route".
std::vector<std::string> read_ofp_sections(const nlohmann::json& arguments);

// The eight identity members, plus one member per section named (an unknown name is passed
// over). Nothing is converted: masses stay in the plan's `mass_unit`.
nlohmann::json ofp_sections(const OperationalFlightPlan& plan, const std::vector<std::string>& sections);

// {"limit", "planned"}; the structural limit is not given.
nlohmann::json mass_figure_object(const MassFigure& figure);
// {"mass", "minutes"}.
nlohmann::json fuel_figure_object(const FuelFigure& figure);

}  // namespace kelvra::mcp
