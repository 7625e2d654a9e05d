// The NTM tab's lines: the live view of places, the flight's NOTAMs in both forms, the header
// of each source, and the body cached while its inputs stay the same.
#include "tui/tabs/ntm.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"
#include "models/flight/ofp.hpp"
#include "notam-triage/classification.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "text-fmt/whitespace.hpp"
#include "tui-kit/theme.hpp"
#include "tui/tabs/ntm_rows.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/ui/detail_lines.hpp"
#include "tui/ui/text_wrap.hpp"
#include "views/notam_labels.hpp"
#include "text-fmt/absent_mark.hpp"

namespace kelvra {

namespace {

// Counts characters rather than bytes, so accented text still lines up. Longer text is returned
// uncut and pushes the rest of its row to the right.
std::string ntm_pad(std::string text, std::size_t width) {
    const std::size_t n = utf8::length(text);
    if (n < width) text.append(width - n, ' ');
    return text;
}

// The first `n` characters, without a mark.
std::string first_chars(std::string_view text, std::size_t n) {
    // utf8::next moves past one whole character, so the cut does not fall inside a multi-byte one.
    // A text shorter than n comes back whole.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n && pos < text.size(); ++i) utf8::next(text, pos);
    return std::string(text.substr(0, pos));
}

std::string ntm_safe(const std::optional<std::string>& text, std::string_view absent) {
    return text ? terminal_safe(*text) : std::string(absent);
}

std::string joined_codes(const std::vector<std::string>& codes) { return terminal_safe(join_texts(codes, ",")); }

// The pointer is owned by the OFP slot. A plan in any state but Loaded is treated as missing, so
// the callers fall back to placeholders.
const OperationalFlightPlan* ntm_plan(const AppState& s) {
    return s.ofp.slot.state == SlotState::Loaded ? s.ofp.slot.value.get() : nullptr;
}

// The flight's codes ("DEP"/"ARR" without them) and times, as the live view orders by them.
LiveNotamContext live_context(const AppState& s) {
    LiveNotamContext c;
    c.airport_source = s.ntm.source == NotamSource::Airport;
    // Both codes hold a value on every path, since the plan's are read with value_or. live_label
    // and body_key dereference them without a check and rely on this.
    c.departure = "DEP";
    c.destination = "ARR";
    if (const OperationalFlightPlan* plan = ntm_plan(s)) {
        c.departure = plan->departure.value_or("DEP");
        c.destination = plan->destination.value_or("ARR");
        c.std_time = plan->times.std;
        // The estimated arrival wins over the scheduled one when the plan has both.
        c.arrival = plan->times.eta ? plan->times.eta : plan->times.sta;
    }
    return c;
}

// Any severity from the lookup counts as high, whatever its grade. The view built here points into
// q_code and lasts just for the call.
bool is_high_impact(const std::optional<std::string>& q_code) {
    std::optional<std::string_view> q;
    if (q_code) q = *q_code;
    return notam::high_impact_severity(q).has_value();
}

// The text is wrapped at 70 before the indent is put in front, so the two spaces come on top of
// that width.
void add_text_lines(std::vector<Line>& out, const std::optional<std::string>& text, bool indent) {
    for (const auto& piece : wrap_words(terminal_safe(text.value_or("")), 70)) {
        Line line = highlight_notam_keywords(piece);
        if (indent) line.insert(line.begin(), Span{"  ", {}});
        out.push_back(std::move(line));
    }
}

// ---- live NOTAMs of places ----

Line live_row(const Notam& n, NotamTimeStatus status, const Palette& p) {
    // Drives two cells: the HIGH word in front and the critical colour of the number.
    const bool high = is_high_impact(n.q_code);
    Color status_colour = p.dim;
    // The status words are padded by hand to five characters, the width of the ACT column; a new
    // word must keep that length.
    const char* cell = "?    ";
    bool status_bold = false;
    switch (status) {
        case NotamTimeStatus::Active: cell = "ACT  ", status_colour = p.ok, status_bold = true; break;
        case NotamTimeStatus::Scheduled: cell = "ACT* ", status_colour = p.warn; break;
        case NotamTimeStatus::Outside: cell = "OUT  "; break;
        // Keeps the dim question mark set above.
        case NotamTimeStatus::Unknown: break;
    }
    const std::string from = n.valid_from ? format_utc_minute(*n.valid_from) : "";
    // No end time reads as permanent, while a missing start time leaves its side of the arrow
    // blank.
    const std::string to = n.valid_to ? format_utc_minute(*n.valid_to) : "PERM";
    // The cells are 6, 12, 6, 7 and 5 wide, matching the titles in live_header. Missing levels
    // open the band to its ends: a lower level of 50 with no upper prints as FL050–999.
    return Line{Span{ntm_pad(high ? "HIGH" : "", 6), foreground(p.critical, true)},
                Span{ntm_pad(ntm_safe(n.number, kAbsent), 12), high ? foreground(p.critical, true) : foreground(p.warn)},
                Span{ntm_pad(ntm_safe(n.location, ""), 6), foreground(p.accent)},
                Span{ntm_pad(ntm_safe(n.q_code, kAbsent), 7), foreground(p.text)},
                Span{cell, foreground(status_colour, status_bold)},
                Span{from + " → " + to + "  ", foreground(p.text)},
                Span{fmt::format("FL{:03}–{:03}", n.lower_level.value_or(0), n.upper_level.value_or(999)),
                     foreground(p.dim)}};
}

// The impact filter applies to both live sources, the side filter only to the flight's own
// airports, and a NOTAM has to pass both.
bool live_notam_shown(const Notam& n, const AppState& s, const LiveNotamContext& c) {
    if (s.ntm.relevant_only && !is_high_impact(n.q_code)) return false;
    if (s.ntm.source == NotamSource::Airport && !s.ntm.codes && (s.ntm.airport_side == AirportSide::Dep || s.ntm.airport_side == AirportSide::Arr)) {
        const auto& code = s.ntm.airport_side == AirportSide::Dep ? c.departure : c.destination;
        // A NOTAM without a location cannot be matched to a side, so it shows only under All.
        return n.location && n.location == code;
    }
    return true;
}

std::vector<Line> live_notam_lines(const AppState& s) {
    const Palette& p = current_palette();
    if (auto placeholder =
            tab_placeholder(ntm_tab, s.ntm.area, s.tick))
        return {*placeholder};
    if (!s.ntm.area.value) return {};
    const LiveNotamContext c = live_context(s);
    // These point into the slot's answer, so sorting moves pointers rather than NOTAMs; they are
    // good only while the slot is left untouched.
    std::vector<const Notam*> rows;
    for (const Notam& n : s.ntm.area.value->notams)
        if (live_notam_shown(n, s, c)) rows.push_back(&n);
    // Also reached when the answer has NOTAMs but the filters hide every one of them.
    if (rows.empty()) return {Line{Span{"No active NOTAMs", foreground(p.dim)}}};
    // Both sorts get the same context and must agree on the order, or the list would rearrange
    // itself on growing from 20 rows to 21.
    if (rows.size() <= 20)
        insert_sort_notam_rows(rows, c);
    else
        sort_notam_rows(rows, c);
    std::vector<Line> out;
    for (const Notam* n : rows) {
        out.push_back(live_row(*n, notam_time_status(*n, c), p));
        // Whitespace is collapsed so that a schedule with line breaks stays on one line.
        if (n->schedule && !n->schedule->empty())
            out.push_back(Line{Span{"  Active: " + terminal_safe(collapse_ws(*n->schedule)), foreground(p.warn)}});
        add_text_lines(out, n->text, true);
        out.push_back(rule_line());
    }
    return out;
}

// ---- the flight's NOTAMs by phase ----

const char* phase_word(std::string_view phase) {
    // A phase not named here gives an empty word, which the label pads to five spaces, so the code
    // still starts in its column.
    if (phase == "departure") return "DEP";
    if (phase == "destination") return "ARR";
    if (phase == "alternate") return "ALTN";
    if (phase == "en_route") return "FIR";
    return "";
}

// Any severity other than "critical" reads as WARN. current_plan_row picks its colour by comparing
// with these words, so change them together.
std::string severity_tag(const std::optional<std::string>& severity) {
    if (!severity) return "";
    return *severity == "critical" ? "CRIT" : "WARN";
}

// Writes one NOTAM of the briefing: a numbered ruler, a line with number, marks and tag, then the
// whole text without indent.
void add_briefed_notam(std::vector<Line>& out, const AssessedNotam& a, std::size_t i, const Palette& p) {
    std::string ruler = fmt::format("|#{}|", i);
    const std::size_t n = utf8::length(ruler);
    // Fills the ruler to 76 characters: "|#1|" takes 4, so 72 dashes follow. The test keeps the
    // unsigned subtraction from wrapping round.
    if (n <= 75) ruler.append(76 - n, '-');
    out.push_back(Line{Span{std::move(ruler), foreground(p.dim)}});
    std::string number = ntm_safe(a.notam.number, kAbsent);
    const std::string sev = a.severity ? (*a.severity == "critical" ? "  CRIT" : "  WARN") : "";
    std::string state;
    // An ended NOTAM shows END even when its verdict is unknown.
    if (a.relevance.status && *a.relevance.status == "ended")
        state = "  END";
    else if (a.relevance.verdict == "unknown")
        state = "  ?";
    std::string tag = terminal_safe(notam_tag_cell(a).value_or(""));
    // Measured before the strings are moved into their spans below, since they must not be read
    // afterwards.
    const std::size_t used = utf8::length(number) + utf8::length(sev) + utf8::length(state) + utf8::length(tag);
    // Pushes the tag to end at column 76: 20 characters in use leave 56 spaces. From 75 on, a
    // single space still parts the tag from the rest.
    const std::size_t gap = used < 75 ? 76 - used : 1;
    out.push_back(Line{Span{std::move(number), foreground(p.text, true)},
                       Span{sev, a.severity && *a.severity == "critical" ? foreground(p.critical, true) : foreground(p.warn)},
                       Span{std::move(state), foreground(p.dim)}, Span{std::string(gap, ' '), {}},
                       Span{std::move(tag), foreground(p.accent)}});
    add_text_lines(out, a.notam.text, false);
}

// Lists the kept NOTAMs section by section, then those the rules left out with the reason for
// each, so a reader can see why one is missing.
void add_briefing_form(std::vector<Line>& out, const FlightNotams& answer, const UtcTime& now, const Palette& p) {
    for (const auto& section : answer.sections) {
        // A section without a location has no fetch time and is labelled as not fetched.
        const auto fetched = section.location ? section.location->fetched_at : std::nullopt;
        out.push_back(Line{Span{fmt::format("{}  · {} NOTAMs", notam_phase_label(section.phase, section.code, fetched, now),
                                            section.notams.size()),
                                foreground(p.accent, true)}});
        if (section.notams.empty()) out.push_back(Line{Span{"  no NOTAMs", foreground(p.dim)}});
        // The numbering starts at 1 again in each section.
        for (std::size_t i = 0; i < section.notams.size(); ++i) add_briefed_notam(out, section.notams[i], i + 1, p);
        out.push_back({});
    }
    if (answer.excluded.empty()) return;
    out.push_back(Line{Span{fmt::format("Left out by the briefing rules ({})", answer.excluded.size()),
                            foreground(p.accent, true)}});
    for (const auto& x : answer.excluded) {
        std::string place = notam_phase_label(x.phase, x.code, std::nullopt, now);
        // Cuts the age words off the label: for a departure, "DEP  EGLL  not fetched" becomes "DEP
        // EGLL". It searches for the exact words notam_phase_label writes, so both must change
        // together.
        place = std::string(utf8::trim(place.substr(0, place.rfind("not fetched"))));
        // The number comes first, then the Q code, then the absent mark.
        const std::string id = x.number ? terminal_safe(*x.number) : x.q_code ? terminal_safe(*x.q_code) : std::string(kAbsent);
        out.push_back(Line{Span{"  " + ntm_pad(std::move(place), 10) + " " + ntm_pad(id, 12) + " " +
                                    terminal_safe(exclusion_reason_text(x.reason)),
                                foreground(p.dim)}});
    }
}

Line current_plan_row(const AssessedNotam& a, const Palette& p) {
    const bool not_relevant = a.relevance.verdict == "not_relevant";
    // The question mark stays for a verdict that is neither relevant nor not_relevant.
    Span rel{"?", foreground(p.warn)};
    // Checked before the verdict, so an ended NOTAM reads END even if it was relevant. The rest of
    // its row still takes its colour from the verdict.
    if (a.relevance.status && *a.relevance.status == "ended")
        rel = Span{"END", foreground(p.dim)};
    else if (a.relevance.verdict == "relevant")
        rel = Span{"REL", foreground(p.ok, true)};
    else if (not_relevant)
        rel = Span{std::string(kAbsent), foreground(p.dim)};
    rel.text = ntm_pad(std::move(rel.text), 6);
    const std::string sev = severity_tag(a.severity);
    // Critical is bold, no severity is dim, and what remains is a warning.
    const Style sev_style = sev == "CRIT" ? foreground(p.critical, true) : sev.empty() ? foreground(p.dim) : foreground(p.warn);
    std::string category(kAbsent);
    if (a.category) {
        // Cut to 15 characters so that at least one space is left in the column of 16.
        category = first_chars(*a.category, 15);
        std::replace(category.begin(), category.end(), '_', ' ');
        category = terminal_safe(category);
    }
    // A route part outside these three leaves its cell blank.
    std::string part;
    if (a.route_part == "Cruise") part = "cruise";
    else if (a.route_part == "EntireRoute") part = "route";
    else if (a.route_part == "ClimbOrDescent") part = "clb/dsc";
    const Style row = foreground(not_relevant ? p.dim : p.text);
    // The widths 6, 6, 12, 16, 7 and 8 follow the column titles in flight_header; change them on
    // both sides.
    return Line{std::move(rel), Span{ntm_pad(sev, 6), sev_style},
                Span{ntm_pad(ntm_safe(a.notam.number, kAbsent), 12), row}, Span{ntm_pad(std::move(category), 16), row},
                Span{ntm_pad(ntm_safe(a.notam.q_code, kAbsent), 7), row}, Span{ntm_pad(std::move(part), 8), row},
                Span{day_time_text(a.notam.valid_from, "") + " → " + day_time_text(a.notam.valid_to, "PERM"), row}};
}

// The relevance filter acts in this form alone; the briefing form does not receive it.
void add_current_plan_form(std::vector<Line>& out, const FlightNotams& answer, bool relevant_only, const UtcTime& now,
                           const Palette& p) {
    for (const auto& section : answer.sections) {
        const auto fetched = section.location ? section.location->fetched_at : std::nullopt;
        out.push_back(Line{Span{notam_phase_label(section.phase, section.code, fetched, now), foreground(p.accent, true)}});
        // Tracks rows shown rather than rows present, so a section whose NOTAMs were all filtered
        // out says so instead of ending blank.
        bool any = false;
        for (const auto& a : section.notams) {
            const bool not_relevant = a.relevance.verdict == "not_relevant";
            if (relevant_only && not_relevant) continue;
            any = true;
            out.push_back(current_plan_row(a, p));
            // A NOTAM that is not relevant gets one dim line with the start of its text, while the
            // others get their text in full.
            if (not_relevant) {
                // Whitespace is collapsed before the cut, so line breaks and runs of spaces do not
                // use up the 70 characters.
                const std::string compact = first_chars(collapse_ws(a.notam.text.value_or("")), 70);
                out.push_back(Line{Span{"  " + terminal_safe(compact), foreground(p.dim)}});
            } else {
                add_text_lines(out, a.notam.text, true);
            }
        }
        if (!any) out.push_back(Line{Span{"  no NOTAMs", foreground(p.dim)}});
        out.push_back(rule_line());
    }
}

// ---- header ----

Line source_line(std::string label) {
    const Palette& p = current_palette();
    return Line{Span{"Kind: ", foreground(p.dim)}, Span{std::move(label), foreground(p.accent, true)}};
}

// The order of the checks matters: FIRs first, then typed codes, then the airport side, because
// typed codes make the side meaningless.
std::string live_label(const AppState& s) {
    const std::string hi = s.ntm.relevant_only ? "   high impact only" : "";
    const LiveNotamContext c = live_context(s);
    const std::string dep = terminal_safe(*c.departure), arr = terminal_safe(*c.destination);
    if (s.ntm.source == NotamSource::Fir)
        return fmt::format("● Live FIRs  {}   [n] → Flight{}", s.ntm.codes ? joined_codes(*s.ntm.codes) : "the route's",
                           hi);
    if (s.ntm.codes) return fmt::format("● Live airports  {}   [n] → FIR{}", joined_codes(*s.ntm.codes), hi);
    if (s.ntm.airport_side == AirportSide::Arr) return fmt::format("● Live airports  ARR: {}   [f] All/DEP{}", arr, hi);
    if (s.ntm.airport_side == AirportSide::Dep) return fmt::format("● Live airports  DEP: {}   [f] ARR/All{}", dep, hi);
    return fmt::format("● Live airports  All ({}+{})  [f] DEP/ARR{}{}", dep, arr, hi,
                       s.ntm.flight_unavailable ? "   (Flight mode needs hub 3.53+)" : "");
}

// Worked out from the fetch time where there is one, so the age keeps growing while the same
// answer is on screen; age_seconds is a fixed number and serves as the fallback.
std::int64_t location_age(const NotamLocation& l, const UtcTime& now) {
    std::int64_t age = l.age_seconds;
    if (l.fetched_at) {
        // Nanoseconds are included before the division: fetched at 10.9 s and read at 12.1 s gives
        // 1 second, where whole seconds alone would give 2.
        const std::int64_t diff_ns = (now.unix_seconds() - l.fetched_at->unix_seconds()) * 1000000000LL +
                                     (static_cast<std::int64_t>(now.nanos()) - l.fetched_at->nanos());
        age = diff_ns / 1000000000LL;
    }
    // A fetch time ahead of this clock would give a negative age, which is shown as zero.
    return age < 0 ? 0 : age;
}

// A failed refresh outranks the age itself. Beyond that, ages over 900 seconds are coloured as a
// warning, so exactly 900 is still dim.
Span age_span(const NotamLocation& l, const UtcTime& now, const Palette& p) {
    const std::int64_t age = location_age(l, now);
    if (l.stale) return Span{"STALE " + format_age(age) + " (refresh failed)", foreground(p.critical, true)};
    if (age > 900) return Span{format_age(age) + " old", foreground(p.warn)};
    // Being young is not enough: the location must also be marked as refreshed, or it shows a
    // plain age.
    if (age < 60 && l.refreshed) return Span{"just fetched", foreground(p.ok)};
    return Span{format_age(age) + " old", foreground(p.dim)};
}

Line data_line(const Notams& answer, const LiveNotamContext& c, const UtcTime& now) {
    const Palette& p = current_palette();
    Line line{Span{"Data: ", foreground(p.dim)}};
    // Three cases: no served_from means the age cannot be told, a value other than "store" has no
    // stored age to show, and "store" lists an age for each location.
    if (!answer.served_from) {
        line.push_back(Span{"age unknown (hub before 3.49)", foreground(p.dim)});
        return line;
    }
    if (*answer.served_from != "store") {
        line.push_back(Span{"live from the source", foreground(p.dim)});
        return line;
    }
    for (std::size_t i = 0; i < answer.locations.size(); ++i) {
        const NotamLocation& l = answer.locations[i];
        if (i > 0) line.push_back(Span{"  ·  ", foreground(p.dim)});
        // The departure is tested first, so a flight that returns to its own airport shows DEP.
        const char* prefix = l.code == c.departure ? "DEP " : l.code == c.destination ? "ARR " : "";
        line.push_back(Span{prefix + terminal_safe(l.code) + " ", foreground(p.text)});
        line.push_back(age_span(l, now, p));
    }
    line.push_back(Span{"   [u] update", foreground(p.dim)});
    return line;
}

std::vector<Line> live_header(const AppState& s, const UtcTime& now) {
    const Palette& p = current_palette();
    std::vector<Line> out{source_line(live_label(s))};
    // The prompt takes the place of the hint line, so opening it does not move the body down.
    if (s.ntm.codes_prompt)
        out.push_back(Line{Span{"Codes: ", foreground(p.dim)}, Span{*s.ntm.codes_prompt + "█", foreground(p.text, true)},
                           Span{"   Enter search · empty = the flight's · Esc cancel", foreground(p.dim)}});
    else
        out.push_back(Line{Span{"Live NOTAMs, not the flight's briefing   [c] other codes", foreground(p.warn)}});
    // The data line needs an answer, so the header is five lines with one and four without.
    if (s.ntm.area.state == SlotState::Loaded && s.ntm.area.value)
        out.push_back(data_line(*s.ntm.area.value, live_context(s), now));
    // These titles sit over the cells of live_row; a change of width there has to be made here
    // too.
    out.push_back(Line{Span{"PRI   NUMBER      ICAO  Q      ACT  VALID (FROM → TO)                   FL BAND",
                            foreground(p.accent, true)}});
    out.push_back(rule_line());
    return out;
}

// Goes from the most certain fact to the least: no answer, an answer with a plan revision, one
// without. The revision is checked before the briefing choice, so a known plan is named in either
// mode.
std::string plan_line_text(const AppState& s) {
    const FlightNotams* answer =
        s.ntm.flight.state == SlotState::Loaded ? s.ntm.flight.value.get() : nullptr;
    const char* no_briefing = "No briefing yet: the flight was not released before departure";
    // Also the text while the load is running or after it failed, since only a Loaded slot counts
    // as an answer.
    if (!answer) return s.ntm.briefed_plan ? no_briefing : "No plan NOTAMs yet";
    if (answer->revision)
        return fmt::format("Plan {} as of {}{}: its NOTAMs, fixed when HALVO calculated it",
                           terminal_safe(answer->revision->source_id), terminal_safe(answer->revision->source_revision),
                           answer->revision->briefed ? ", the briefing" : "");
    if (s.ntm.briefed_plan) return no_briefing;
    if (answer->sections.empty()) return "No plan NOTAMs yet";
    return fmt::format("The flight's briefing ({})", terminal_safe(answer->source));
}

std::vector<Line> flight_header(const AppState& s) {
    const Palette& p = current_palette();
    std::vector<Line> out{source_line(fmt::format(
        "● Flight   [n] → Live airports   {}   {}",
        s.ntm.briefed_plan ? "briefing  [b] current plan" : "current plan  [b] briefing",
        s.ntm.flight_filter ? "relevant only  [f] all" : "all  [f] relevant only"))};
    out.push_back(Line{Span{plan_line_text(s), foreground(p.dim)}});
    const FlightNotams* answer =
        s.ntm.flight.state == SlotState::Loaded ? s.ntm.flight.value.get() : nullptr;
    std::string titles = "REL   SEV   NUMBER      CATEGORY        Q      PART    VALID (FROM → TO)";
    // The briefing form has no columns, so the rules it was made by stand where the column titles
    // would be.
    if (answer && answer->briefing)
        titles = fmt::format("Briefing rules: valid {} → {} (STD −2 h to ETD+EET +3 h) · cruise FIRs at cruise levels "
                             "· no QKKKK · each series newest first",
                             day_time_text(answer->briefing->window_from, "?"),
                             day_time_text(answer->briefing->window_to, "?"));
    out.push_back(Line{Span{std::move(titles), foreground(p.accent, true)}});
    out.push_back(rule_line());
    return out;
}

// ---- cache key ----

struct KeyHash {
    // The running hash. Each byte is mixed in by xor and then a multiplication that wraps round,
    // so the same bytes in another order give another key.
    std::uint64_t h = 1469598103934665603ULL;
    void bytes(const void* data, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    }
    // Hashes the raw bytes of the object, so it suits plain integers; a type with padding or
    // pointers could give different keys for equal values.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(std::string_view t) {
        // The length goes in first, so "AB" then "C" and "A" then "BC" do not feed the same bytes.
        value(t.size());
        bytes(t.data(), t.size());
    }
    void time(const std::optional<UtcTime>& t) {
        // The presence byte keeps a missing time apart from a time of zero.
        value(static_cast<std::uint8_t>(t ? 1 : 0));
        if (t) {
            value(t->unix_seconds());
            value(t->nanos());
        }
    }
};

// Whatever changes the body must be hashed here, or the cache goes on showing old lines. That
// includes each new filter or setting the line builders read.
std::uint64_t body_key(const AppState& s, const UtcTime& now) {
    KeyHash k;
    k.value(static_cast<std::uint8_t>(s.ntm.source));
    if (s.ntm.source == NotamSource::Flight) {
        // The generation stands for the slot's content, which is not hashed itself.
        k.value(s.ntm.flight.generation);
        k.value(static_cast<std::uint8_t>(s.ntm.flight_filter));
        k.value(static_cast<std::uint8_t>(s.ntm.briefed_plan));
        // This body prints ages that depend on the time, so it is rebuilt when the second changes.
        // The live body does not take the time, so its key has none.
        k.value(now.unix_seconds());
        return k.h;
    }
    k.value(s.ntm.area.generation);
    k.value(static_cast<std::uint8_t>(s.ntm.relevant_only));
    k.value(static_cast<std::uint8_t>(s.ntm.airport_side));
    k.value(static_cast<std::uint8_t>(s.ntm.codes ? 1 : 0));
    if (s.ntm.codes) {
        k.value(s.ntm.codes->size());
        for (const auto& c : *s.ntm.codes) k.text(c);
    }
    // The departure and destination codes feed the side filter, and the plan's times feed the
    // order and the status cells, so a newly loaded OFP must rebuild the live body.
    const LiveNotamContext c = live_context(s);
    k.text(*c.departure);
    k.text(*c.destination);
    const OperationalFlightPlan* plan = ntm_plan(s);
    k.time(plan ? plan->times.std : std::nullopt);
    k.time(plan ? plan->times.sta : std::nullopt);
    k.time(plan ? plan->times.eta : std::nullopt);
    const auto block = plan ? plan->times.block_minutes : std::nullopt;
    k.value(static_cast<std::uint8_t>(block ? 1 : 0));
    if (block) k.value(*block);
    return k.h;
}

}  // namespace

// The phase word is padded to five, so "ALTN", the longest, still has a space before the code.
std::string notam_phase_label(std::string_view phase, std::string_view code, const std::optional<UtcTime>& fetched,
                              const UtcTime& now) {
    // add_briefing_form searches for these words to cut them off again.
    std::string age = "not fetched";
    if (fetched) age = format_age(now.unix_seconds() - fetched->unix_seconds()) + " old";
    return fmt::format("{}{}  {}", ntm_pad(phase_word(phase), 5), terminal_safe(code), age);
}

std::vector<Line> flight_notam_lines(const AppState& s, const UtcTime& now) {
    if (auto placeholder = slot_placeholder(s.ntm.flight, "Select a flight to load NOTAMs",
                                            "Fetching the flight's NOTAMs…", s.tick))
        return {*placeholder};
    std::vector<Line> out;
    if (!s.ntm.flight.value) return out;
    const Palette& p = current_palette();
    // The answer itself picks the form: one that carries briefing data is drawn as a briefing,
    // whichever plan the user asked for.
    if (s.ntm.flight.value->briefing)
        add_briefing_form(out, *s.ntm.flight.value, now, p);
    else
        add_current_plan_form(out, *s.ntm.flight.value, s.ntm.flight_filter, now, p);
    return out;
}

std::vector<Line> notam_tab_lines(const AppState& s, const UtcTime& now) {
    return s.ntm.source == NotamSource::Flight ? flight_notam_lines(s, now) : live_notam_lines(s);
}

std::vector<Line> notam_header_lines(const AppState& s, const UtcTime& now) {
    return s.ntm.source == NotamSource::Flight ? flight_header(s) : live_header(s, now);
}

// Keeps one body for the tab. Its key covers the source, so switching source replaces the body
// rather than adding a second.
std::shared_ptr<const NotamBody> notam_body(AppState& s, const UtcTime& now) {
    const bool answered = s.ntm.source == NotamSource::Flight ? s.ntm.flight.state == SlotState::Loaded
                                              : s.ntm.area.state == SlotState::Loaded;
    // Placeholders depend on the tick, which is not in the key, so they are built anew on each
    // call and leave the cache as it was.
    if (!answered) return std::make_shared<const NotamBody>(NotamBody{notam_tab_lines(s, now)});
    const std::uint64_t key = body_key(s, now);
    NotamViewCache& cache = s.ntm.view_cache;
    cache.in_use = -1;
    if (!cache.lines || cache.key != key) {
        // The new body is complete before it replaces the old one, and anyone still holding the
        // old one keeps it alive through the shared pointer.
        cache.lines = std::make_shared<const NotamBody>(NotamBody{notam_tab_lines(s, now)});
        cache.key = key;
    }
    cache.in_use = 0;
    return cache.lines;
}

void draw_ntm_tab(Buffer& buf, const Rect& content, const Rect& panel, AppState& s, const UtcTime& now) {
    // The local pointer holds the body through the drawing. Header and body get the same time, so
    // their ages agree within a frame.
    const auto body = notam_body(s, now);
    render_header_and_body(buf, content, panel, notam_header_lines(s, now), body->lines, s);
}

}  // namespace kelvra
