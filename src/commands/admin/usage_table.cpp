/*
 * Lays out a usage report as a fixed-width table: heading, captions, one row per key, and the
 * totals between two rules. Captions, key rows and totals all pass through the same row function,
 * which keeps the columns aligned.
 */
#include "commands/admin/usage_table.hpp"

#include "commands/admin/admin_texts.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/cell_fit.hpp"
#include "text-fmt/truncation.hpp"
#include "text-fmt/whitespace.hpp"

namespace kelvra {
namespace {

// The columns before LAST USED take 89 characters, gaps included (28+2+7+2+9+2+7+2+7+2+7+2+10+2),
// so the rule reaches 21 characters under that column. Changing a width in usage_row means
// changing this too.
constexpr std::size_t kUsageRule = 110;
// One less than the 28 characters usage_row gives the key column.
constexpr std::size_t kLabelCut = 27;

// The array reference fixes the number of counts at five, so a caller with another number does not
// compile.
std::string usage_row(std::string_view key, std::string_view active, const std::string (&counts)[5],
                      std::string_view last_used) {
    return padded(key, 28) + "  " + padded(active, 7) + "  " + padded(counts[0], 9, Align::right) + "  " +
           padded(counts[1], 7, Align::right) + "  " + padded(counts[2], 7, Align::right) + "  " +
           padded(counts[3], 7, Align::right) + "  " + padded(counts[4], 10, Align::right) + "  " +
           std::string(last_used) + "\n";
}

// In column order: requests, 4XX, 429, 5XX, unfinished.
std::string usage_counts_row(std::string_view key, std::string_view active, const UsageCounts& c,
                             std::string_view last_used) {
    const std::string counts[5] = {std::to_string(c.requests), std::to_string(c.client_errors),
                                   std::to_string(c.rate_limited), std::to_string(c.server_errors),
                                   std::to_string(c.unfinished)};
    return usage_row(key, active, counts, last_used);
}

}  // namespace

std::string usage_report_text(const UsageReport& report) {
    std::string text = "Tenant " + report.tenant_id.to_string() + " from " + report.from.to_string() + " to " +
                       report.to.to_string() + " (UTC days)\n\n";
    // A tenant without keys gets the heading and this line, with no table and no totals.
    if (report.keys.empty()) return text + "No API keys.\n";
    const std::string captions[5] = {"REQUESTS", "4XX", "429", "5XX", "UNFINISHED"};
    const std::string rule = std::string(kUsageRule, '-') + "\n";
    text += usage_row("KEY", "ACTIVE", captions, "LAST USED") + rule;
    for (const auto& key : report.keys) {
        // The cut comes last so that it measures the text as it will be printed, after whitespace
        // and control characters have been dealt with.
        const std::string label = truncate_chars(terminal_safe(collapse_ws(key.label)), kLabelCut);
        const std::string last_used = key.last_used_at ? cell_text(*key.last_used_at) : std::string("never");
        text += usage_counts_row(label, key.active ? "yes" : "revoked", key.totals, last_used);
    }
    // The totals are the hub's own figures, not a sum of the rows above.
    return text + rule + usage_counts_row("total", "", report.totals, "");
}

}  // namespace kelvra
