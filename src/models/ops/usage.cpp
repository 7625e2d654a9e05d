/*
 * Ties the usage types to their JSON keys through member tables and writes three report pieces one
 * by one. The tables nest by type: a report holds totals, days and keys, and a key holds its own
 * totals and days. The tables are function-local static constants, so the returned references stay
 * valid for the whole run.
 */
#include "models/ops/usage.hpp"

namespace kelvra {

const jio::Table& UsageCounts::json_table() {
    using C = UsageCounts;
    static constexpr jio::Member members[] = {
        jio::required<&C::requests>("requests"),
        jio::required<&C::client_errors>("client_errors"),
        jio::required<&C::server_errors>("server_errors"),
        jio::required<&C::rate_limited>("rate_limited"),
        jio::required<&C::unfinished>("unfinished"),
    };
    static constexpr auto table = jio::strict("UsageCounts", members);
    return table;
}

const jio::Table& UsageDay::json_table() {
    // The counts get no key of their own here but sit next to `day`, whereas reports and keys nest
    // the same type under `totals`. A count named `day` would therefore clash with the date.
    static constexpr jio::Member members[] = {
        jio::required<&UsageDay::day>("day"),
        jio::flatten<&UsageDay::counts>(),
    };
    static constexpr auto table = jio::strict("UsageDay", members);
    return table;
}

const jio::Table& KeyUsage::json_table() {
    using K = KeyUsage;
    // `last_used_at` is the one optional member, since a key may never have been used.
    static constexpr jio::Member members[] = {
        jio::required<&K::key_id>("key_id"),
        jio::required<&K::label>("label"),
        jio::required<&K::active>("active"),
        jio::optional<&K::last_used_at>("last_used_at"),
        jio::required<&K::totals>("totals"),
        jio::required<&K::days>("days"),
    };
    static constexpr auto table = jio::strict("KeyUsage", members);
    return table;
}

const jio::Table& UsageReport::json_table() {
    using U = UsageReport;
    static constexpr jio::Member members[] = {
        jio::required<&U::tenant_id>("tenant_id"),
        jio::required<&U::from>("from"),
        jio::required<&U::to>("to"),
        jio::required<&U::totals>("totals"),
        jio::required<&U::days>("days"),
        jio::required<&U::keys>("keys"),
    };
    static constexpr auto table = jio::strict("UsageReport", members);
    return table;
}

// The key text repeats the one in the UsageReport and KeyUsage tables, so a rename has to reach
// both places.
void serialize_totals_field(jio::Writer& w, const UsageCounts& totals) {
    w.key("totals");
    jio::write_value(w, totals);
}

void serialize_days_field(jio::Writer& w, const std::vector<UsageDay>& days) {
    w.key("days");
    jio::write_value(w, days);
}

void serialize_keys_field(jio::Writer& w, const std::vector<KeyUsage>& keys) {
    w.key("keys");
    jio::write_value(w, keys);
}

}  // namespace kelvra
