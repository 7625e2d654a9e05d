#pragma once
// `package download ID [PACKAGE]`: saves a built package's .eff.
#include <filesystem>
#include <optional>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct PackageDownloadOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    std::optional<Uuid> package;
    std::optional<std::filesystem::path> output;
};

cli::CommandSpec package_download_command();
void run_package_download(const PackageDownloadOptions& options, Io& io, const Session& session);

}  // namespace kelvra
