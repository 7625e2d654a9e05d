/*
 * Checks how a five-letter abbreviation is derived from the free text of a domestic FAA NOTAM. The
 * text must open with "!" and three words; the fourth is a keyword that selects the family of
 * subjects, and the tokens after it refine the subject and give the condition. One table varies
 * what follows a fixed opening, the other varies the opening itself. Texts that do not fit give no
 * abbreviation, shown as "none".
 */
#include "notam-triage/faa.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kelvra::notam {
namespace {

std::string derived(const std::string& text) { return faa_abbreviation(text).value_or("none"); }

// One row of the keyword table; the test puts the same opening before each text, so a row starts
// at the keyword.
struct FaaCase {
    const char* after_prefix;  // the text after "!JFK 06/123 JFK "
    const char* abbreviation;
};

TEST(FaaAbbreviation, KeywordTable) {
    // Letters 2-3 of the result are the subject and 4-5 the condition, with XX where no condition
    // is recognised: OBST CRANE 350FT gives QOBXX. CLSD gives LC, or LT when TO follows it
    // directly. On a runway, closure wins over lighting words, so ALS CLSD stays QMRLC while ALS
    // U/S becomes QLXAS. A named ILS part narrows the subject, but LOC/GP together give the same
    // QICAS as no part at all. For the keyword, the piece after the last ".." counts, so
    // NY..AIRSPACE works and RWY.. does not, while a single trailing full stop is ignored.
    const FaaCase cases[] = {
        {"RWY 01/19 CLSD", "QMRLC"},
        {"RWY 01/19 CLSD TO ACFT OVER 12500LBS", "QMRLT"},
        {"RWY 01/19 TO CLSD", "QMRLC"},  // TO counts only right after CLSD
        {"RWY 01/19 CLSD X CLSD TO", "QMRLC"},  // only the first CLSD is looked at
        {"RWY 01/19 ALS U/S", "QLXAS"},
        {"RWY 01/19 ALS CLSD", "QMRLC"},  // closed: lighting words ignored
        {"RWY 01/19 RVRR U/S", "QFMAS"},
        {"RWY 01/19 CLSD.", "QMRLC"},
        {"RWY 01/19 REIL/PAPI U/S", "QMRAS"},  // lighting words are whole tokens
        {"TWY B CLSD", "QMXLC"},
        {"TWY B EDGE LGT U/S", "QLXAS"},
        {"APRON WIP", "QMNHW"},
        {"APRON N ABN NA", "QLXAU"},
        {"AD AP BIRD ACT", "QFACA"},
        {"AD AP ABN U/S", "QLXAS"},
        {"OBST TOWER LGT U/S", "QOLAS"},
        {"OBST CRANE 350FT", "QOBXX"},
        {"NAV ILS RWY 04R GP U/S", "QIGAS"},
        {"NAV ILS RWY 04R LOC/GP U/S", "QICAS"},
        {"NAV ILS RWY 04R LOC U/S", "QILAS"},
        {"NAV ILS RWY 04R DME U/S", "QIDAS"},
        {"NAV ILS RWY 04R IM U/S", "QIIAS"},
        {"NAV ILS RWY 04R MM U/S", "QIMAS"},
        {"NAV ILS RWY 04R OM U/S", "QIOAS"},
        {"NAV ILS RWY 04R U/S", "QICAS"},
        {"NAV VORTAC U/S", "QNTAS"},
        {"NAV VOR/DME U/S", "QNVAS"},
        {"NAV TACAN U/S", "QNNAS"},
        {"NAV NDB U/S", "QNBAS"},
        {"NAV DME U/S", "QNDAS"},
        {"NAV RNAV GPS APCH NA", "QGXAU"},
        {"NAV WAAS LPV", "QGXXX"},
        {"NAV ABC", "QNXXX"},
        {"NAV", "QNXXX"},
        {"IAP RNAV RWY 04 AMDT 2", "QPIXX"},
        {"SID DEEZZ5 NA", "QPDAU"},
        {"ODP RWY 22 NA", "QPDAU"},
        {"STAR ROBUC3 NA", "QPAAU"},
        {"ROUTE V16 CLSD", "QARLC"},
        {"COM RCO U/S", "QCAAS"},
        {"SVC TWR OPS HRS CHANGED", "QSTXX"},
        {"SVC APP U/S", "QSPAS"},
        {"SVC ATIS NA", "QSAAU"},
        {"SVC FUEL NA", "QFXAU"},
        {"AIRSPACE UAS WI AN AREA", "QWULW"},
        {"AIRSPACE PJE WI 5NM", "QWPLW"},
        {"AIRSPACE PARACHUTE JUMPING", "QWPLW"},
        {"NY..AIRSPACE TFR", "QRTXX"},
        {"AIRSPACE SEE TEMPORARY FLIGHT RESTRICTION", "QRTXX"},
        {"AIRSPACE MOA ACT", "QRMCA"},
        {"AIRSPACE ALTRV", "QAXXX"},
        {"AD.", "QFAXX"},
        {"RWY. 04 CLSD", "QMRLC"},
        {"SPECIAL ANY TEXT", "none"},
        {"rwy 01/19 CLSD", "none"},
        {"RWY.. 01 CLSD", "none"},
        {"... CLSD", "none"},
    };
    for (const auto& c : cases) {
        // The opening supplies exactly the three words that come before the keyword.
        const std::string text = std::string("!JFK 06/123 JFK ") + c.after_prefix;
        EXPECT_EQ(derived(text), c.abbreviation) << text;
    }
}

TEST(FaaAbbreviation, TheFrameOfTheText) {
    // White space may come before the "!", after it and in any amount between words, line breaks
    // included. A text that stops at or before the third word gives nothing, but a bare keyword is
    // enough: RWY alone yields QMRXX.
    const struct {
        const char* text;
        const char* abbreviation;
    } cases[] = {
        {" \n!JFK 06/123 JFK RWY 04L CLSD", "QMRLC"},
        {"!  JFK\t06/123  JFK \n RWY 04L CLSD", "QMRLC"},
        {"JFK 06/123 JFK RWY 04L CLSD", "none"},       // no "!"
        {"!JFK 06/123 JFK", "none"},                   // ends inside the third word
        {"!JFK 06/123 JFK ", "none"},                  // ends right after it
        {"!JFK 06/123", "none"},
        {"!", "none"},
        {"", "none"},
        {"!JFK 06/123 JFK RWY", "QMRXX"},             // a keyword with no tokens after it
    };
    for (const auto& c : cases) EXPECT_EQ(derived(c.text), c.abbreviation) << c.text;
}

}  // namespace
}  // namespace kelvra::notam
