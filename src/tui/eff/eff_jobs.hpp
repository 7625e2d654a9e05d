#pragma once
// The EFF jobs: readiness of the window or one flight, and saving or building a package
// into the current folder, never over an existing file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/ops/eff_packages.hpp"
#include "tui/state.hpp"

namespace kelvra {

class HubClient;
struct OverrideRequest;

// "tui-eff-ready": the readiness list between the two times, as EffReadyLoaded.
void spawn_eff_ready_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, UtcTime from,
                         UtcTime to, RequestNo request);
// "tui-eff-ready-one": the flight's entry, asked for the minute of its STD.
void spawn_eff_ready_one_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, Uuid flight,
                             UtcTime std_time, RequestNo request);
// "tui-eff": the latest package saved into ".", as PackageDownloaded.
void spawn_eff_download_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                            FlightTarget target);
// "tui-eff-generate": built (with overrides when given), saved into ".", as PackageBuilt.
void spawn_eff_generate_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                            FlightTarget target, std::optional<OverrideRequest> overrides, bool without_briefing);

// "Saved {} KB to {}", with " (package {})" unless the package is "active".
std::string saved_package_text(std::uint64_t bytes, const std::string& path, const std::string& package_state);

}  // namespace kelvra
