/*
 * Ties the JSON keys of registered webhooks, newly created ones and the creation body to their
 * struct members. The tables differ mainly in how an absent optional is treated, which is part of
 * the wire form.
 */
#include "models/ops/webhooks.hpp"

namespace kelvra {

const jio::Table& WebhookEntry::json_table() {
    using W = WebhookEntry;
    static constexpr jio::Member members[] = {
        jio::required<&W::id>("id"),
        jio::required<&W::url>("url"),
        jio::required<&W::label>("label"),
        jio::required<&W::active>("active"),
        jio::required<&W::auto_disabled>("auto_disabled"),
        jio::required<&W::consecutive_failures>("consecutive_failures"),
        jio::optional<&W::events>("events"),
        jio::required<&W::created_at>("created_at"),
    };
    static constexpr auto table = jio::strict("WebhookEntry", members);
    return table;
}

const jio::Table& CreatedWebhook::json_table() {
    using W = CreatedWebhook;
    // Two kinds of optional meet here: `standard_webhooks_secret` loses its key altogether when
    // absent, while `events` names no such choice.
    static constexpr jio::Member members[] = {
        jio::required<&W::id>("id"),
        jio::required<&W::secret>("secret"),
        jio::optional<&W::standard_webhooks_secret>("standard_webhooks_secret",
                                                   jio::omit_when_absent),
        jio::required<&W::url>("url"),
        jio::required<&W::label>("label"),
        jio::optional<&W::events>("events"),
        jio::required<&W::created_at>("created_at"),
    };
    static constexpr auto table = jio::strict("CreatedWebhook", members);
    return table;
}

const jio::Table& NewWebhook::json_table() {
    // Only `url` must be given. An absent `label` or `events` is still written, as null, so the
    // body has the same three keys each time.
    static constexpr jio::Member members[] = {
        jio::required<&NewWebhook::url>("url"),
        jio::optional<&NewWebhook::label>("label", jio::null_when_absent),
        jio::optional<&NewWebhook::events>("events", jio::null_when_absent),
    };
    static constexpr auto table = jio::strict("NewWebhook", members);
    return table;
}

}  // namespace kelvra
