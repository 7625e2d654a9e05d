/*
 * Checks how a five-letter NOTAM abbreviation is turned into a category and two separate
 * severities, and how the helpers around that behave. One table drives all three lookups with the
 * same input, so a row shows where they part: an abbreviation can have a category without a
 * severity, or a general severity without a high-impact one. The small text helpers turn an absent
 * answer into "none" so that a row can hold plain strings. Separate tests cover the category
 * names, the outage conditions and the flight restriction phrase.
 */
#include "notam-triage/classification.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kelvra::notam {
namespace {

std::string category_text(std::optional<std::string_view> a) {
    const auto c = notam_category(a);
    return c ? std::string(category_name(*c)) : "none";
}
std::string severity_text(std::optional<Severity> s) { return s ? std::string(severity_name(*s)) : "none"; }

// The severity field is compared with notam_severity and high_impact with high_impact_severity;
// "none" in any column stands for an empty optional.
struct ClassificationCase {
    std::optional<std::string_view> abbreviation;
    std::string category, severity, high_impact;
};

TEST(NotamClassification, CategoryAndBothSeverities) {
    // Bytes 1-2 choose the category and bytes 3-4 the condition, counted from zero; later bytes
    // change nothing, as QMRLCEXTRA shows. QFALC is critical in general but only warn as high
    // impact. Conditions do not weigh the same for every subject: AS is critical for QNB, while AU
    // and LS give it no severity. With a cut condition, as in QMRL, the category survives alone,
    // and QM is too short even for that.
    const ClassificationCase cases[] = {
        {"QMRLC", "movement_area", "warn", "warn"},
        {"QICAS", "approach", "critical", "critical"},
        {"QOBHW", "obstacle", "warn", "warn"},
        {"QFALC", "aerodrome", "critical", "warn"},
        {"QFAAS", "aerodrome", "warn", "warn"},
        {"QFALT", "aerodrome", "none", "none"},
        {"QNVAS", "navigation", "warn", "none"},
        {"QNBAS", "approach", "critical", "critical"},
        {"QNBAU", "approach", "none", "none"},
        {"QNBLS", "approach", "none", "none"},
        {"QNLAU", "approach", "warn", "none"},
        {"QARLC", "route", "critical", "none"},
        {"QARAS", "route", "none", "none"},
        {"QANLC", "route", "critical", "none"},
        {"QAFLC", "airspace", "none", "none"},
        {"QWULW", "warning", "warn", "none"},
        {"QWPXX", "warning", "warn", "none"},
        {"QRTCA", "airspace", "warn", "none"},
        {"QRTAH", "airspace", "warn", "none"},
        {"QRTLC", "airspace", "none", "none"},
        {"QCAAS", "comms_surveillance", "warn", "none"},
        {"QCACT", "comms_surveillance", "warn", "none"},
        {"QGAAU", "navigation", "warn", "none"},
        {"QGALC", "navigation", "none", "none"},
        {"QLXAS", "aerodrome", "none", "none"},
        {"QOLAS", "obstacle", "none", "none"},
        {"QOAXX", "information", "none", "none"},
        {"QPIAU", "procedure", "none", "none"},
        {"QSTXX", "air_traffic_services", "none", "none"},
        {"QXXXX", "information", "none", "none"},
        {"QKKKK", "other", "none", "none"},
        {"QYZLC", "other", "none", "none"},
        {"Q1MLC", "other", "none", "none"},
        {"QMXCT", "movement_area", "warn", "warn"},
        {"XMRLC", "movement_area", "warn", "warn"},  // the first byte is never read
        {"QMRLCEXTRA", "movement_area", "warn", "warn"},
        {"qmrlc", "other", "none", "none"},
        {"QMR", "movement_area", "none", "none"},
        {"QMRL", "movement_area", "none", "none"},
        {"QM", "none", "none", "none"},
        {"", "none", "none", "none"},
        {std::nullopt, "none", "none", "none"},
        // Multi-byte characters cut by the byte positions read: no reading at all.
        {"Q\xC3\xA9LC", "none", "none", "none"},    // é at bytes 1-2
        {"QM\xC3\xA9LC", "none", "none", "none"},   // é across byte 3
        {"QMRL\xC3\xA9", "movement_area", "none", "none"},  // é across byte 5
        {"QMR\xC3\xA9", "movement_area", "none", "none"},
    };
    for (const auto& c : cases) {
        // The compared strings do not tell which row failed, so the trace adds the abbreviation,
        // with a visible text for the absent one.
        SCOPED_TRACE(std::string(c.abbreviation.value_or("(absent)")));
        EXPECT_EQ(category_text(c.abbreviation), c.category);
        EXPECT_EQ(severity_text(notam_severity(c.abbreviation)), c.severity);
        EXPECT_EQ(severity_text(high_impact_severity(c.abbreviation)), c.high_impact);
    }
}

TEST(NotamClassification, CategoryNamesRoundTrip) {
    // The cast relies on the enumerators being numbered from zero in step with kCategoryNames.
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i) {
        const auto c = static_cast<Category>(i);
        EXPECT_EQ(category_from_name(category_name(c)), c);
    }
    // A round trip would still pass if two names had changed places, so one name is also pinned to
    // its enumerator.
    EXPECT_EQ(category_name(Category::air_traffic_services), "air_traffic_services");
    EXPECT_EQ(category_from_name("Route"), std::nullopt);
    EXPECT_EQ(category_from_name(""), std::nullopt);
}

TEST(NotamClassification, OutageConditionsAndRestrictionPhrase) {
    // Only the exact two upper-case letters count; a prefix, a longer text or lower case is
    // refused.
    for (const char* c : {"AS", "AU", "CT", "LS"}) EXPECT_TRUE(is_outage_condition(c)) << c;
    for (const char* c : {"LC", "as", "A", "ASX", ""}) EXPECT_FALSE(is_outage_condition(c)) << c;

    // The phrase may stand anywhere in the text and run on into a plural, but its case and single
    // spaces must match.
    EXPECT_TRUE(mentions_tfr("TEMPORARY FLIGHT RESTRICTION"));
    EXPECT_TRUE(mentions_tfr("SEE TEMPORARY FLIGHT RESTRICTIONS 6/1234"));
    EXPECT_FALSE(mentions_tfr("temporary flight restriction"));
    EXPECT_FALSE(mentions_tfr("TEMPORARY  FLIGHT RESTRICTION"));
    // The full phrase has 28 bytes, so this is the longest text that is too short to contain it.
    EXPECT_FALSE(mentions_tfr("TEMPORARY FLIGHT RESTRICTIO"));  // 27 bytes
}

}  // namespace
}  // namespace kelvra::notam
