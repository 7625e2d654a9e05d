#pragma once
// What the `package` commands and `eff` do, apart from where their output goes: each flow
// gathers from the hub, writes its finished texts through the given sinks and gives back
// the error that ends the command, if any.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/endpoints/eff_build.hpp"
#include "client/hub_client.hpp"
#include "commands/output/streams.hpp"
#include "core/flight_ref.hpp"
#include "core/io.hpp"

namespace kelvra {

struct GenerateRequest {
    FlightRef id;
    std::optional<std::string> format{};
    std::vector<std::string> overrides{};
    std::optional<std::string> reason{};
    std::optional<std::string> by{};
    bool no_wait = false;
    // Who the overrides name when --by is absent; read only when overrides are sent.
    std::function<std::optional<std::string>()> default_by{};
};

struct BatchRequest {
    std::optional<std::string> format, from, to;
    bool wait = false;
};

struct EffRequest {
    FlightRef id;
    std::optional<std::string> output{};
    std::optional<std::string> format{};
    std::optional<std::string> mass_unit{};
};

// Each throws the error that ends the command (the not-ready failure after its report).
void check_package_flow(const HubClient& client, bool json, const FlightRef& id, const ReportSinks& io);
void ready_flights_flow(const HubClient& client, bool json, const std::optional<std::string>& from,
                        const std::optional<std::string>& to, const ReportSinks& io);
void generate_package_flow(const HubClient& client, bool json, const GenerateRequest& request, const ReportSinks& io,
                           const BuildWaitTimings& timings = {});
void generate_batch_flow(const HubClient& client, bool json, const BatchRequest& request, const ReportSinks& io,
                         const BuildWaitTimings& timings = {});
void list_packages_flow(const HubClient& client, bool json, const FlightRef& id, const ReportSinks& io);
void download_package_flow(const HubClient& client, const FlightRef& id, const std::optional<Uuid>& package,
                           const std::optional<std::string>& output, const ReportSinks& io);
void eff_flow(const HubClient& client, const EffRequest& request, const ReportSinks& io,
              const BuildWaitTimings& timings = {});

// "Saved {KB} KB to {path}\n".
std::string saved_line(std::uint64_t bytes, std::string_view path);

}  // namespace kelvra
