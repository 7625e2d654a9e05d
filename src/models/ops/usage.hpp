#pragma once
// Request counts of a tenant and its keys, over a report window and per UTC day.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "values/calendar_date.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// Carried as sent: no count is compared with another, no day sum with the totals.
struct UsageCounts {
    std::int64_t requests = 0;
    std::int64_t client_errors = 0;
    std::int64_t server_errors = 0;
    std::int64_t rate_limited = 0;
    std::int64_t unfinished = 0;
    static const jio::Table& json_table();
};

// One UTC day: `day` and the five counts side by side in one object (object form only).
struct UsageDay {
    CalendarDate day;
    UsageCounts counts;
    static const jio::Table& json_table();
};

struct KeyUsage {
    Uuid key_id;
    std::string label;
    bool active = false;  // false for a revoked key
    std::optional<std::string> last_used_at;  // the hub's text; none: never used
    UsageCounts totals;
    std::vector<UsageDay> days;
    static const jio::Table& json_table();
};

// The answer of GET /v1/admin/tenants/{id}/usage.
struct UsageReport {
    Uuid tenant_id;
    CalendarDate from;
    CalendarDate to;  // included
    UsageCounts totals;
    std::vector<UsageDay> days;
    std::vector<KeyUsage> keys;
    static const jio::Table& json_table();
};

// Writer pieces: the member key and its value, into an object the caller has open.
void serialize_totals_field(jio::Writer& w, const UsageCounts& totals);
void serialize_days_field(jio::Writer& w, const std::vector<UsageDay>& days);
void serialize_keys_field(jio::Writer& w, const std::vector<KeyUsage>& keys);

}  // namespace kelvra
