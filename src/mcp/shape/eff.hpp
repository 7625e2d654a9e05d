#pragma once
// The EFF tools' results: a flight's readiness with its latest package, its packages with the
// documents of one, and the flights of a window by readiness.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "values/uuid.hpp"

namespace kelvra {
struct ReadinessReport;
struct EffPackageSummary;
struct EffDocumentSummary;
struct EffReadyList;
}  // namespace kelvra

namespace kelvra::mcp {

// The package whose documents eff_packages lists.
struct ChosenPackage {
    Uuid id;
    const std::vector<EffDocumentSummary>* documents = nullptr;  // never null when chosen
};

// {documents, flight_id, packages}: the first `limit` packages in the hub's order, and every
// document of the chosen package (null without one).
nlohmann::json shape_eff_packages(const Uuid& flight_id, const std::vector<EffPackageSummary>& packages,
                                  std::uint64_t limit, const std::optional<ChosenPackage>& chosen);

// The package is stale when its state is exactly "stale" or rule "R14" stands at "warn".
bool package_stale(const ReadinessReport& report, const EffPackageSummary& package);

// The eff_readiness result; `latest` null when the flight has no package.
nlohmann::json shape_eff_readiness(const Uuid& flight_id, const ReadinessReport& report,
                                   const EffPackageSummary* latest);

// The eff_ready_list result: the flights whose `ready` equals the filter (all without one),
// the first `limit` of them as rows.
nlohmann::json shape_eff_ready_list(const EffReadyList& list, std::optional<bool> ready, std::uint64_t limit);

}  // namespace kelvra::mcp
