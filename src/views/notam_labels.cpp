/*
 * Builds the short labels shown for NOTAMs: an abbreviation, a bracketed tag and the wording of an
 * exclusion reason.
 */
#include "views/notam_labels.hpp"

#include "notam-triage/faa.hpp"

namespace kelvra {

std::optional<std::string> notam_abbreviation(const Notam& notam) {
    // Presence decides, not content: even an empty q_code is returned and the text is not
    // consulted.
    if (notam.q_code) return notam.q_code;
    if (!notam.text) return std::nullopt;
    return notam::faa_abbreviation(*notam.text);
}

std::optional<std::string> notam_tag_cell(const AssessedNotam& notam) {
    std::optional<std::string> second;
    if (notam.new_today) {
        second = "NEW TODAY";
    } else if (notam.days_in_effect) {
        // Tested for presence, so a count of 0 is still shown, as "[0]" without an abbreviation.
        second = std::to_string(*notam.days_in_effect);
    }
    if (notam.abbreviation && second) return "[" + *notam.abbreviation + " | " + *second + "]";
    if (notam.abbreviation) return "[" + *notam.abbreviation + "]";
    if (second) return "[" + *second + "]";
    return std::nullopt;
}

std::string exclusion_reason_text(std::string_view reason) {
    static constexpr std::pair<std::string_view, std::string_view> kReasons[] = {
        {"checklist", "checklist (QKKKK)"},
        {"outside_time_window", "outside the time window"},
        {"outside_cruise_levels", "outside the cruise levels"},
        {"off_climb_descent", "away from the climb and descent, below the cruise levels"},
        {"duplicate", "US domestic twin of an ICAO NOTAM"},
    };
    for (const auto& [code, text] : kReasons)
        if (code == reason) return std::string(text);
    // Codes must match exactly. Passing an unlisted one through keeps a reason added later
    // visible, if unworded.
    return std::string(reason);
}

}  // namespace kelvra
