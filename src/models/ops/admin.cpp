/*
 * Describes the JSON of tenants, API keys and one-member confirmations, plus two request bodies,
 * through one static table per type. Each table is built with strict from a member list, and the
 * list decides how an absent value is treated: kept as none, replaced by a default, or written as
 * null or left out in the request bodies. The one free function writes a tenant through its table,
 * so the output follows the same member list.
 */
#include "models/ops/admin.hpp"

namespace kelvra {

const jio::Table& TenantResponse::json_table() {
    using T = TenantResponse;
    // "kind" is optional here but defaulted in TenantInfo. Here a missing kind stays none and can
    // be told from an empty text; there both end up as an empty string. Likewise, no retention
    // days is a different state from 0 days.
    static constexpr jio::Member members[] = {
        jio::required<&T::id>("id"),
        jio::required<&T::name>("name"),
        jio::optional<&T::kind>("kind"),
        jio::required<&T::created_at>("created_at"),
        jio::optional<&T::document_retention_days>("document_retention_days"),
    };
    static constexpr auto table = jio::strict("TenantResponse", members);
    return table;
}

const jio::Table& TenantInfo::json_table() {
    using T = TenantInfo;
    // The last three are optional_tail members. For "key_scopes", none means the scopes were not
    // reported, which is not the same as a reported empty list, so test the optional before
    // reading the vector.
    static constexpr jio::Member members[] = {
        jio::required<&T::id>("id"),
        jio::required<&T::name>("name"),
        jio::defaulted<&T::kind>("kind"),
        jio::optional_tail<&T::last_synced_at>("last_synced_at"),
        jio::optional_tail<&T::server_version>("server_version"),
        jio::optional_tail<&T::key_scopes>("key_scopes"),
    };
    static constexpr auto table = jio::strict("TenantInfo", members);
    return table;
}

const jio::Table& ApiKeyResponse::json_table() {
    using K = ApiKeyResponse;
    // The "key" member holds the secret itself, so whatever is written through this table contains
    // it in plain text. With scopes defaulted, a missing list and an empty one look alike. The
    // optional_tail member stands before a required one, so that kind of entry need not close the
    // list.
    static constexpr jio::Member members[] = {
        jio::required<&K::id>("id"),
        jio::required<&K::key>("key"),
        jio::required<&K::label>("label"),
        jio::defaulted<&K::scopes>("scopes"),
        jio::optional_tail<&K::expires_at>("expires_at"),
        jio::required<&K::created_at>("created_at"),
    };
    static constexpr auto table = jio::strict("ApiKeyResponse", members);
    return table;
}

const jio::Table& TenantKeyEntry::json_table() {
    using K = TenantKeyEntry;
    // Carries a hash where ApiKeyResponse carries the key. The hash cannot be turned back into the
    // key, so a lost key cannot be recovered from this list.
    static constexpr jio::Member members[] = {
        jio::required<&K::id>("id"),
        jio::required<&K::label>("label"),
        jio::required<&K::key_hash>("key_hash"),
        jio::required<&K::active>("active"),
        jio::required<&K::created_at>("created_at"),
    };
    static constexpr auto table = jio::strict("TenantKeyEntry", members);
    return table;
}

const jio::Table& DeletedResp::json_table() {
    static constexpr jio::Member members[] = {jio::required<&DeletedResp::deleted>("deleted")};
    // The label is "Resp", not the C++ name, and the three tables below repeat it. Only the member
    // name tells these answers apart.
    static constexpr auto table = jio::strict("Resp", members);
    return table;
}

const jio::Table& RevokedResp::json_table() {
    static constexpr jio::Member members[] = {jio::required<&RevokedResp::revoked>("revoked")};
    static constexpr auto table = jio::strict("Resp", members);
    return table;
}

const jio::Table& RemovedResp::json_table() {
    static constexpr jio::Member members[] = {jio::required<&RemovedResp::removed>("removed")};
    static constexpr auto table = jio::strict("Resp", members);
    return table;
}

const jio::Table& AckFlightAnswer::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&AckFlightAnswer::acknowledged>("acknowledged", jio::usize)};
    static constexpr auto table = jio::strict("Resp", members);
    return table;
}

const jio::Table& CreateTenantRequest::json_table() {
    using R = CreateTenantRequest;
    static constexpr auto omit = jio::omit_when_absent;
    // The omit option turns on whether the optional is set, not on its content. A request with
    // only the name "Demo" gives {"name":"Demo"}, while a user set to "" still counts as set and
    // is written as an empty text.
    static constexpr jio::Member members[] = {
        jio::required<&R::name>("name"),
        jio::optional<&R::kind>("kind", omit),
        jio::optional<&R::halvo_base_url>("halvo_base_url", omit),
        jio::optional<&R::halvo_partner_user>("halvo_partner_user", omit),
        jio::optional<&R::halvo_partner_password>("halvo_partner_password", omit),
        jio::optional<&R::halvo_customer_user>("halvo_customer_user", omit),
        jio::optional<&R::halvo_customer_password>("halvo_customer_password", omit),
    };
    static constexpr auto table = jio::strict("CreateTenantRequest", members);
    return table;
}

const jio::Table& IssueKeyRequest::json_table() {
    using R = IssueKeyRequest;
    // The options differ on purpose of the wire format: with nothing set the body is
    // {"label":null}, not {}. An empty scopes vector counts as set, so leave the optional unset to
    // keep the member out.
    static constexpr jio::Member members[] = {
        jio::optional<&R::label>("label", jio::null_when_absent),
        jio::optional<&R::scopes>("scopes", jio::omit_when_absent),
        jio::optional<&R::expires_at>("expires_at", jio::omit_when_absent),
    };
    static constexpr auto table = jio::strict("IssueKeyRequest", members);
    return table;
}

void serialize_tenant(jio::Writer& w, const TenantResponse& tenant) {
    // Writes a complete value and no key, so it can stand alone or as an array element. The caller
    // decides the surroundings.
    jio::write_value(w, tenant);
}

}  // namespace kelvra
