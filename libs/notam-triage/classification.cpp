/*
 * Maps a NOTAM abbreviation to a category and a severity by comparing bytes at fixed positions
 * with small code lists. The category depends on the subject letters alone, while severity splits
 * the text into subject and condition and tries the narrowest rule first. The high-impact rule is
 * shared: one function exposes it alone, and the full severity function adds further rules around
 * it. Input that is too short or would cut a multi-byte character gives none.
 */
#include "notam-triage/classification.hpp"

namespace kelvra::notam {
namespace {

// UTF-8 continuation bytes have the top bits 10. An index at or past the end gives false, so the
// end of the text counts as a character boundary.
bool is_continuation(std::string_view text, std::size_t index) {
    return index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80;
}

// The five bytes read as subject and condition, when the abbreviation is long enough and no
// multi-byte character is cut by the byte positions 1, 3 and 5.
struct Parts {
    std::string_view subject, condition;
};
std::optional<Parts> severity_parts(std::optional<std::string_view> abbreviation) {
    if (!abbreviation || abbreviation->size() < 5) return std::nullopt;
    const std::string_view a = *abbreviation;
    if (is_continuation(a, 1) || is_continuation(a, 3) || is_continuation(a, 5)) return std::nullopt;
    // QMRLC gives subject MR and condition LC. The first byte is not compared with "Q", and bytes
    // after the fifth are ignored.
    return Parts{a.substr(1, 2), a.substr(3, 2)};
}

bool one_of(std::string_view code, std::initializer_list<std::string_view> codes) {
    for (const auto c : codes)
        if (code == c) return true;
    return false;
}

std::optional<Severity> high_impact(const Parts& p) {
    // Both lists must match: QICAS is critical, QMRLC is warn, and QICAU gives none because AU is
    // not listed here.
    if (!one_of(p.condition, {"LC", "AS", "CT", "HW"})) return std::nullopt;
    if (one_of(p.subject, {"IC", "IG", "IL", "NB"})) return Severity::critical;
    if (one_of(p.subject, {"MR", "MX", "MN", "OB", "FA"})) return Severity::warn;
    return std::nullopt;
}

}  // namespace

std::string_view category_name(Category category) {
    // Indexes by enum value without a range check, so kCategoryNames must keep the order of
    // Category; category_from_name relies on the same order for its cast.
    return kCategoryNames[static_cast<std::size_t>(category)];
}

std::optional<Category> category_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i)
        if (kCategoryNames[i] == name) return static_cast<Category>(i);
    return std::nullopt;
}

std::string_view severity_name(Severity severity) {
    return severity == Severity::critical ? "critical" : "warn";
}

std::optional<Category> notam_category(std::optional<std::string_view> abbreviation) {
    if (!abbreviation || abbreviation->size() < 3) return std::nullopt;
    const std::string_view a = *abbreviation;
    // Guards the character boundaries at bytes 1, 2 and 3, so the two subject letters can be read
    // as single characters.
    if (static_cast<unsigned char>(a[1]) >= 0x80 || is_continuation(a, 3)) return std::nullopt;
    const char second = a[2];
    switch (a[1]) {
    // The second letter matters only for A, N and O: QAR is route but QAF airspace, QNB approach
    // but QNV navigation, QOB obstacle but QOA information.
    case 'A': return second == 'N' || second == 'R' ? Category::route : Category::airspace;
    case 'C': return Category::comms_surveillance;
    case 'F':
    case 'L': return Category::aerodrome;
    case 'G': return Category::navigation;
    case 'I': return Category::approach;
    case 'M': return Category::movement_area;
    case 'N': return second == 'B' || second == 'L' ? Category::approach : Category::navigation;
    case 'O': return second == 'B' || second == 'L' ? Category::obstacle : Category::information;
    case 'P': return Category::procedure;
    case 'R': return Category::airspace;
    case 'S': return Category::air_traffic_services;
    case 'W': return Category::warning;
    case 'X': return Category::information;
    default: return Category::other;
    }
}

std::optional<Severity> high_impact_severity(std::optional<std::string_view> abbreviation) {
    const auto parts = severity_parts(abbreviation);
    return parts ? high_impact(*parts) : std::nullopt;
}

std::optional<Severity> notam_severity(std::optional<std::string_view> abbreviation) {
    const auto parts = severity_parts(abbreviation);
    if (!parts) return std::nullopt;
    const auto [subject, condition] = *parts;
    // Must precede the high-impact rule, which rates FA with LC only as warn. For QFALC this
    // function therefore says critical while high_impact_severity says warn.
    if (subject == "FA" && condition == "LC") return Severity::critical;
    if (const auto severity = high_impact(*parts)) return severity;
    switch (subject[0]) {
    case 'A':
        // QARLC is critical; other A subjects, or AR with another condition, give none.
        if (one_of(subject, {"AN", "AR"}) && condition == "LC") return Severity::critical;
        return std::nullopt;
    case 'N':
        // NB is the one N subject the high-impact rule knows; it keeps its silence here.
        if (!one_of(subject, {"IC", "IG", "IL", "NB"}) && is_outage_condition(condition)) return Severity::warn;
        return std::nullopt;
    case 'C':
    case 'G': return is_outage_condition(condition) ? std::optional(Severity::warn) : std::nullopt;
    // Any condition counts for W subjects.
    case 'W': return Severity::warn;
    case 'R': return one_of(condition, {"CA", "AH", "LP"}) ? std::optional(Severity::warn) : std::nullopt;
    default: return std::nullopt;
    }
}

bool is_outage_condition(std::string_view condition) {
    // LC is not in this list, so QNVLC gets no severity.
    return one_of(condition, {"AS", "AU", "CT", "LS"});
}

bool mentions_tfr(std::string_view text) {
    // The words must be joined by single spaces; a line break inside the phrase prevents a match.
    return text.find("TEMPORARY FLIGHT RESTRICTION") != std::string_view::npos;
}

}  // namespace kelvra::notam
