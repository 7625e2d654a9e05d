// What the webhooks commands print, as golden texts, and the member order of their --json records.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/webhooks/webhook_texts.hpp"
#include "json-io/json_value.hpp"
#include "support/golden_file.hpp"

// A namespace of its own: the unity batch joins this file with its neighbours' helpers.
namespace kelvra::webhook_texts_test {
namespace {

const char* kWebhooks = R"([
    {"id":"f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102","url":"https://ops.example/hooks","label":"ops desk","active":true,
     "auto_disabled":true,"consecutive_failures":3,"events":["exception.raised","flight.released"],
     "created_at":"2026-06-15T06:05:00Z"},
    {"id":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d","url":"https://crew.example/n","label":"","active":false,
     "auto_disabled":true,"consecutive_failures":12,"events":null,"created_at":"2026-05-02T09:30:00Z"},
    {"id":"b2c3d4e5-f6a7-4b8c-9d0e-1f2a3b4c5d6e","url":"https://audit.example/k\u001b[0m","label":"audit",
     "active":false,"auto_disabled":false,"consecutive_failures":0,"events":[],"created_at":"2026-04-20T12:00:00Z"}])";

TEST(WebhookTexts, StatesEventsAndLabels) {
    const auto list = jio::read_record<std::vector<WebhookEntry>>(kWebhooks);
    test::expect_golden("commands/webhooks", "webhooks_list_text.txt", webhooks_list_text(list));
    const std::vector<std::string> states = {webhook_state_text(list[0]), webhook_state_text(list[1]),
                                             webhook_state_text(list[2])};
    EXPECT_EQ(states, (std::vector<std::string>{"active", "auto-disabled (12 failures)", "inactive"}));
    EXPECT_EQ(webhook_events_text(list[0].events), "exception.raised,flight.released");
    EXPECT_EQ(webhook_events_text(list[1].events), "all");
    EXPECT_EQ(webhook_events_text(list[2].events), "");
    EXPECT_EQ(webhook_table_row(list[1]).label, "—");
    EXPECT_EQ(webhooks_list_text({}), "No webhooks registered.\n");
    EXPECT_EQ(jio::write_record(list[1], jio::Layout::compact),
              R"({"id":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d","url":"https://crew.example/n","label":"","active":false,)"
              R"("auto_disabled":true,"consecutive_failures":12,"events":null,"created_at":"2026-05-02T09:30:00Z"})");
}

TEST(WebhookTexts, SecretIsShownOnceWithItsStandardFormWhenSent) {
    auto created = jio::read_record<CreatedWebhook>(R"({"id":"F7A8B9C0-D1E2-4F3A-8B4C-5D6E7F809102","secret":"whsec_1",
        "standard_webhooks_secret":"whsec_2","url":"https://ops.example/h","label":"desk","events":null,
        "created_at":"2026-06-15T06:05:00Z"})");
    test::expect_golden("commands/webhooks", "webhook_created.txt", webhook_created_text(created));
    created.standard_webhooks_secret.reset();
    created.events = std::vector<std::string>{"a", "b"};
    EXPECT_EQ(webhook_created_text(created),
              "Registered webhook f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102\n"
              "  URL:    https://ops.example/h\n"
              "  Events: a,b\n"
              "\n"
              "Signing secret (shown only once, store it now):\n"
              "  whsec_1\n");
    EXPECT_EQ(jio::write_record(created, jio::Layout::compact),
              R"({"id":"f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102","secret":"whsec_1","url":"https://ops.example/h",)"
              R"("label":"desk","events":["a","b"],"created_at":"2026-06-15T06:05:00Z"})");
    EXPECT_EQ(webhook_deleted_text(created.id), "Deleted webhook f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102\n");
}

// A receiver's basic-auth password in its URL is never shown; --json keeps the record as sent.
TEST(WebhookTexts, CredentialsInAUrlShowAsAMark) {
    auto list = jio::read_record<std::vector<WebhookEntry>>(kWebhooks);
    list[0].url = "https://hook:s3cret@ops.example/h?token=t";
    EXPECT_EQ(webhook_table_row(list[0]).url, "https://***@ops.example/h?token=t");
    auto created = jio::read_record<CreatedWebhook>(R"({"id":"f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102","secret":"whsec_1",
        "url":"https://hook:s3cret@ops.example/h","label":"desk","events":null,"created_at":"2026-06-15T06:05:00Z"})");
    EXPECT_NE(webhook_created_text(created).find("  URL:    https://***@ops.example/h\n"), std::string::npos);
    EXPECT_NE(jio::write_record(created, jio::Layout::compact).find("hook:s3cret@"), std::string::npos);
}

}  // namespace
}  // namespace kelvra::webhook_texts_test
