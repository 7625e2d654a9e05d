#pragma once
// What a refreshed OFP changed in the sixteen figures a dispatcher watches.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/flight/ofp.hpp"

namespace kelvra {

struct OfpSnapshotEntry {
    std::string_view label;
    std::optional<std::string> value;
};

// STD, STA, ETA, six fuel figures, ZFW, TOW, PAX, FL, route distance, SID and STAR, in this
// order; masses as "{whole} {unit}" in the plan's own unit.
using OfpSnapshot = std::array<OfpSnapshotEntry, 16>;

OfpSnapshot ofp_snapshot(const OperationalFlightPlan& plan);

// "{label}: {old} → {new}" for every figure whose text changed, "—" for a side without one,
// in field order; empty when nothing changed.
std::vector<std::string> ofp_change_lines(const OfpSnapshot& before, const OperationalFlightPlan& after);

}  // namespace kelvra
