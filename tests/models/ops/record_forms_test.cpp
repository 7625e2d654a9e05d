// Per record, the reading rules that set it apart from the others: array-length quirks,
// defaults that are not empty, optional members that may be left off, value ranges. Each
// case reads a document and writes it back compact, or names the reader's message.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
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

// The flight every fixture follows: KV 1402 EDDF-LEPA, halvo number 4711.
#define FLIGHT "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d"
// The same id as FLIGHT in capitals. Ids are written in lower case, so input with this one is
// expected back as FLIGHT. These are macros because the compiler joins neighbouring string
// literals, raw ones included, which lets an id sit in the middle of a JSON text.
#define FLIGHT_UPPER "3F2B8C1E-7D4A-4E2B-9C1D-0A5E6F7B8C9D"
// A second id, different from the flight's, so that swapped members would show. It also serves as
// the batch, job and exception id in the cases below.
#define PACKAGE "9b1c0d2e-3f4a-4b5c-8d6e-7f8091a2b3c4"

// Read, then write back compact; a reading error becomes "error: <message>".
template <class T>
std::string round_trip(std::string_view json) {
    // Only a reading error is turned into text. Any other exception leaves the function and fails
    // the test that called it.
    try {
        return jio::write_record(jio::read_record<T>(json), jio::Layout::compact);
    } catch (const jio::ReadError& e) {
        return "error: " + e.message();
    }
}

// One row of a table. The record type is hidden behind a plain function pointer, so rows for
// different records can stand in the same list.
struct FormCase {
    const char* name;
    // An instance of round_trip for the record under test, which also decides which members and
    // messages apply.
    std::string (*run)(std::string_view);
    std::string input;
    // Either the compact JSON written back or "error: " and the message. It is compared in full
    // unless it ends in a star.
    std::string expected;
};

// Runs each row and compares the text it gives. For an expected "error: UUID parsing failed: *"
// only the 28 characters before the star are compared, on both sides. A result shorter than that
// is compared whole and so differs, without an exception. An expected text that really ends in a
// star can't be checked exactly this way.
void run_cases(const std::vector<FormCase>& cases) {
    for (const auto& c : cases) {
        // Puts the row's name into failure output, since all rows share the same two comparison
        // lines.
        SCOPED_TRACE(c.name);
        const std::string got = c.run(c.input);
        // A trailing "*" leaves the rest of the text to the parser it names.
        if (!c.expected.empty() && c.expected.back() == '*')
            EXPECT_EQ(got.substr(0, c.expected.size() - 1), c.expected.substr(0, c.expected.size() - 1))
                << "input: " << c.input;
        else
            EXPECT_EQ(got, c.expected) << "input: " << c.input;
    }
}

// Members may come in any order but are written in the record's own, as the pagination case shows.
// Several required members missing at once are reported by the first in that order: an event with
// only a payload is told that `id` is missing. A wrong value or a repeated name is reported when
// it is met, before any check for missing members, which is why those inputs can be so short. A
// null payload is a value; a payload left out is an error.
TEST(OpsRecordForms, EventsAndPaging) {
    // 10:15 at +01:00 is written as 09:15Z, while the payload keeps its member order.
    // 9223372036854775808 is one more than an i64 can hold. In array form the elements are read by
    // position, so ["-5",1] fails on its first element and its short length never comes up. Too
    // few elements give a length error with the number read, but a sixth element for five members
    // gives "trailing characters". 50.0 is refused for an integer although its value is whole.
    run_cases({
        {"event: offset time to UTC, upper-case id, payload as received", &round_trip<EventRecord>,
         R"({"id":42,"event_id":")" FLIGHT_UPPER R"(","type":"flight.released","occurred_at":"2025-03-01T10:15:00+01:00","payload":{"z":1,"flight_id":4711,"dep":"EDDF"}})",
         R"({"id":42,"event_id":")" FLIGHT R"(","type":"flight.released","occurred_at":"2025-03-01T09:15:00Z","payload":{"z":1,"flight_id":4711,"dep":"EDDF"}})"},
        {"event: id as text", &round_trip<EventRecord>,
         R"(["-5",1])", "error: invalid type: string \"-5\", expected i64"},
        {"event: array form, negative id, null payload", &round_trip<EventRecord>,
         R"([-5,")" FLIGHT R"(","flight.diverted","2025-03-01T09:15:00Z",null])",
         R"({"id":-5,"event_id":")" FLIGHT R"(","type":"flight.diverted","occurred_at":"2025-03-01T09:15:00Z","payload":null})"},
        {"event: missing payload", &round_trip<EventRecord>,
         R"({"id":1,"event_id":")" FLIGHT R"(","type":"t","occurred_at":"2025-03-01T09:15:00Z"})",
         "error: missing field `payload`"},
        {"event: first missing member named", &round_trip<EventRecord>, R"({"payload":1})",
         "error: missing field `id`"},
        {"event: id beyond i64", &round_trip<EventRecord>, R"({"id":9223372036854775808})",
         "error: invalid value: integer `9223372036854775808`, expected i64"},
        {"event: four elements", &round_trip<EventRecord>,
         R"([1,")" FLIGHT R"(","sync.failed","2025-03-01T09:15:00Z"])",
         "error: invalid length 4, expected struct EventRecord with 5 elements"},
        {"event: six elements", &round_trip<EventRecord>,
         R"([1,")" FLIGHT R"(","sync.failed","2025-03-01T09:15:00Z",{},0])",
         "error: trailing characters"},
        {"event: type twice", &round_trip<EventRecord>, R"({"type":"a","type":"b"})",
         "error: duplicate field `type`"},
        {"events page: all three members required", &round_trip<EventsPage>,
         R"({"events":[],"has_more":false})", "error: missing field `next_cursor`"},
        {"pagination: extra member skipped, negative total kept", &round_trip<Pagination>,
         R"({"total_pages":3,"x":{"deep":[1]},"page":2,"per_page":50,"total":-1})",
         R"({"page":2,"per_page":50,"total":-1,"total_pages":3})"},
        {"pagination: three elements", &round_trip<Pagination>, "[1,50,0]",
         "error: invalid length 3, expected struct Pagination with 4 elements"},
        {"pagination: integer written as float", &round_trip<Pagination>,
         R"({"page":1,"per_page":50.0})", "error: invalid type: floating point `50.0`, expected i64"},
    });
}

// Shows which members may be missing and which may only be null. A link's `data` accepts null but
// must be there, and so must an anchor problem's `seq`, whereas a chain problem without `seq` is
// read and written with null. `redacted` falls back to 0, but `ok` has no default. A null head
// means there is none; once a head is given, its own members are required, and the error names the
// inner member without a path.
TEST(OpsRecordForms, Evidence) {
    // Twelve of the thirteen elements, with the array left open: the case that uses it adds the
    // closing bracket. The thirteenth, `redacted_at`, is the one that may be left off.
    const std::string link12 = R"([7,"2025-03-01T10:15:00.250+01:00","ofp.revised",")" FLIGHT
                               R"(",4711,null,null,"system:sync",null,{"z":1,"a":2},"p","h")";
    // The number in a length error is the position of the first required element not found, which
    // can be higher than the number sent. [10,10] fills `rows` and `head_seq`, `redacted` at
    // position 2 takes its default, and `ok` at position 3 is missing, so the message says 3. The
    // eleven-element link lacks only `hash` among the required ones and says 11. Times keep their
    // milliseconds through the change to UTC: 10:15:00.250+01:00 becomes 09:15:00.250Z.
    run_cases({
        {"link: twelve elements read without redacted_at", &round_trip<EvidenceEvent>, link12 + "]",
         R"({"seq":7,"at":"2025-03-01T09:15:00.250Z","type":"ofp.revised","canonical_id":")" FLIGHT
         R"(","halvo_id":4711,"subject_id":null,"actor_key_id":null,"actor_label":"system:sync","claimed_name":null,"data":{"z":1,"a":2},"prev_hash":"p","hash":"h","redacted_at":null})"},
        {"link: eleven elements", &round_trip<EvidenceEvent>,
         R"([7,"2025-03-01T09:15:00Z","t",null,null,null,null,null,null,null,"p"])",
         "error: invalid length 11, expected struct EvidenceEvent with 13 elements"},
        {"link: data required even when null is allowed", &round_trip<EvidenceEvent>,
         R"({"seq":1,"at":"2025-03-01T09:15:00Z","type":"t","prev_hash":"p","hash":"h"})",
         "error: missing field `data`"},
        {"chain report: redacted defaults to 0", &round_trip<ChainReport>,
         R"({"rows":10,"head_seq":10,"ok":true,"problems":[{"kind":"k","detail":"d"}]})",
         R"({"rows":10,"head_seq":10,"redacted":0,"ok":true,"problems":[{"seq":null,"kind":"k","detail":"d"}]})"},
        {"chain report: ok required", &round_trip<ChainReport>,
         R"({"rows":10,"head_seq":10,"redacted":1,"problems":[]})", "error: missing field `ok`"},
        {"chain report: array skips over redacted to name ok", &round_trip<ChainReport>, "[10,10]",
         "error: invalid length 3, expected struct ChainReport with 5 elements"},
        {"anchor problem: seq required", &round_trip<AnchorProblem>,
         R"({"kind":"k","detail":"d"})", "error: missing field `seq`"},
        {"anchor check: counts are usize", &round_trip<AnchorCheck>,
         R"({"file_ok":true,"file_problems":[],"anchors_in_file":-1})",
         "error: invalid value: integer `-1`, expected usize"},
        {"page: null head is none", &round_trip<EvidencePage>,
         R"({"events":[],"next_since":0,"has_more":false,"head":null})",
         R"({"events":[],"next_since":0,"has_more":false,"head":null})"},
        {"page: head without hash", &round_trip<EvidencePage>,
         R"({"events":[],"next_since":0,"has_more":false,"head":{"seq":3}})",
         "error: missing field `hash`"},
    });
}

// Most absent members come back as null, but three here differ. A rule without `override_reason`
// is written without that member, a generated package without `overridden` gets an empty list, and
// a package summary without `source_briefing_pdf` gets true. These defaults cover absence only: an
// explicit null for `overridden` or `source_briefing_pdf` is an error. `readiness` is optional in
// a job status, yet required in the not-ready answer.
TEST(OpsRecordForms, EffReadinessAndPackages) {
    // The first six of eight elements, left open so that one case can close the array and another
    // can add a seventh element first.
    const std::string pkg6 = R"([")" PACKAGE R"(","KV1402.eff","arinc633-5",10,"c",[])";
    // Both uses of the six elements end in "invalid length 7". Closed at once, `overridden` at
    // position 6 takes its default and `download_url` at position 7 is missing; with an empty list
    // added, the same member is still the missing one. 18446744073709551615 is the largest u64 and
    // must survive unchanged. 1e3 counts as a floating point number and is refused, its message
    // showing 1000.0. 2147483648 is one above the i32 limit, while a supplement of -1 is fine. A
    // time ending in .5Z is written with three digits, as .500Z.
    run_cases({
        {"report: three elements complete, inputs null", &round_trip<ReadinessReport>,
         R"([true,"2025-03-01T10:00:00+02:00",[]])",
         R"({"ready":true,"evaluated_at":"2025-03-01T08:00:00Z","rules":[],"inputs":null})"},
        {"report: two elements", &round_trip<ReadinessReport>, R"([true,"2025-03-01T08:00:00Z"])",
         "error: invalid length 2, expected struct ReadinessReport with 4 elements"},
        {"report: first missing member named", &round_trip<ReadinessReport>,
         R"({"evaluated_at":"2025-03-01T08:00:00Z"})", "error: missing field `ready`"},
        {"rule: five elements complete, override_reason left out", &round_trip<RuleResult>,
         R"(["R14","Active package current","warn",false,null])",
         R"({"id":"R14","title":"Active package current","status":"warn","blocking":false,"detail":null})"},
        {"rule: overridden keeps its reason last", &round_trip<RuleResult>,
         R"({"override_reason":"loadsheet late","id":"R7","title":"Planned fuel and mass","status":"overridden","blocking":true,"detail":"no ZFW"})",
         R"({"id":"R7","title":"Planned fuel and mass","status":"overridden","blocking":true,"detail":"no ZFW","override_reason":"loadsheet late"})"},
        {"rule: four elements", &round_trip<RuleResult>, R"(["R1","t","pass",true])",
         "error: invalid length 4, expected struct RuleResult with 6 elements"},
        {"rule: null blocking", &round_trip<RuleResult>,
         R"({"id":"R1","title":"t","status":"pass","blocking":null})",
         "error: invalid type: null, expected a boolean"},
        {"overridden rule: two elements", &round_trip<OverriddenRule>, R"(["R7","r"])",
         "error: invalid length 2, expected struct OverriddenRule with 3 elements"},
        {"ready row: ten elements, optional texts null", &round_trip<EffReadyFlight>,
         R"([")" FLIGHT R"(",null,null,null,"2025-03-01T08:00:00+01:00",false,["R3"],[],true,true])",
         R"({"canonical_id":")" FLIGHT R"(","flight_number":null,"dep":null,"arr":null,"std":"2025-03-01T07:00:00Z","ready":false,"failing":["R3"],"warnings":[],"has_active_package":true,"stale":true})"},
        {"ready row: nine elements", &round_trip<EffReadyFlight>,
         R"([")" FLIGHT R"(","KV 1402","EDDF","LEPA","2025-03-01T07:00:00Z",true,[],[],false])",
         "error: invalid length 9, expected struct EffReadyFlight with 10 elements"},
        {"ready list: empty array form", &round_trip<EffReadyList>, "[]",
         "error: invalid length 0, expected struct EffReadyList with 1 element"},
        {"generated: overridden absent is empty", &round_trip<GeneratedPackage>,
         R"({"package_id":")" PACKAGE R"(","file_name":"KV1402.eff","format":"arinc633-5","size_bytes":18446744073709551615,"dat_checkcode":"c","warnings":[],"download_url":"/d"})",
         R"({"package_id":")" PACKAGE R"(","file_name":"KV1402.eff","format":"arinc633-5","size_bytes":18446744073709551615,"dat_checkcode":"c","warnings":[],"overridden":[],"download_url":"/d"})"},
        {"generated: overridden null", &round_trip<GeneratedPackage>, R"({"overridden":null})",
         "error: invalid type: null, expected a sequence"},
        {"generated: six elements name download_url", &round_trip<GeneratedPackage>, pkg6 + "]",
         "error: invalid length 7, expected struct GeneratedPackage with 8 elements"},
        {"generated: seven elements", &round_trip<GeneratedPackage>, pkg6 + ",[]]",
         "error: invalid length 7, expected struct GeneratedPackage with 8 elements"},
        {"generated: negative size", &round_trip<GeneratedPackage>, R"({"size_bytes":-1})",
         "error: invalid value: integer `-1`, expected u64"},
        {"generated: size with exponent", &round_trip<GeneratedPackage>, R"({"size_bytes":1e3})",
         "error: invalid type: floating point `1000.0`, expected u64"},
        {"summary: ten elements, briefing PDF defaults to true", &round_trip<EffPackageSummary>,
         R"([")" PACKAGE R"(",")" FLIGHT R"(","withdrawn","2025-03-01T08:00:00.5Z",null,-1,"preflight",null,null,"2025-03-01T10:00:00+02:00"])",
         R"({"id":")" PACKAGE R"(","canonical_id":")" FLIGHT R"(","package_state":"withdrawn","package_state_updated_at":"2025-03-01T08:00:00.500Z","transport_state":null,"arinc_supplement":-1,"operational_step":"preflight","file_name":null,"content_type":null,"created_at":"2025-03-01T08:00:00Z","source_briefing_pdf":true})"},
        {"summary: nine elements", &round_trip<EffPackageSummary>,
         R"([")" PACKAGE R"(",")" FLIGHT R"(","active","2025-03-01T08:00:00Z",null,5,"preflight",null,null])",
         "error: invalid length 9, expected struct EffPackageSummary with 11 elements"},
        {"summary: null briefing PDF", &round_trip<EffPackageSummary>,
         R"({"source_briefing_pdf":null})", "error: invalid type: null, expected a boolean"},
        {"summary: supplement beyond i32", &round_trip<EffPackageSummary>,
         R"({"arinc_supplement":2147483648})",
         "error: invalid value: integer `2147483648`, expected i32"},
        {"document: size with fraction", &round_trip<EffDocumentSummary>,
         R"({"content_length_bytes":1.5})", "error: invalid type: floating point `1.5`, expected i64"},
        {"job: package and readiness may be null", &round_trip<EffJobStatus>,
         R"({"job_id":")" PACKAGE R"(","canonical_id":")" FLIGHT R"(","state":"running","package":null})",
         R"({"job_id":")" PACKAGE R"(","canonical_id":")" FLIGHT R"(","state":"running","package":null,"readiness":null,"error":null})"},
        {"not ready: readiness required", &round_trip<EffNotReady>, R"({"error":"eff_not_ready"})",
         "error: missing field `readiness`"},
    });
}

// A batch's lists are strict all the way down. One flight id that is no UUID fails the whole
// progress record, unlike an events page read with skipping, where a bad element is set aside.
// Each list must be present even when it is empty, and null does not stand for an empty one.
// Members the record does not know, such as `at` on a failed flight, are read past and are gone
// when it is written.
TEST(OpsRecordForms, EffBatches) {
    // Array elements go by position: after the batch id, 2, 1, 0 are `queued`, `skipped` and
    // `refused`. Progress counts are usize, so -1 is refused as an invalid value and not as a
    // wrong type. The flight id given in capitals comes back in lower case. The case ending in a
    // star fixes only the beginning of the message, because the rest depends on how the UUID
    // parser describes the bad text.
    run_cases({
        {"package: array form, upper case written lower", &round_trip<EffBatchPackage>,
         R"([")" FLIGHT_UPPER R"(",")" PACKAGE R"("])",
         R"({"canonical_id":")" FLIGHT R"(","package_id":")" PACKAGE R"("})"},
        {"package: one element", &round_trip<EffBatchPackage>, R"([")" FLIGHT R"("])",
         "error: invalid length 1, expected struct EffBatchPackage with 2 elements"},
        {"refused: null rules", &round_trip<EffBatchRefused>,
         R"({"canonical_id":")" FLIGHT R"(","rules":null})",
         "error: invalid type: null, expected a sequence"},
        {"failed: extra member dropped", &round_trip<EffBatchFailed>,
         R"({"canonical_id":")" FLIGHT R"(","error":"timeout","at":1})",
         R"({"canonical_id":")" FLIGHT R"(","error":"timeout"})"},
        {"progress: negative count", &round_trip<EffBatchProgress>,
         R"({"batch_id":")" PACKAGE R"(","done":false,"queued":-1})",
         "error: invalid value: integer `-1`, expected usize"},
        {"progress: failed list required", &round_trip<EffBatchProgress>,
         R"({"batch_id":")" PACKAGE R"(","done":true,"queued":0,"running":0,"built":[],"skipped":[],"refused":[]})",
         "error: missing field `failed`"},
        {"progress: a bad flight id fails the list", &round_trip<EffBatchProgress>,
         R"({"built":[{"canonical_id":"KV1402","package_id":")" PACKAGE R"("}]})",
         "error: UUID parsing failed: *"},
        {"accepted: counts", &round_trip<EffBatchAccepted>,
         R"([")" PACKAGE R"(",2,1,0])",
         R"({"batch_id":")" PACKAGE R"(","queued":2,"skipped":1,"refused":0})"},
    });
}

// Object and array form differ in how much may be left out. As an object, an exception row may
// omit its last seven members, which come back as null in their places. As an array it must have
// all thirteen elements: twelve are refused although the missing one, `halvo_id`, is optional by
// name. `detail` may be null but not absent.
TEST(OpsRecordForms, Exceptions) {
    // `types` is written sorted by name, so `notam_new` before `fuel_delta` in the input comes
    // back the other way round with the counts still attached. `total` is not worked out from the
    // other counts: with 2 critical and 1 warn but no total, the read fails instead of giving 3.
    // In "[[]]" the inner brackets are the empty list itself, so one element was read and the
    // pagination is missing.
    run_cases({
        {"row: seven optional members absent, written as null in place", &round_trip<FlightExceptionRow>,
         R"({"id":")" PACKAGE R"(","canonical_id":")" FLIGHT R"(","exception_type":"notam_new","severity":"critical","detail":null,"detected_at":"2025-03-01T06:00:00Z"})",
         R"({"id":")" PACKAGE R"(","canonical_id":")" FLIGHT R"(","exception_type":"notam_new","severity":"critical","detail":null,"detected_at":"2025-03-01T06:00:00Z","acknowledged_at":null,"acknowledged_by":null,"flight_number":null,"dep":null,"dest":null,"std":null,"halvo_id":null})"},
        {"row: detail required", &round_trip<FlightExceptionRow>,
         R"({"id":")" PACKAGE R"(","canonical_id":")" FLIGHT R"(","exception_type":"x","severity":"warn","detected_at":"2025-03-01T06:00:00Z"})",
         "error: missing field `detail`"},
        {"row: halvo id as text", &round_trip<FlightExceptionRow>, R"({"halvo_id":"4711"})",
         "error: invalid type: string \"4711\", expected i64"},
        {"row: twelve elements", &round_trip<FlightExceptionRow>,
         R"([")" PACKAGE R"(",")" FLIGHT R"(","fuel_delta","warn",{},"2025-03-01T06:00:00Z",null,null,"KV 1402","EDDF","LEPA",null])",
         "error: invalid length 12, expected struct FlightExceptionRow with 13 elements"},
        {"summary: types sorted, total required", &round_trip<FlightExceptionSummary>,
         R"({"canonical_id":")" FLIGHT R"(","critical":2,"warn":1,"types":{"notam_new":2,"fuel_delta":1},"latest_detected_at":"2025-03-01T06:00:00Z"})",
         "error: missing field `total`"},
        {"summary: types kept whole", &round_trip<FlightExceptionSummary>,
         R"({"canonical_id":")" FLIGHT R"(","halvo_id":4711,"critical":2,"warn":1,"total":3,"types":{"notam_new":2,"fuel_delta":1},"latest_detected_at":"2025-03-01T06:00:00Z"})",
         R"({"canonical_id":")" FLIGHT R"(","flight_number":null,"dep":null,"dest":null,"std":null,"halvo_id":4711,"critical":2,"warn":1,"total":3,"types":{"fuel_delta":1,"notam_new":2},"latest_detected_at":"2025-03-01T06:00:00Z"})"},
        {"list answer: one-element array", &round_trip<ExceptionListResponse>, "[[]]",
         "error: invalid length 1, expected struct ExceptionListResponse with 2 elements"},
        {"board answer: pagination required", &round_trip<FlightSummaryResponse>,
         R"({"flights":[]})", "error: missing field `pagination`"},
    });
}

// The two tenant records treat a missing `kind` differently: TenantResponse writes null,
// TenantInfo writes an empty text and refuses null. For `key_scopes`, absent and empty are kept
// apart, as null and an empty list. A tenant's `created_at` is plain text, so "yesterday" passes
// through, while a usage report's `from` must be a real date, and 30 February is out of range.
TEST(OpsRecordForms, TenantsKeysAndUsage) {
    // The four-element key ends at `scopes`. Position 4, `expires_at`, may be missing, so the
    // error gives 5, the place of `created_at`. A usage day carries its counts directly beside
    // `day`, whatever their order in the input, and is written with `day` first. Being flattened
    // does not loosen it: a missing or repeated count is still an error. The array form of a day
    // is refused outright as a sequence, without a length message, whereas `totals` in a key's
    // usage stays a nested object.
    run_cases({
        {"tenant: kind and retention absent", &round_trip<TenantResponse>,
         R"({"id":")" FLIGHT R"(","name":"Kelvra Air","created_at":"yesterday"})",
         R"({"id":")" FLIGHT R"(","name":"Kelvra Air","kind":null,"created_at":"yesterday","document_retention_days":null})"},
        {"tenant: retention beyond i32", &round_trip<TenantResponse>,
         R"({"document_retention_days":2147483648})",
         "error: invalid value: integer `2147483648`, expected i32"},
        {"tenant info: kind empty when absent, array of two", &round_trip<TenantInfo>,
         R"([")" FLIGHT R"(","Kelvra Air"])",
         R"({"id":")" FLIGHT R"(","name":"Kelvra Air","kind":"","last_synced_at":null,"server_version":null,"key_scopes":null})"},
        {"tenant info: empty scope list stays a list", &round_trip<TenantInfo>,
         R"({"id":")" FLIGHT R"(","name":"K","key_scopes":[]})",
         R"({"id":")" FLIGHT R"(","name":"K","kind":"","last_synced_at":null,"server_version":null,"key_scopes":[]})"},
        {"tenant info: null kind", &round_trip<TenantInfo>, R"({"kind":null})",
         "error: invalid type: null, expected a string"},
        {"tenant info: one element", &round_trip<TenantInfo>, R"([")" FLIGHT R"("])",
         "error: invalid length 1, expected struct TenantInfo with 6 elements"},
        {"key: scopes empty when absent", &round_trip<ApiKeyResponse>,
         R"({"id":")" FLIGHT R"(","key":"kv_live_x","label":"ops","created_at":"now"})",
         R"({"id":")" FLIGHT R"(","key":"kv_live_x","label":"ops","scopes":[],"expires_at":null,"created_at":"now"})"},
        {"key: array skips to created_at", &round_trip<ApiKeyResponse>,
         R"([")" FLIGHT R"(","k","ops",[]])",
         "error: invalid length 5, expected struct ApiKeyResponse with 6 elements"},
        {"key: null label", &round_trip<ApiKeyResponse>, R"({"label":null})",
         "error: invalid type: null, expected a string"},
        {"deletion: empty object", &round_trip<DeletedResp>, "{}", "error: missing field `deleted`"},
        {"removal: one-element array", &round_trip<RemovedResp>, "[true]", R"({"removed":true})"},
        {"revocation: empty array", &round_trip<RevokedResp>, "[]",
         "error: invalid length 0, expected struct Resp with 1 element"},
        {"day: counts beside day, extra member dropped", &round_trip<UsageDay>,
         R"({"unfinished":0,"requests":12,"note":"x","client_errors":1,"server_errors":0,"rate_limited":2,"day":"2025-03-01"})",
         R"({"day":"2025-03-01","requests":12,"client_errors":1,"server_errors":0,"rate_limited":2,"unfinished":0})"},
        {"day: missing count", &round_trip<UsageDay>,
         R"({"day":"2025-03-01","requests":1,"client_errors":0,"server_errors":0,"unfinished":0})",
         "error: missing field `rate_limited`"},
        {"day: missing day", &round_trip<UsageDay>,
         R"({"requests":1,"client_errors":0,"server_errors":0,"rate_limited":0,"unfinished":0})",
         "error: missing field `day`"},
        {"day: array form refused", &round_trip<UsageDay>, R"(["2025-03-01",1,0,0,0,0])",
         "error: invalid type: sequence, expected struct UsageDay"},
        {"day: count given twice", &round_trip<UsageDay>, R"({"requests":1,"requests":2})",
         "error: duplicate field `requests`"},
        {"counts: float refused", &round_trip<UsageCounts>, R"({"requests":3.0})",
         "error: invalid type: floating point `3.0`, expected i64"},
        {"key usage: never used, days flattened", &round_trip<KeyUsage>,
         R"({"key_id":")" FLIGHT R"(","label":"ops","active":false,"totals":{"requests":2,"client_errors":0,"server_errors":0,"rate_limited":0,"unfinished":0},"days":[{"day":"2025-03-01","requests":2,"client_errors":0,"server_errors":0,"rate_limited":0,"unfinished":0}]})",
         R"({"key_id":")" FLIGHT R"(","label":"ops","active":false,"last_used_at":null,"totals":{"requests":2,"client_errors":0,"server_errors":0,"rate_limited":0,"unfinished":0},"days":[{"day":"2025-03-01","requests":2,"client_errors":0,"server_errors":0,"rate_limited":0,"unfinished":0}]})"},
        {"key usage: days required", &round_trip<KeyUsage>,
         R"({"key_id":")" FLIGHT R"(","label":"ops","active":true,"totals":{"requests":0,"client_errors":0,"server_errors":0,"rate_limited":0,"unfinished":0}})",
         "error: missing field `days`"},
        {"report: days that are not dates", &round_trip<UsageReport>,
         R"({"tenant_id":")" FLIGHT R"(","from":"2025-02-30"})",
         "error: input is out of range"},
    });
}

// Unknown state words are accepted but other kinds of value are not. "Connected" with a capital is
// read as `unknown` and written back that way, so the word sent is lost; null or a number fails
// with "expected value". The object form {"not_applicable":null} means the same as the bare word.
// The lenient records fill in whatever is absent, even from an empty object or array, but a null
// list is refused there too.
TEST(OpsRecordForms, Sources) {
    // Four elements for an admin source stop at `priority`. `settings` at position 4 may be
    // missing, so the error says 5, for `has_credentials`. With seven elements the array may end,
    // and the last three members take null, 0 and null. `settings` is written sorted by name,
    // unlike an event's payload, which keeps its order. The admin times stay as sent, offset
    // included, while a connection's `checked_at` of 09:05+01:00 becomes 08:05Z. An i16 ends at
    // 32767, so 40000 does not fit.
    run_cases({
        {"state: letter case differs, read as unknown", &round_trip<SourceConnection>,
         R"({"source":"halvo","state":"Connected"})",
         R"({"source":"halvo","state":"unknown","checked_at":null,"error":null})"},
        {"state: the enumeration's object form", &round_trip<SourceConnection>,
         R"(["tirna",{"not_applicable":null}])",
         R"({"source":"tirna","state":"not_applicable","checked_at":null,"error":null})"},
        {"state: null", &round_trip<SourceConnection>, R"({"source":"halvo","state":null})",
         "error: expected value"},
        {"state: a number", &round_trip<SourceConnection>, R"({"source":"halvo","state":3})",
         "error: expected value"},
        {"connection: state required", &round_trip<SourceConnection>, R"({"source":"halvo"})",
         "error: missing field `state`"},
        {"connection: one element", &round_trip<SourceConnection>, R"(["halvo"])",
         "error: invalid length 1, expected struct SourceConnection with 4 elements"},
        {"connection: ends after checked_at", &round_trip<SourceConnection>,
         R"(["halvo","failed","2025-03-01T09:05:00+01:00"])",
         R"({"source":"halvo","state":"failed","checked_at":"2025-03-01T08:05:00Z","error":null})"},
        {"source info: empty object", &round_trip<SourceInfo>, "{}",
         R"({"name":"","capabilities":[],"last_synced_at":null})"},
        {"source info: empty array", &round_trip<SourceInfo>, "[]",
         R"({"name":"","capabilities":[],"last_synced_at":null})"},
        {"source info: null capabilities", &round_trip<SourceInfo>, R"({"capabilities":null})",
         "error: invalid type: null, expected a sequence"},
        {"source list: no sources", &round_trip<SourceList>, R"({"other":1})", R"({"sources":[]})"},
        {"source list: null sources", &round_trip<SourceList>, R"({"sources":null})",
         "error: invalid type: null, expected a sequence"},
        {"admin source: defaults, text times kept as sent", &round_trip<AdminSource>,
         R"({"source":"halvo","mode":"sync","enabled":true,"priority":-10,"has_credentials":false,"updated_at":"2025-03-01T10:00:00+01:00","last_success_at":"2025-03-01T09:00:00+01:00"})",
         R"({"source":"halvo","mode":"sync","enabled":true,"priority":-10,"settings":null,"has_credentials":false,"updated_at":"2025-03-01T10:00:00+01:00","last_success_at":"2025-03-01T09:00:00+01:00","consecutive_failures":0,"failing_since":null})"},
        {"admin source: four elements name has_credentials", &round_trip<AdminSource>,
         R"(["halvo","sync",true,1])",
         "error: invalid length 5, expected struct AdminSource with 10 elements"},
        {"admin source: array ending after updated_at", &round_trip<AdminSource>,
         R"(["halvo","sync",true,1,{"b":1,"a":2},true,"u"])",
         R"({"source":"halvo","mode":"sync","enabled":true,"priority":1,"settings":{"a":2,"b":1},"has_credentials":true,"updated_at":"u","last_success_at":null,"consecutive_failures":0,"failing_since":null})"},
        {"admin source: priority beyond i16", &round_trip<AdminSource>, R"({"priority":40000})",
         "error: invalid value: integer `40000`, expected i16"},
        {"admin source: updated_at required", &round_trip<AdminSource>,
         R"({"source":"halvo","mode":"sync","enabled":true,"priority":1,"has_credentials":true})",
         "error: missing field `updated_at`"},
    });
}

// Whole numbers are accepted where a float is expected, but not the reverse: a FIR cost of 1200 is
// read and written as 1200.0, while a flight count of 3.0 is refused. A boolean in quotes is not a
// boolean. Periods in the analytics answers are free text, so any words pass as long as both
// `from` and `to` are there.
TEST(OpsRecordForms, NotesHoldsWebhooksAndAnalytics) {
    // A created webhook without a second secret is written without that member, though its absent
    // `events` is written as null. A fuel row needs only `flights`; the other eight members come
    // back as null. ["LECB","x"] fails on the text in second place before its length matters,
    // while three good elements give a length error. 3000000000 is beyond an i32, whose limit is
    // 2147483647. Errors inside a list or nested record name the inner type or member: a null
    // route gives "expected struct RouteAnalyticsRow", and a period lacking `to` names just `to`.
    run_cases({
        {"note: author null", &round_trip<FlightNoteRow>,
         R"({"id":")" FLIGHT R"(","author":null,"body":"crew change","created_at":"2025-03-01T10:15:00+01:00"})",
         R"({"id":")" FLIGHT R"(","author":null,"body":"crew change","created_at":"2025-03-01T09:15:00Z"})"},
        {"note: three elements", &round_trip<FlightNoteRow>, R"([")" FLIGHT R"(",null,"b"])",
         "error: invalid length 3, expected struct FlightNoteRow with 4 elements"},
        {"hold: only flight and held", &round_trip<RetentionHold>,
         R"({"flight_id":")" FLIGHT R"(","held":false})",
         R"({"flight_id":")" FLIGHT R"(","held":false,"reason":null,"held_at":null,"held_by_key":null,"held_by":null})"},
        {"hold: held as text", &round_trip<RetentionHold>, R"({"held":"true"})",
         "error: invalid type: string \"true\", expected a boolean"},
        {"webhook: events null is every type", &round_trip<WebhookEntry>,
         R"({"id":")" FLIGHT R"(","url":"https://ops.example/hook","label":"","active":true,"auto_disabled":false,"consecutive_failures":0,"events":null,"created_at":"2025-03-01T09:15:00Z"})",
         R"({"id":")" FLIGHT R"(","url":"https://ops.example/hook","label":"","active":true,"auto_disabled":false,"consecutive_failures":0,"events":null,"created_at":"2025-03-01T09:15:00Z"})"},
        {"webhook: seven elements", &round_trip<WebhookEntry>,
         R"([")" FLIGHT R"(","u","l",true,false,0,null])",
         "error: invalid length 7, expected struct WebhookEntry with 8 elements"},
        {"webhook: failures beyond i32", &round_trip<WebhookEntry>,
         R"({"consecutive_failures":3000000000})",
         "error: invalid value: integer `3000000000`, expected i32"},
        {"created webhook: second secret left out when none", &round_trip<CreatedWebhook>,
         R"({"id":")" FLIGHT R"(","secret":"whsec_x","url":"u","label":"l","created_at":"2025-03-01T09:15:00Z"})",
         R"({"id":")" FLIGHT R"(","secret":"whsec_x","url":"u","label":"l","events":null,"created_at":"2025-03-01T09:15:00Z"})"},
        {"created webhook: label required", &round_trip<CreatedWebhook>,
         R"({"id":")" FLIGHT R"(","secret":"s","url":"u","created_at":"2025-03-01T09:15:00Z"})",
         "error: missing field `label`"},
        {"fuel row: only flights", &round_trip<FuelRouteStatRow>, R"({"flights":3})",
         R"({"dep":null,"dest":null,"flights":3,"avg_ramp_fuel":null,"avg_trip_fuel":null,"avg_contingency":null,"avg_tow":null,"avg_zfw":null,"weight_unit":null})"},
        {"FIR row: whole number read as float", &round_trip<FirCostRow>, R"(["LECB",1200,"EUR",3])",
         R"({"fir":"LECB","total_cost":1200.0,"currency":"EUR","flights":3})"},
        {"FIR row: three elements", &round_trip<FirCostRow>, R"(["LECB",1200,"EUR"])",
         "error: invalid length 3, expected struct FirCostRow with 4 elements"},
        {"FIR row: cost as text", &round_trip<FirCostRow>, R"(["LECB","x"])",
         "error: invalid type: string \"x\", expected f64"},
        {"delay row: occurrences required", &round_trip<DelayCodeRow>, R"({"code":"93"})",
         "error: missing field `occurrences`"},
        {"route row: count as float", &round_trip<RouteAnalyticsRow>, R"({"flight_count":3.0})",
         "error: invalid type: floating point `3.0`, expected i64"},
        {"route answer: array of list and period", &round_trip<RouteAnalyticsResponse>,
         R"([[],{"from":"any words","to":"at all"}])",
         R"({"routes":[],"period":{"from":"any words","to":"at all"}})"},
        {"route answer: one element", &round_trip<RouteAnalyticsResponse>, "[[]]",
         "error: invalid length 1, expected struct RouteAnalyticsResponse with 2 elements"},
        {"route answer: null row", &round_trip<RouteAnalyticsResponse>, R"({"routes":[null]})",
         "error: invalid type: null, expected struct RouteAnalyticsRow"},
        {"delay answer: list as object", &round_trip<DelayAnalyticsResponse>,
         R"({"delay_codes":{}})", "error: invalid type: map, expected a sequence"},
        {"fuel answer: period without to", &round_trip<FuelAnalyticsResponse>,
         R"({"route_stats":[],"fir_costs":[],"actual_vs_planned":[],"period":{"from":"a"}})",
         "error: missing field `to`"},
    });
}

}  // namespace
}  // namespace kelvra
