/*
 * Turns one US domestic notice into a five-letter code by keyword lookup. The public function
 * checks the leading "!", skips three words, takes the fourth as the keyword and splits what
 * follows into tokens. The condition is worked out first, because a closure decides whether
 * lighting words count, and the lighting flag in turn steers the choice of subject. An unknown
 * keyword ends in no result, while an unrecognised condition still gives "XX".
 */
#include "notam-triage/faa.hpp"

#include <array>
#include <vector>

#include "notam-triage/classification.hpp"
#include "notam-triage/cursors.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra::notam {
namespace {

using Tokens = std::span<const std::string_view>;

bool has_token(Tokens tokens, std::string_view code) {
    // A fresh cursor per call makes each lookup scan from the first token, so the order in which
    // callers test codes need not follow the text.
    ListCursor cursor{tokens};
    return keyword_listed(cursor, code);
}

bool has_any_token(Tokens tokens, std::initializer_list<std::string_view> codes) {
    for (const auto code : codes)
        if (has_token(tokens, code)) return true;
    return false;
}

constexpr std::array<std::string_view, 22> kLightingWords = {
    "LGT",  "ALS",  "ABN",  "LGTS", "PAPI", "VASI",  "MALS",  "REIL",  "REDL",  "RCLL",  "TDZL",
    "RTHL", "RWSL", "HIRL", "MIRL", "LIRL", "MALSF", "MALSR", "SSALR", "ALSF1", "ALSF2", "ODALS",
};

// The order of the tests is the precedence when several words occur: a text with both "U/S" and
// "WIP" gives "AS". Without any of them the result is "XX".
std::string_view condition_of(Tokens tokens) {
    ListCursor cursor{tokens};
    if (keyword_listed(cursor, "CLSD")) {
        // The match leaves the cursor just past "CLSD", so the token there is the following word.
        // The bound is tested first because "CLSD" may be the last token.
        return cursor.pos < tokens.size() && tokens[cursor.pos] == "TO" ? "LT" : "LC";
    }
    if (has_token(tokens, "U/S")) return "AS";
    if (has_token(tokens, "NA")) return "AU";
    if (has_token(tokens, "ACT")) return "CA";
    if (has_token(tokens, "WIP")) return "HW";
    return "XX";
}

bool about_lighting(Tokens tokens) {
    for (const auto word : kLightingWords)
        if (has_token(tokens, word)) return true;
    return false;
}

// Combinations are tested before single aids, so the order must stay. Glide path plus localizer
// gives "IC" before either alone can answer, and "DME" beside "ILS" gives "ID", while "DME"
// without an earlier match gives "ND".
std::string_view navaid_subject(Tokens tokens) {
    const auto has = [&](std::string_view k) { return keyword_in_token(tokens, k); };
    const bool glide_path = has("GP") || has("GS");
    const bool localizer = has("LOC") || has("LDA");
    if (glide_path && localizer) return "IC";
    if (glide_path) return "IG";
    if (localizer) return "IL";
    if (has("ILS")) {
        if (has("DME")) return "ID";
        if (has("IM")) return "II";
        if (has("MM")) return "IM";
        if (has("OM")) return "IO";
        return "IC";
    }
    if (has("NDB")) return "NB";
    if (has("VORTAC")) return "NT";
    if (has("TACAN")) return "NN";
    if (has("VOR")) return "NV";
    if (has("DME")) return "ND";
    if (has("GPS") || has("WAAS") || has("GNSS")) return "GX";
    return "NX";
}

// `rest` is the text after the keyword word (for the restriction phrase).
std::optional<std::string_view> subject_of(std::string_view keyword, Tokens tokens, bool lighting,
                                           std::string_view rest) {
    // Lighting is looked at before the finer cases: a lit "RWY" text that also holds "RVR" gives
    // "LX", not "FM".
    if (keyword == "AD") return lighting ? "LX" : "FA";
    if (keyword == "RWY") {
        if (lighting) return "LX";
        return has_any_token(tokens, {"RVR", "RVRR", "RVRT", "RVRM"}) ? "FM" : "MR";
    }
    if (keyword == "TWY") return lighting ? "LX" : "MX";
    if (keyword == "APRON") return lighting ? "LX" : "MN";
    if (keyword == "OBST") return lighting ? "OL" : "OB";
    if (keyword == "NAV") return navaid_subject(tokens);
    if (keyword == "IAP") return "PI";
    if (keyword == "SID" || keyword == "ODP") return "PD";
    if (keyword == "STAR") return "PA";
    if (keyword == "ROUTE") return "AR";
    if (keyword == "COM") return "CA";
    if (keyword == "SVC") {
        if (has_token(tokens, "TWR")) return "ST";
        if (has_token(tokens, "APP")) return "SP";
        if (has_token(tokens, "ATIS")) return "SA";
        return "FX";
    }
    if (keyword == "AIRSPACE") {
        if (has_token(tokens, "UAS")) return "WU";
        if (has_token(tokens, "PJE") || has_token(tokens, "PARACHUTE")) return "WP";
        if (has_token(tokens, "TFR") || mentions_tfr(rest)) return "RT";
        if (has_token(tokens, "MOA")) return "RM";
        return "AX";
    }
    return std::nullopt;
}

// Skips optional white space, then one word that white space must follow.
bool skip_word(WordCursor& cursor) {
    // A word that ends the text fails here, since a keyword must still follow it. The look-ahead
    // moves only the copy `after`, leaving the cursor in front of the white space.
    if (!next_word(cursor)) return false;
    std::size_t after = cursor.pos;
    return cursor.pos < cursor.text.size() && utf8::is_space(utf8::next(cursor.text, after));
}

}  // namespace

std::optional<std::string> faa_abbreviation(std::string_view text) {
    text = utf8::trim(text);
    if (text.empty() || text.front() != '!') return std::nullopt;
    // Starting at 1 steps over the "!". In "!JFK 06/123 JFK RWY 04L/22R CLSD" the loop passes
    // "JFK", "06/123" and "JFK", which leaves "RWY" as the keyword.
    WordCursor cursor{text, 1};
    for (int i = 0; i < 3; ++i)
        if (!skip_word(cursor)) return std::nullopt;
    const auto keyword_word = next_word(cursor);
    if (!keyword_word) return std::nullopt;

    // The keyword may have dots attached: only the piece before ".." counts, and single trailing
    // dots are then removed, so "OBST." is read as "OBST".
    SplitCursor split{*keyword_word, ".."};
    std::string_view keyword = next_split_piece(split).value_or(std::string_view{});
    while (!keyword.empty() && keyword.back() == '.') keyword.remove_suffix(1);
    if (keyword.empty()) return std::nullopt;

    const std::string_view rest = cursor.rest();
    std::vector<std::string_view> tokens;
    TokenCursor token_cursor{WordCursor{rest}};
    while (const auto token = next_token(token_cursor)) tokens.push_back(*token);

    std::string_view condition = condition_of(tokens);
    // Plain closure switches lighting off, so a closed runway whose text also mentions "LGT" stays
    // "QMRLC" and does not become "QLXLC". The "LT" condition does not suppress it.
    const bool lighting = condition != "LC" && about_lighting(tokens);
    const auto subject = subject_of(keyword, tokens, lighting, rest);
    if (!subject) return std::nullopt;
    // The warning subjects "WU" and "WP" replace whatever condition the words gave, for example
    // "QWULW".
    if (subject->front() == 'W') condition = "LW";
    std::string abbreviation = "Q";
    abbreviation.append(*subject).append(condition);
    return abbreviation;
}

}  // namespace kelvra::notam
