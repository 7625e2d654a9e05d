/*
 * Reads the tenant, its sources and each source's connection through get_json, so a failed call
 * leaves by exception. The combined check feeds the source list straight into the per-source loop,
 * and the admin helper only fills in a request's body.
 */
#include "client/endpoints/tenant_endpoints.hpp"

#include <string>

#include "client/form_encoding.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {

TenantInfo get_tenant(const HubClient& client) { return get_json<TenantInfo>(client, "/v1/tenant"); }

std::vector<SourceInfo> list_sources(const HubClient& client) {
    return get_json<SourceList>(client, "/v1/sources").sources;
}

std::vector<SourceConnection> fetch_source_connections(const HubClient& client,
                                                       const std::vector<SourceInfo>& sources) {
    std::vector<SourceConnection> connections;
    connections.reserve(sources.size());
    for (const auto& source : sources) {
        // The name comes from the hub's answer: escaped so it stays one path segment.
        const std::string path = "/v1/sources/" + encode_path_segment(source.name) + "/connection";
        // Appending in loop order keeps result i matched to sources[i]; an empty list makes no
        // request.
        connections.push_back(get_json<SourceConnection>(client, path));
    }
    return connections;
}

std::vector<SourceConnection> check_source_connections(const HubClient& client) {
    // The temporary list lives until the whole call returns, so the reference parameter stays
    // valid.
    return fetch_source_connections(client, list_sources(client));
}

void with_admin_source_body(HubRequest& request, const AdminSourceRequest& body) { set_json_body(request, body); }

}  // namespace kelvra
