#pragma once
// The results of the EFF jobs: readiness of the window or one flight, and the outcomes of
// saving and building a package. The EFF tab shows a flight's readiness as every face
// gathers it (views/flight_readiness).
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "models/ops/eff_packages.hpp"
#include "models/ops/eff_readiness.hpp"
#include "tui/outcome.hpp"
#include "tui/state.hpp"
#include "views/flight_readiness.hpp"

namespace kelvra {

struct EffReadyLoaded {
    Outcome<std::vector<EffReadyFlight>> result;
    RequestNo request = 0;
};
// One flight's entry, answering that flight's own `request`: a window load asked after it
// supersedes it.
struct EffReadyFlightLoaded {
    Uuid flight;
    Outcome<std::vector<EffReadyFlight>> result;
    RequestNo request = 0;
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
