#pragma once
// The board's EFF readiness: the map of the window's flights and its loads, what follows a
// readiness result, and the checks behind a package build.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tui/state.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

struct RuleResult;

// The readiness window: from two hours ago or the board's start, whichever is later, for
// at most seven days and not past the board's end; none when it is empty.
struct EffWindow {
    UtcTime from, to;
};
std::optional<EffWindow> eff_ready_window(const std::string& from_text, const std::string& to_text,
                                          const UtcTime& now);

// Reloads the window's readiness unless a load runs; an empty window clears every mark.
void load_eff_ready(AppState& state);
// Reloads one board flight's entry (hub flights with an STD only).
void load_eff_ready_flight(AppState& state, const FlightTarget& target);
// Marks stamped from the map, new stale packages marked and rung, rows rebuilt.
void eff_ready_applied(AppState& state);

// The ids of the blocking rules that fail, in report order.
std::vector<std::string> failed_rule_texts(const std::vector<RuleResult>& rules);
// Whether the readiness rules say the latest package is stale (R14 warns).
bool rules_say_stale(const std::vector<RuleResult>& rules);
// Whether the selected flight has a HALVO number (a briefing PDF can be offered).
bool selected_has_halvo_number(const AppState& state);
// The first press's question; briefing choice 2 offers no briefing PDF choice.
std::string eff_confirm_text(const FlightTarget& target, std::uint8_t briefing_choice);

// The EFF package actions of every tab: D, P, and D between two P.
void download_eff(AppState& state);
void build_package(AppState& state);
void toggle_briefing_pdf(AppState& state);

}  // namespace kelvra
