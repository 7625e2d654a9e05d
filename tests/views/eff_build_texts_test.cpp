// The texts of a package build and of a flight's readiness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/eff_build_texts.hpp"

namespace kelvra {
namespace {

// Given in upper case on purpose of the expected texts below, which show the id in lower case.
const Uuid kBuiltPackage = *Uuid::parse("3D9C5B27-1E4F-4A8B-9C6D-0F2E5A7B8C91");

// Detail and override reason are absent by default, which is not the same as empty: RuleLines
// expects an empty override reason to be printed.
RuleResult readiness_rule(std::string id, std::string status, bool blocking = true, std::optional<std::string> detail = {},
                std::optional<std::string> override_reason = {}) {
    return {std::move(id), "Title", std::move(status), blocking, std::move(detail), std::move(override_reason)};
}

// Only size, warnings and overridden rules vary between the cases; name, format and id are fixed
// and reappear in the expected texts.
GeneratedPackage built_package_of(std::uint64_t size, std::vector<std::string> warnings = {},
                            std::vector<OverriddenRule> overridden = {}) {
    GeneratedPackage p;
    p.package_id = kBuiltPackage;
    p.file_name = "ZZ123.eff";
    p.format = "arinc633-5";
    p.size_bytes = size;
    p.warnings = std::move(warnings);
    p.overridden = std::move(overridden);
    return p;
}

// The id is padded to 4 columns and the status to 11, each followed by a space. Control characters
// in any part become one space each, so a rule always stays on a single line. The status is
// matched exactly, so FAIL in capitals gets no colour.
TEST(EffBuildTexts, RuleLines) {
    struct Case {
        RuleResult rule;
        bool colour;
        std::string line;
    };
    const std::vector<Case> cases = {
        {readiness_rule("R7", "fail", true, "no loadsheet"), false, "R7   fail        Title: no loadsheet\n"},
        {readiness_rule("R10", "pass"), false, "R10  pass        Title\n"},
        // A long id or status is printed whole and shifts the line.
        {readiness_rule("R1234", "not_checked"), false, "R1234 not_checked Title\n"},
        {readiness_rule("R1", "not_checked_yet"), false, "R1   not_checked_yet Title\n"},
        // Present but empty: no detail, yet an override part.
        {readiness_rule("R2", "overridden", true, "", ""), false, "R2   overridden  Title (overridden: )\n"},
        {readiness_rule("R2", "pass", true, "two\nlines", "late\nload"), false,
         "R2   pass        Title: two lines (overridden: late load)\n"},
        {readiness_rule("R\x1b", "pass", true, "a\tb"), false, "R    pass        Title: a b\n"},
        // Colour only for fail, warn and overridden; the padding inside the colour.
        {readiness_rule("R7", "fail"), true, "R7   \x1b[31mfail       \x1b[0m Title\n"},
        {readiness_rule("R7", "warn"), true, "R7   \x1b[33mwarn       \x1b[0m Title\n"},
        {readiness_rule("R7", "overridden"), true, "R7   \x1b[33moverridden \x1b[0m Title\n"},
        {readiness_rule("R7", "pass"), true, "R7   pass        Title\n"},
        {readiness_rule("R7", "FAIL"), true, "R7   FAIL        Title\n"},
    };
    for (const auto& c : cases) {
        std::string text;
        print_readiness_rules(text, c.rule, c.colour);
        EXPECT_EQ(text, c.line);
    }
}

// The verdict line and the error list different rules. The verdict names each failed rule, so R7
// and R12; the error names only those that also block, so R7. R3 blocks but merely warns and is in
// neither.
TEST(EffBuildTexts, ReadinessVerdictAndNotReadyError) {
    ReadinessReport report;
    report.rules = {readiness_rule("R7", "fail", true), readiness_rule("R12", "fail", false), readiness_rule("R3", "warn", true)};
    const GenerateOutcome refused{GenerateOutcome::NotReady{report}};
    const auto result = report_generate_outcome(refused, false);
    EXPECT_EQ(result.text,
              "R7   fail        Title\nR12  fail        Title\nR3   warn        Title\nNOT READY: R7, R12\n");
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind(), FailureKind::NotReady);
    EXPECT_EQ(result.error->message(), "the flight is not ready, nothing was built: R7");

    report.ready = true;  // the verdict is the hub's, whatever the rules say
    // Cuts the text at the last rule line, so that only this line and the verdict are compared.
    EXPECT_EQ(print_readiness(report, false).substr(print_readiness(report, false).rfind("R3")),
              "R3   warn        Title\nREADY\n");

    // A report is not ready by default. Without rules both texts keep their wording and end in an
    // empty list.
    ReadinessReport empty;
    EXPECT_EQ(print_readiness(empty, false), "NOT READY: \n");
    const auto none_blocking = report_generate_outcome({GenerateOutcome::NotReady{empty}}, false);
    EXPECT_EQ(none_blocking.error->message(), "the flight is not ready, nothing was built: ");
}

// Sizes are rounded up to whole KB, so 1 byte shows as 1 and 1025 as 2. Colour is switched on for
// these calls, yet the texts hold no colour codes. An empty warning list is shown as a dash, and
// each overridden rule adds a line, with the line break in its reason turned into a space.
TEST(EffBuildTexts, BuiltPackage) {
    struct Case {
        GeneratedPackage package;
        std::string text;
    };
    const std::string id = "Package:  3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91\n";
    const std::vector<Case> cases = {
        {built_package_of(0), "Built ZZ123.eff (0 KB, arinc633-5)\n" + id + "Warnings: \u2014\n"},
        {built_package_of(1), "Built ZZ123.eff (1 KB, arinc633-5)\n" + id + "Warnings: \u2014\n"},
        {built_package_of(1024), "Built ZZ123.eff (1 KB, arinc633-5)\n" + id + "Warnings: \u2014\n"},
        {built_package_of(1025, {"R7", "R9"}), "Built ZZ123.eff (2 KB, arinc633-5)\n" + id + "Warnings: R7, R9\n"},
        {built_package_of(3000, {}, {{"R3", "loadsheet\nto follow", {}}}),
         "Built ZZ123.eff (3 KB, arinc633-5)\n" + id + "Warnings: \u2014\nOVERRIDDEN R3: loadsheet to follow\n"},
    };
    for (const auto& c : cases) {
        const auto result = report_generate_outcome({GenerateOutcome::Built{c.package}}, true);
        EXPECT_EQ(result.text, c.text);
        EXPECT_FALSE(result.error);
    }
}

// The largest value guards against overflow: adding 1023 before dividing would wrap around and
// give 0, where the rounded-up result is 2^64 / 1024 = 2^54.
TEST(EffBuildTexts, SizeInKb) {
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> cases = {
        {0, 0}, {1, 1}, {1024, 1}, {1025, 2}, {1500, 2}, {UINT64_MAX, 18014398509481984ull}};
    for (const auto& [bytes, kb] : cases) EXPECT_EQ(size_in_kb(bytes), kb) << bytes;
}

TEST(EffBuildTexts, BatchTexts) {
    const Uuid batch = *Uuid::parse("0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52");
    const Uuid a = *Uuid::parse("1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24");
    const Uuid b = *Uuid::parse("8d4f1a26-5e3b-4a7c-b9f8-6e2d4c1a7f68");
    // The three numbers are given in the order queued, skipped, refused.
    EXPECT_EQ(batch_line({batch, 3, 1, 2}),
              "Batch 0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52: 3 queued, 1 skipped (package current), 2 refused\n");
    EffBatchProgress progress;
    progress.batch_id = batch;
    progress.done = true;
    // The counts in the first line of the summary are the sizes of these lists. Refused and failed
    // flights also get a line each, built ones do not, and b may appear in both lists. A refusal
    // without rules leaves its list blank.
    progress.built = {{a, kBuiltPackage}};
    progress.refused = {{a, {"R2", "R3"}}, {b, {}}};
    progress.failed = {{b, "disk\x1b full"}};
    EXPECT_EQ(batch_summary(progress),
              "Built 1, skipped 0, refused 2, failed 1\n"
              "  refused 1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24: R2, R3\n"
              "  refused 8d4f1a26-5e3b-4a7c-b9f8-6e2d4c1a7f68: \n"
              "  failed  8d4f1a26-5e3b-4a7c-b9f8-6e2d4c1a7f68: disk  full\n");
    ASSERT_TRUE(batch_failure(progress));
    EXPECT_EQ(batch_failure(progress)->message(), "1 build(s) of the batch failed");
    // With the failed build gone, two refusals remain, and they alone do not make the batch a
    // failure.
    progress.failed.clear();
    EXPECT_FALSE(batch_failure(progress));
}

}  // namespace
}  // namespace kelvra
