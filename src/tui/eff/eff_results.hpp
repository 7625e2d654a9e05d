#pragma once
// How the EFF jobs' results change the board: the readiness map, the EFF tab, and the
// popups that end a download or a build.
#include "tui/eff/eff_messages.hpp"
#include "tui/state.hpp"

namespace kelvra {

void apply_eff_result(AppState& state, EffReadyLoaded& message);
void apply_eff_result(AppState& state, EffReadyFlightLoaded& message);
void apply_eff_result(AppState& state, PackageDownloaded& message);
void apply_eff_result(AppState& state, PackageBuilt& message);

// The refusal popup's text: the not-ready sentence, then the failing blocking rules, the
// overridden and the warning ones, one line each.
std::string not_built_text(const ReadinessReport& report);

}  // namespace kelvra
