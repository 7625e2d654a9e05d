/*
 * Builds the plain-text output of the webhook commands as strings, leaving the printing to the
 * callers. Text such as labels, event names and URLs passes through the terminal escaping, and
 * URLs are redacted before that.
 */
#include "commands/webhooks/webhook_texts.hpp"

#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "text-fmt/absent_mark.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/url_redaction.hpp"

namespace kelvra {

std::string webhook_events_text(const std::optional<std::vector<std::string>>& events) {
    // An absent list means every type. A list that is present but empty is joined like any other
    // and does not become "all".
    return events ? join_texts(*events, ",") : "all";
}

std::string webhook_state_text(const WebhookEntry& entry) {
    // The order decides: an active webhook reads "active" even if its auto_disabled mark is set,
    // and the failure count appears only for one that is not active.
    if (entry.active) return "active";
    if (entry.auto_disabled) return fmt::format("auto-disabled ({} failures)", entry.consecutive_failures);
    return "inactive";
}

WebhookTableRow webhook_table_row(const WebhookEntry& entry) {
    // The values follow the field order of WebhookTableRow: id, label, state, events, url. All
    // five are strings, so a swap would compile and put text under the wrong heading.
    return {entry.id.to_string(), entry.label.empty() ? std::string(kAbsent) : terminal_safe(entry.label), webhook_state_text(entry),
            terminal_safe(webhook_events_text(entry.events)), terminal_safe(redact_url(entry.url))};
}

std::string webhooks_list_text(const std::vector<WebhookEntry>& list) {
    if (list.empty()) return "No webhooks registered.\n";
    std::vector<WebhookTableRow> rows;
    rows.reserve(list.size());
    for (const auto& entry : list) rows.push_back(webhook_table_row(entry));
    return render_rows(rows) + "\n";
}

std::string webhook_created_text(const CreatedWebhook& created) {
    std::string text = fmt::format(
        "Registered webhook {}\n  URL:    {}\n  Events: {}\n\nSigning secret (shown only once, store it now):\n  {}\n",
        created.id.to_string(), terminal_safe_line(redact_url(created.url)), terminal_safe_line(webhook_events_text(created.events)),
        terminal_safe_line(created.secret));
    // Added only when the hub sent this second form; otherwise the text ends after the signing
    // secret.
    if (created.standard_webhooks_secret)
        text += fmt::format(
            "\nThe same secret for Standard Webhooks libraries (webhook-signature header):\n  {}\n",
            terminal_safe_line(*created.standard_webhooks_secret));
    return text;
}

std::string webhook_deleted_text(const Uuid& id) { return fmt::format("Deleted webhook {}\n", id.to_string()); }

}  // namespace kelvra
