#pragma once
// The tenant of the key in use, its sources and their connection checks, and the body of
// an administrative source change.
#include <vector>

#include "client/hub_client.hpp"
#include "models/ops/admin.hpp"
#include "models/ops/sources.hpp"

namespace kelvra {

TenantInfo get_tenant(const HubClient& client);

// The `sources` of the answer, in the hub's order.
std::vector<SourceInfo> list_sources(const HubClient& client);

// One connection check per source, one after another, in list order. The first failure
// ends it: later sources are not asked and the checks gathered so far are dropped.
std::vector<SourceConnection> fetch_source_connections(const HubClient& client,
                                                       const std::vector<SourceInfo>& sources);

// The tenant's sources, then their connection checks; the first error of either step.
std::vector<SourceConnection> check_source_connections(const HubClient& client);

// Puts the change on a request the caller has built (POST or PATCH of an admin source
// path); members not set are left out, nothing set gives "{}".
void with_admin_source_body(HubRequest& request, const AdminSourceRequest& body);

}  // namespace kelvra
