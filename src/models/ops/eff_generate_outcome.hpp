#pragma once
// The hub's three answers to a build request: the package, a job it goes on with, or a
// refusal because the flight is not ready.
#include <variant>

#include "models/ops/eff_packages.hpp"
#include "models/ops/eff_readiness.hpp"

namespace kelvra {

struct GenerateOutcome {
    struct Built {
        GeneratedPackage package;
    };
    struct Accepted {
        EffGenerateAccepted accepted;
    };
    struct NotReady {
        ReadinessReport readiness;
    };
    std::variant<Built, Accepted, NotReady> value;
};

}  // namespace kelvra
