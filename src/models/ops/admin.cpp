#include "models/ops/admin.hpp"

namespace kelvra {

const jio::Table<TenantResponse>& TenantResponse::json_table() {
    using T = TenantResponse;
    static const auto table = jio::strict<T>("TenantResponse", {
        jio::required("id", &T::id),
        jio::required("name", &T::name),
        jio::optional("kind", &T::kind),
        jio::required("created_at", &T::created_at),
        jio::optional("document_retention_days", &T::document_retention_days),
    });
    return table;
}

const jio::Table<TenantInfo>& TenantInfo::json_table() {
    using T = TenantInfo;
    static const auto table = jio::strict<T>("TenantInfo", {
        jio::required("id", &T::id),
        jio::required("name", &T::name),
        jio::defaulted("kind", &T::kind),
        jio::optional_tail("last_synced_at", &T::last_synced_at),
        jio::optional_tail("server_version", &T::server_version),
        jio::optional_tail("key_scopes", &T::key_scopes),
    });
    return table;
}

const jio::Table<ApiKeyResponse>& ApiKeyResponse::json_table() {
    using K = ApiKeyResponse;
    static const auto table = jio::strict<K>("ApiKeyResponse", {
        jio::required("id", &K::id),
        jio::required("key", &K::key),
        jio::required("label", &K::label),
        jio::defaulted("scopes", &K::scopes),
        jio::optional_tail("expires_at", &K::expires_at),
        jio::required("created_at", &K::created_at),
    });
    return table;
}

const jio::Table<TenantKeyEntry>& TenantKeyEntry::json_table() {
    using K = TenantKeyEntry;
    static const auto table = jio::strict<K>("TenantKeyEntry", {
        jio::required("id", &K::id),
        jio::required("label", &K::label),
        jio::required("key_hash", &K::key_hash),
        jio::required("active", &K::active),
        jio::required("created_at", &K::created_at),
    });
    return table;
}

const jio::Table<DeletedResp>& DeletedResp::json_table() {
    static const auto table =
        jio::strict<DeletedResp>("Resp", {jio::required("deleted", &DeletedResp::deleted)});
    return table;
}

const jio::Table<RevokedResp>& RevokedResp::json_table() {
    static const auto table =
        jio::strict<RevokedResp>("Resp", {jio::required("revoked", &RevokedResp::revoked)});
    return table;
}

const jio::Table<RemovedResp>& RemovedResp::json_table() {
    static const auto table =
        jio::strict<RemovedResp>("Resp", {jio::required("removed", &RemovedResp::removed)});
    return table;
}

const jio::Table<AckFlightAnswer>& AckFlightAnswer::json_table() {
    static const auto table = jio::strict<AckFlightAnswer>(
        "Resp", {jio::required("acknowledged", &AckFlightAnswer::acknowledged, jio::usize)});
    return table;
}

const jio::Table<CreateTenantRequest>& CreateTenantRequest::json_table() {
    using R = CreateTenantRequest;
    constexpr auto omit = jio::omit_when_absent;
    static const auto table = jio::strict<R>("CreateTenantRequest", {
        jio::required("name", &R::name),
        jio::optional("kind", &R::kind, omit),
        jio::optional("halvo_base_url", &R::halvo_base_url, omit),
        jio::optional("halvo_partner_user", &R::halvo_partner_user, omit),
        jio::optional("halvo_partner_password", &R::halvo_partner_password, omit),
        jio::optional("halvo_customer_user", &R::halvo_customer_user, omit),
        jio::optional("halvo_customer_password", &R::halvo_customer_password, omit),
    });
    return table;
}

const jio::Table<IssueKeyRequest>& IssueKeyRequest::json_table() {
    using R = IssueKeyRequest;
    static const auto table = jio::strict<R>("IssueKeyRequest", {
        jio::optional("label", &R::label, jio::null_when_absent),
        jio::optional("scopes", &R::scopes, jio::omit_when_absent),
        jio::optional("expires_at", &R::expires_at, jio::omit_when_absent),
    });
    return table;
}

const jio::Table<RetentionRequest>& RetentionRequest::json_table() {
    static const auto table = jio::strict<RetentionRequest>(
        "RetentionRequest", {jio::optional("days", &RetentionRequest::days, jio::null_when_absent)});
    return table;
}

const jio::Table<RetentionAnswer>& RetentionAnswer::json_table() {
    static const auto table = jio::lenient<RetentionAnswer>(
        "RetentionAnswer", {jio::optional_tail("document_retention_days", &RetentionAnswer::document_retention_days)});
    return table;
}

void serialize_tenant(jio::Writer& w, const TenantResponse& tenant) {
    jio::write_value(w, tenant);
}

}  // namespace kelvra
