/*
 * Shapes three views of electronic flight folders: a flight's packages with the documents of a
 * chosen one, the readiness report of one flight, and a list of flights by readiness. The row
 * helpers turn single records into objects, and the shape functions wrap them in envelopes with
 * totals. Lists of packages and flights obey the limit; documents and rules are given in full.
 */
#include "mcp/shape/eff.hpp"
#include "mcp/shape/value_rules.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>

#include "mcp/shape/result_helpers.hpp"
#include "models/ops/eff_packages.hpp"
#include "models/ops/eff_readiness.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {

using nlohmann::json;

namespace {

json package_row(const EffPackageSummary& package) {
    json row = json::object();
    row["arinc_supplement"] = static_cast<std::int64_t>(package.arinc_supplement);
    row["created_at"] = format_utc_instant(package.created_at);
    row["file_name"] = text_or_null(package.file_name);
    row["id"] = package.id.to_string();
    row["state"] = package.package_state;
    row["state_since"] = format_utc_instant(package.package_state_updated_at);
    row["step"] = package.operational_step;
    row["transport_state"] = text_or_null(package.transport_state);
    return row;
}

json document_row(const EffDocumentSummary& document) {
    json row = json::object();
    row["document_id"] = document.document_id;
    row["id"] = document.id.to_string();
    row["mandatory"] = document.mandatory;
    row["mime_type"] = document.mime_type;
    // An unknown size is null, so it is not mistaken for an empty document of 0 bytes.
    row["size_bytes"] = document.content_length_bytes ? json(*document.content_length_bytes) : json(nullptr);
    row["status"] = document.status;
    row["title"] = document.title;
    return row;
}

}  // namespace

json shape_eff_packages(const Uuid& flight_id, const std::vector<EffPackageSummary>& packages, std::uint64_t limit,
                        const std::optional<ChosenPackage>& chosen) {
    const std::size_t count = rows_within(packages.size(), limit);
    std::vector<json> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) rows.push_back(package_row(packages[i]));
    json result = json::object();
    // The total is the number of packages before the cut, so a reader can tell that rows were left
    // out.
    result["packages"] = list_envelope("rows", std::move(rows), packages.size());
    // Null means no package was chosen. A chosen package without a document list gives an envelope
    // with no rows instead.
    result["documents"] = nullptr;
    if (chosen) {
        std::vector<json> documents;
        if (chosen->documents) {
            documents.reserve(chosen->documents->size());
            for (const EffDocumentSummary& document : *chosen->documents) documents.push_back(document_row(document));
        }
        // The count must be taken before the next statement moves the vector away.
        const std::uint64_t total = documents.size();
        json listed = list_envelope("rows", std::move(documents), total);
        listed["package_id"] = chosen->id.to_string();
        result["documents"] = std::move(listed);
    }
    result["flight_id"] = flight_id.to_string();
    return result;
}

// Two signs count as stale: the package's own state, or rule R14 at "warn". R14 with another
// status, "fail" included, does not count.
bool package_stale(const ReadinessReport& report, const EffPackageSummary& package) {
    if (package.package_state == "stale") return true;
    return std::any_of(report.rules.begin(), report.rules.end(),
                       [](const RuleResult& rule) { return rule.id == "R14" && rule.status == "warn"; });
}

json shape_eff_readiness(const Uuid& flight_id, const ReadinessReport& report, const EffPackageSummary* latest) {
    json rules = json::array();
    json failing = json::array();
    for (const RuleResult& rule : report.rules) {
        json row = json::object();
        row["blocking"] = rule.blocking;
        row["detail"] = text_or_null(rule.detail);
        row["id"] = rule.id;
        row["status"] = rule.status;
        row["title"] = rule.title;
        rules.push_back(std::move(row));
        // Only a rule that is both blocking and failed is listed here. A warning, or a failed rule
        // that does not block, shows up in rules alone.
        if (rule.blocking && rule.status == "fail") failing.push_back(rule.id);
    }
    json result = json::object();
    result["evaluated_at"] = format_utc_instant(report.evaluated_at);
    result["failing_blocking_rules"] = std::move(failing);
    result["flight_id"] = flight_id.to_string();
    // Taken from the report as it stands, not derived from the failing list built above.
    result["ready"] = report.ready;
    result["rules"] = std::move(rules);
    // With no latest package both keys stay null, so a null package_stale means there is nothing
    // to judge, while false means a package was judged and is not stale.
    result["latest_package"] = nullptr;
    result["package_stale"] = nullptr;
    if (latest) {
        json package = json::object();
        package["created_at"] = format_utc_instant(latest->created_at);
        package["file_name"] = text_or_null(latest->file_name);
        package["id"] = latest->id.to_string();
        package["state"] = latest->package_state;
        package["state_since"] = format_utc_instant(latest->package_state_updated_at);
        result["latest_package"] = std::move(package);
        result["package_stale"] = package_stale(report, *latest);
    }
    return result;
}

json shape_eff_ready_list(const EffReadyList& list, std::optional<bool> ready, std::uint64_t limit) {
    std::vector<json> rows;
    std::uint64_t total = 0;
    for (const EffReadyFlight& flight : list.flights) {
        // Without a value for ready each flight passes; true or false keeps only the flights that
        // match.
        if (ready && flight.ready != *ready) continue;
        ++total;
        // The loop goes on after the limit so that the total covers every match: 30 matches under
        // a limit of 10 give 10 rows and a total of 30. A limit of 0 gives the count alone.
        if (rows.size() >= limit) continue;
        json row = json::object();
        row["dep"] = text_or_null(flight.dep);
        row["dest"] = text_or_null(flight.arr);
        row["failing"] = text_array(flight.failing);
        row["flight_id"] = flight.canonical_id.to_string();
        row["flight_number"] = text_or_null(flight.flight_number);
        row["has_active_package"] = flight.has_active_package;
        // This is the flag carried by the list entry; package_stale() is not consulted, as there
        // are no rules here to read.
        row["package_stale"] = flight.stale;
        row["ready"] = flight.ready;
        row["std"] = format_utc_instant(flight.std);
        row["warnings"] = text_array(flight.warnings);
        rows.push_back(std::move(row));
    }
    return list_envelope("flights", std::move(rows), total);
}

}  // namespace kelvra::mcp
