#include "models/ops/usage.hpp"

namespace kelvra {

const jio::Table<UsageCounts>& UsageCounts::json_table() {
    using C = UsageCounts;
    static const auto table = jio::strict<C>("UsageCounts", {
        jio::required("requests", &C::requests),
        jio::required("client_errors", &C::client_errors),
        jio::required("server_errors", &C::server_errors),
        jio::required("rate_limited", &C::rate_limited),
        jio::required("unfinished", &C::unfinished),
    });
    return table;
}

const jio::Table<UsageDay>& UsageDay::json_table() {
    static const auto table = jio::strict<UsageDay>("UsageDay", {
        jio::required("day", &UsageDay::day),
        jio::flatten(&UsageDay::counts),
    });
    return table;
}

const jio::Table<KeyUsage>& KeyUsage::json_table() {
    using K = KeyUsage;
    static const auto table = jio::strict<K>("KeyUsage", {
        jio::required("key_id", &K::key_id),
        jio::required("label", &K::label),
        jio::required("active", &K::active),
        jio::optional("last_used_at", &K::last_used_at),
        jio::required("totals", &K::totals),
        jio::required("days", &K::days),
    });
    return table;
}

const jio::Table<UsageReport>& UsageReport::json_table() {
    using U = UsageReport;
    static const auto table = jio::strict<U>("UsageReport", {
        jio::required("tenant_id", &U::tenant_id),
        jio::required("from", &U::from),
        jio::required("to", &U::to),
        jio::required("totals", &U::totals),
        jio::required("days", &U::days),
        jio::required("keys", &U::keys),
    });
    return table;
}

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
