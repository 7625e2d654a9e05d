// Every operations record's type name, family and array-length text, as the hub's error
// messages name them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/ops/admin.hpp"
#include "models/ops/analytics.hpp"
#include "models/ops/eff_batches.hpp"
#include "models/ops/eff_packages.hpp"
#include "models/ops/eff_readiness.hpp"
#include "models/ops/events.hpp"
#include "models/ops/evidence.hpp"
#include "models/ops/exceptions.hpp"
#include "models/ops/notes.hpp"
#include "models/ops/paging.hpp"
#include "models/ops/sources.hpp"
#include "models/ops/usage.hpp"
#include "models/ops/webhooks.hpp"

namespace kelvra {
namespace {

// One expected row for a record: its live table beside the name and member count written out by
// hand.
struct OpsRecordEntry {
    // Held by reference, so the table must outlive the entry.
    const jio::Table& table;
    // The record's own name, except in the list of one-member answers, where it is the name of the
    // single member.
    std::string name;
    std::size_t members;  // 0 for a lenient record
};

// The name is typed in rather than taken from the table; otherwise the comparison would check the
// table against itself.
template <class T>
OpsRecordEntry entry(std::string name, std::size_t members = 0) {
    return OpsRecordEntry{T::json_table(), std::move(name), members};
}

// These texts end up inside reading errors, such as "invalid length 4, expected struct EventRecord
// with 5 elements", so a renamed record or a changed member count alters messages that other tests
// compare word for word.
TEST(RecordCatalog, StrictRecordsNameThemselvesAndTheirLength) {
    const std::vector<OpsRecordEntry> strict = {
        entry<ActualVsPlannedRow>("ActualVsPlannedRow", 7),
        entry<AdminSource>("AdminSource", 10),
        entry<AnalyticsPeriod>("AnalyticsPeriod", 2),
        entry<AnchorCheck>("AnchorCheck", 7),
        entry<AnchorProblem>("AnchorProblem", 3),
        entry<ApiKeyResponse>("ApiKeyResponse", 6),
        entry<ChainHead>("ChainHead", 2),
        entry<ChainProblem>("ChainProblem", 3),
        entry<ChainReport>("ChainReport", 5),
        entry<CreatedWebhook>("CreatedWebhook", 7),
        entry<DelayAnalyticsResponse>("DelayAnalyticsResponse", 2),
        entry<DelayCodeRow>("DelayCodeRow", 5),
        entry<EffBatchAccepted>("EffBatchAccepted", 4),
        entry<EffBatchFailed>("EffBatchFailed", 2),
        entry<EffBatchPackage>("EffBatchPackage", 2),
        entry<EffBatchProgress>("EffBatchProgress", 8),
        entry<EffBatchRefused>("EffBatchRefused", 2),
        entry<EffDocumentSummary>("EffDocumentSummary", 7),
        entry<EffGenerateAccepted>("EffGenerateAccepted", 2),
        entry<EffJobStatus>("EffJobStatus", 6),
        entry<EffNotReady>("EffNotReady", 2),
        entry<EffPackageSummary>("EffPackageSummary", 11),
        entry<EffReadyFlight>("EffReadyFlight", 10),
        entry<EffReadyList>("EffReadyList", 1),
        entry<EventRecord>("EventRecord", 5),
        entry<EventsPage>("EventsPage", 3),
        entry<EvidenceEvent>("EvidenceEvent", 13),
        entry<EvidencePage>("EvidencePage", 4),
        entry<ExceptionListResponse>("ExceptionListResponse", 2),
        entry<FirCostRow>("FirCostRow", 4),
        entry<FlightExceptionRow>("FlightExceptionRow", 13),
        entry<FlightExceptionSummary>("FlightExceptionSummary", 11),
        entry<FlightNoteRow>("FlightNoteRow", 4),
        entry<FlightSummaryResponse>("FlightSummaryResponse", 2),
        entry<FuelAnalyticsResponse>("FuelAnalyticsResponse", 4),
        entry<FuelRouteStatRow>("FuelRouteStatRow", 9),
        entry<GeneratedPackage>("GeneratedPackage", 8),
        entry<KeyUsage>("KeyUsage", 6),
        entry<OverriddenRule>("OverriddenRule", 3),
        entry<Pagination>("Pagination", 4),
        entry<ReadinessReport>("ReadinessReport", 4),
        entry<RetentionHold>("RetentionHold", 6),
        entry<RouteAnalyticsResponse>("RouteAnalyticsResponse", 2),
        entry<RouteAnalyticsRow>("RouteAnalyticsRow", 7),
        entry<RuleResult>("RuleResult", 6),
        entry<SourceConnection>("SourceConnection", 4),
        entry<TenantInfo>("TenantInfo", 6),
        entry<TenantKeyEntry>("TenantKeyEntry", 5),
        entry<TenantResponse>("TenantResponse", 5),
        entry<UsageCounts>("UsageCounts", 5),
        entry<UsageDay>("UsageDay", 6),
        entry<UsageReport>("UsageReport", 6),
        entry<WebhookEntry>("WebhookEntry", 8),
    };
    // Guards against a row being dropped by accident. Adding or removing a strict record here
    // means changing this number too.
    ASSERT_EQ(strict.size(), 53u);
    for (const auto& e : strict) {
        // Names the record in a failure, since the loop's line number alone would not tell which
        // row it was.
        SCOPED_TRACE(e.name);
        EXPECT_EQ(jio::type_name(e.table), "struct " + e.name);
        EXPECT_EQ(e.table.family, jio::Family::strict);
        // Counts optional members as well: EvidenceEvent has 13 although its array form may stop
        // after 12.
        EXPECT_EQ(jio::member_count(e.table), e.members);
        // UsageDay is the one record in this list that refuses the array form. Its six members are
        // the day and the five counts that sit beside it.
        EXPECT_EQ(e.table.object_only, e.name == "UsageDay");
        // The length text describes the array form, so it is not checked for the record that has
        // none.
        if (e.name != "UsageDay") {
            // One member takes the singular, as in "struct EffReadyList with 1 element".
            EXPECT_EQ(jio::length_text(e.table),
                      "struct " + e.name + " with " + std::to_string(e.members) +
                          (e.members == 1 ? " element" : " elements"));
        }
    }
}

// The lenient records are checked for name and family only, so their member count stays at 0. The
// four answers share the type name Resp, so the member name is what tells their tables apart.
TEST(RecordCatalog, LenientRecordsAndTheOneMemberAnswers) {
    for (const auto& e : {entry<SourceInfo>("SourceInfo"), entry<SourceList>("SourceList")}) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(jio::type_name(e.table), "struct " + e.name);
        EXPECT_EQ(e.table.family, jio::Family::lenient);
    }
    const std::vector<OpsRecordEntry> resp = {entry<DeletedResp>("deleted", 1),
                                     entry<RevokedResp>("revoked", 1),
                                     entry<RemovedResp>("removed", 1),
                                     entry<AckFlightAnswer>("acknowledged", 1)};
    for (const auto& e : resp) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(jio::type_name(e.table), "struct Resp");
        EXPECT_EQ(jio::length_text(e.table), "struct Resp with 1 element");
        EXPECT_EQ(e.table.family, jio::Family::strict);
        // Must hold before the first member is read on the next line.
        ASSERT_EQ(jio::member_count(e.table), 1u);
        EXPECT_EQ(e.table.members[0].name, e.name);
    }
}

}  // namespace
}  // namespace kelvra
