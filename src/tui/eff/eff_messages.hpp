#pragma once
// The results of the EFF jobs: readiness of the window or one flight, the EFF tab's data,
// and the outcomes of saving and building a package.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "models/ops/eff_packages.hpp"
#include "models/ops/eff_readiness.hpp"
#include "tui/outcome.hpp"
#include "tui/state.hpp"

namespace kelvra {

// What the EFF tab shows: the latest package (none before the first build) and the verdict.
struct EffTabData {
    std::optional<EffPackageSummary> latest;
    ReadinessReport report;
};

struct EffReadyLoaded {
    Outcome<std::vector<EffReadyFlight>> result;
};
struct EffReadyFlightLoaded {
    Uuid flight;
    Outcome<std::vector<EffReadyFlight>> result;
};
// The text says where the package went, or that there is none yet.
struct PackageDownloaded {
    Outcome<std::string> result;
};

struct BuiltPackage {
    GeneratedPackage package;
    std::string path;
};
// A package built and saved, or the hub's refusal with its report.
struct PackageBuildResult {
    std::variant<BuiltPackage, ReadinessReport> value;
};
struct PackageBuilt {
    FlightTarget target;
    Outcome<PackageBuildResult> result;
};

}  // namespace kelvra
