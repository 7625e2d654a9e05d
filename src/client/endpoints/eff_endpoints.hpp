#pragma once
// A flight's EFF packages and readiness, the package download and the EFF-ready list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "models/ops/eff_packages.hpp"
#include "models/ops/eff_readiness.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// The newest package; a flight without one fails with the ApiError of status 404.
EffPackageSummary get_latest_package(const HubClient& client, const Uuid& flight_id);

// Every package of the flight, in the hub's order.
std::vector<EffPackageSummary> list_packages(const HubClient& client, const Uuid& flight_id);

ReadinessReport get_readiness(const HubClient& client, const Uuid& flight_id);

// `from` and `to` are sent as given, each only when given.
EffReadyList list_eff_ready(const HubClient& client, const std::optional<std::string>& from,
                            const std::optional<std::string>& to);

struct DownloadedPackage {
    std::string file_name;  // safe to join to a folder: no separator, no leading '.'
    std::string bytes;      // the answer body, unchanged
};

// The package file. Unlike the other calls, a 3xx answer is a plain ApiError (nothing is
// said about redirects), and a failed body read, or a body without a byte, fails under
// "reading the EFF package".
DownloadedPackage download_package(const HubClient& client, const Uuid& flight_id, const Uuid& package_id);

// The local name for a package file from the answer's content-disposition value: the
// text after the first "filename=", quotes trimmed, only [A-Za-z0-9._-] kept (at most
// 100), leading dots dropped; "package_{id}.eff" when no letter or digit remains.
std::string package_file_name(const std::optional<std::string>& content_disposition, const Uuid& package_id);

}  // namespace kelvra
