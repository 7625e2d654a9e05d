#include "models/ops/webhooks.hpp"

namespace kelvra {

const jio::Table<WebhookEntry>& WebhookEntry::json_table() {
    using W = WebhookEntry;
    static const auto table = jio::strict<W>("WebhookEntry", {
        jio::required("id", &W::id),
        jio::required("url", &W::url),
        jio::required("label", &W::label),
        jio::required("active", &W::active),
        jio::required("auto_disabled", &W::auto_disabled),
        jio::required("consecutive_failures", &W::consecutive_failures),
        jio::optional("events", &W::events),
        jio::required("created_at", &W::created_at),
    });
    return table;
}

const jio::Table<CreatedWebhook>& CreatedWebhook::json_table() {
    using W = CreatedWebhook;
    static const auto table = jio::strict<W>("CreatedWebhook", {
        jio::required("id", &W::id),
        jio::required("secret", &W::secret),
        jio::optional("standard_webhooks_secret", &W::standard_webhooks_secret,
                      jio::omit_when_absent),
        jio::required("url", &W::url),
        jio::required("label", &W::label),
        jio::optional("events", &W::events),
        jio::required("created_at", &W::created_at),
    });
    return table;
}

const jio::Table<NewWebhook>& NewWebhook::json_table() {
    static const auto table = jio::strict<NewWebhook>("NewWebhook", {
        jio::required("url", &NewWebhook::url),
        jio::optional("label", &NewWebhook::label, jio::null_when_absent),
        jio::optional("events", &NewWebhook::events, jio::null_when_absent),
    });
    return table;
}

}  // namespace kelvra
