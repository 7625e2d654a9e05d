#pragma once
// A tenant's flight sources: as the tenant sees them, their connection checks, and the
// administration's view and change requests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

// Every member may be missing.
struct SourceInfo {
    std::string name;  // "halvo", "tirna", ...
    std::vector<std::string> capabilities;
    std::optional<UtcTime> last_synced_at;
    static const jio::Table& json_table();
};

// The answer of GET /v1/sources; an absent `sources` is an empty list.
struct SourceList {
    std::vector<SourceInfo> sources;
    static const jio::Table& json_table();
};

// The one value set a reader checks: any unknown text reads as `unknown`.
enum class ConnectionState { connected, failed, not_applicable, unknown };

ConnectionState deserialize_connection_state(jio::Reader& r);
const char* connection_state_text(ConnectionState state);  // "connected", ..., "unknown"

struct SourceConnection {
    std::string source;
    ConnectionState state = ConnectionState::unknown;
    std::optional<UtcTime> checked_at;
    std::optional<std::string> error;
    static const jio::Table& json_table();
};

struct AdminSource {
    std::string source;
    std::string mode;
    bool enabled = false;
    std::int16_t priority = 0;  // lower answers first
    jio::SortedJson settings;    // null when absent
    bool has_credentials = false;
    std::string updated_at;  // the hub's text, not parsed
    std::optional<std::string> last_success_at;
    std::int32_t consecutive_failures = 0;
    std::optional<std::string> failing_since;
    static const jio::Table& json_table();
};

// Body of adding or changing a tenant's source: members not set are left out. The
// credentials travel only in this body.
struct AdminSourceRequest {
    std::optional<std::string> source{};
    std::optional<jio::SortedJson> settings{};
    std::optional<jio::SortedJson> credentials{};
    std::optional<bool> enabled{};
    std::optional<std::int16_t> priority{};
    static const jio::Table& json_table();
};

void serialize_source_connection(jio::Writer& w, const SourceConnection& connection);
void serialize_admin_source(jio::Writer& w, const AdminSource& source);

// The display line of a check: the name padded to `width` characters, then the state.
std::string fmt_source_connection(const SourceConnection& connection, std::uint16_t width);

}  // namespace kelvra

namespace kelvra::jio {
template <>
struct Kind<ConnectionState> {
    static void read(Reader& r, ConnectionState& v) { v = deserialize_connection_state(r); }
    static void write(Writer& w, ConnectionState v) { w.string(connection_state_text(v)); }
};
}  // namespace kelvra::jio
