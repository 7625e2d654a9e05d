// Arbitrary bytes as NOTAM text, abbreviation, code list and validity time: nothing may crash,
// and an abbreviation derived from FAA text is always "Q" and four upper-case ASCII letters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/notams/live_notams.hpp"
#include "core/failure.hpp"
#include "notam-triage/classification.hpp"
#include "notam-triage/faa.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using namespace kelvra;

    if (const auto derived = notam::faa_abbreviation(text)) {
        if (derived->size() != 5 || (*derived)[0] != 'Q') std::abort();
        for (std::size_t i = 1; i < 5; ++i)
            if ((*derived)[i] < 'A' || (*derived)[i] > 'Z') std::abort();
    }
    const auto category = notam::notam_category(text);
    if (category && notam::category_from_name(notam::category_name(*category)) != category) std::abort();
    const auto severity = notam::notam_severity(text);
    const auto high_impact = notam::high_impact_severity(text);
    if (high_impact && !severity) std::abort();  // the high-impact rule is one of the rules
    (void)notam::mentions_tfr(text);

    for (const auto& code : split_code_list(text))
        if (code.empty()) std::abort();
    try {
        const auto time = parse_valid_time(text);
        if (time.empty()) std::abort();
    } catch (const Failure& f) {
        if (f.kind() != FailureKind::Usage) std::abort();
    }
    return 0;
}
