#pragma once
// A flight's EFF readiness as the faces show it: the hub's verdict and the newest package.
#include <optional>

#include "client/hub_client.hpp"
#include "models/ops/eff_packages.hpp"
#include "models/ops/eff_readiness.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct FlightReadiness {
    ReadinessReport report;
    std::optional<EffPackageSummary> latest;  // none before the first build
};

// The verdict first, then the newest package; a flight without a package is no failure.
FlightReadiness load_flight_readiness(const HubClient& client, const Uuid& flight);

// The newest package, none when the hub answers 404; every other failure passes on.
std::optional<EffPackageSummary> latest_package_or_none(const HubClient& client, const Uuid& flight);

}  // namespace kelvra
