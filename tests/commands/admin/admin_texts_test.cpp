// Tenant, key, retention and usage texts from the sample answers.
#include <gtest/gtest.h>

#include <vector>

#include "commands/admin/admin_texts.hpp"
#include "commands/admin/usage_table.hpp"
#include "commands/admin/admin_fixtures.hpp"

namespace kelvra::test {
namespace {

// Checks the functions that turn admin answers into text, with no hub or program involved. Sample
// answers are read into the same records the commands use. Whole layouts are compared with golden
// files, and the tests then alter single members to reach the edges: absent values, long labels,
// large counts, empty lists and control characters. Exact spacing is part of what is checked, so a
// changed column width shows up here.
const Uuid kListTenant = *Uuid::parse("5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f");

TEST(TenantList, ColumnsPadToTheirWidthsAndALongNamePushes) {
    const auto tenants = admin_fixture<std::vector<TenantResponse>>("tenants.json");
    expect_golden("commands/admin", "tenant_list.txt", tenant_list_text(tenants));
    EXPECT_EQ(tenant_list_text({}), "No tenants found.\n");

    const std::string text = tenant_list_text(tenants);
    const auto header_end = text.find('\n');
    // The second line is the rule under the header: 112 dashes and the line break, 113 characters
    // in all.
    EXPECT_EQ(text.substr(header_end + 1, 113), std::string(112, '-') + "\n");
}

TEST(TenantList, HubTextCannotMoveTheCursor) {
    TenantResponse t;
    t.id = kListTenant;
    // Carries an escape sequence and a line break. Each control character becomes one space,
    // giving "Evil [2J Name", so a name cannot clear the screen or break a table row.
    t.name = "Evil\x1b[2J\nName";
    t.kind = "k\r";
    t.created_at = "2026";
    const std::string text = tenant_list_text({t});
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("Evil [2J Name"), std::string::npos);
}

TEST(TenantCreated, KindLineOnlyWhenTheHubSentOne) {
    auto tenant = admin_fixture<TenantResponse>("tenant-created.json");
    expect_golden("commands/admin", "tenant_created.txt", tenant_created_text(tenant, "kv"));
    // With the optional member gone the whole line has to disappear, not just its value.
    tenant.kind.reset();
    EXPECT_EQ(tenant_created_text(tenant, "kv").find("kind"), std::string::npos);
}

TEST(KeyIssued, ScopesLineOnlyForScopesAndNeverWithoutExpiry) {
    auto key = admin_fixture<ApiKeyResponse>("key-issued.json");
    expect_golden("commands/admin", "key_issued.txt", key_issued_text(key));
    // The golden file covers the key as the sample has it; setting both members brings out the
    // scopes, joined with a comma and a space, and the expiry as sent.
    key.scopes = {"read", "eff:write"};
    key.expires_at = "2027-01-01T00:00:00Z";
    const std::string text = key_issued_text(key);
    EXPECT_NE(text.find("  scopes     : read, eff:write\n  expires_at : 2027-01-01T00:00:00Z\n"), std::string::npos);
}

TEST(Retention, SentenceAndSortedJsonFollowTheAnswer) {
    EXPECT_EQ(retention_text(kListTenant, 400),
              "Tenant 5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f: originals and evidence content are kept 400 days after a "
              "flight; flights on hold are kept whatever their age.\n");
    EXPECT_EQ(retention_text(kListTenant, std::nullopt),
              "Tenant 5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f: originals and evidence are kept for good.\n");
    // Members come in alphabetical order. Without a limit the member stays and is null, so readers
    // of the JSON find the same two members in both cases.
    EXPECT_EQ(retention_json(kListTenant, 30),
              "{\n  \"document_retention_days\": 30,\n  \"tenant_id\": \"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f\"\n}\n");
    EXPECT_EQ(retention_json(kListTenant, std::nullopt),
              "{\n  \"document_retention_days\": null,\n  \"tenant_id\": \"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f\"\n}\n");
}

TEST(UsageReportText, KeysTotalsAndTheCutLabel) {
    const auto report = admin_fixture<UsageReport>("usage.json");
    const std::string text = usage_report_text(report);
    expect_golden("commands/admin", "usage.txt", text);
    // The 40-character label: 27 characters and "…" fill the 28-character column.
    EXPECT_NE(text.find("\nold dispatch office laptop …  revoked  "), std::string::npos);
    // The caption line is 98 characters, the rules 110.
    const auto caption = text.find("KEY");
    EXPECT_EQ(text.find('\n', caption) - caption, 98u);
}

TEST(UsageReportText, LabelsCollapseAndWideCountsPush) {
    auto report = admin_fixture<UsageReport>("usage.json");
    // One row is enough, and its other values stay those of the sample.
    report.keys.resize(1);
    // Runs of spaces and line breaks shrink to a single space, so the label stays on its row as
    // "ops night shift".
    report.keys[0].label = "ops\n\n  night   shift";
    // Eleven digits, above the 32-bit range, so the count needs a wider type and must be printed
    // in full, not cut to its column.
    report.keys[0].totals.requests = 12345678901;
    const std::string text = usage_report_text(report);
    EXPECT_NE(text.find("\nops night shift               yes      12345678901  "), std::string::npos) << text;

    // Without keys the heading with the period remains and one sentence replaces the table.
    report.keys.clear();
    EXPECT_EQ(usage_report_text(report),
              "Tenant 5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f from 2026-05-17 to 2026-06-15 (UTC days)\n\nNo API keys.\n");
}

}  // namespace
}  // namespace kelvra::test
