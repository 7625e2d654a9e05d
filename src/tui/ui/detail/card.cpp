/*
 * Builds the card of the selected flight: a line on recent changes if the flight has a mark, a
 * line saying which flight it is, and a line of status chips. The chips draw on several parts of
 * the state, namely the board row, the exception counts, the EFF readiness list, and the flight
 * plan and notes slots. Data still on its way shows as "…" and data that could not be had as
 * "n/a", so neither passes for a good result. When the chips are too wide, `chip_line` drops them
 * by rank.
 */
#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "models/flight/ofp.hpp"
#include "models/ops/eff_readiness.hpp"
#include "models/ops/exceptions.hpp"
#include "models/ops/notes.hpp"
#include "text-fmt/absent_mark.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/board_rows.hpp"
#include "tui/flight_changes.hpp"
#include "tui/ui/detail_lines.hpp"
#include "tui/ui/draw.hpp"

namespace kelvra {
namespace {

// Decides only the glyph and the colours in `chip_line`; which chip gives way on a narrow screen
// depends on the rank.
enum class ChipKind : std::uint8_t { Good, Warning, Bad, Neutral, Info };

struct CardChip {
    std::string text;
    ChipKind kind;
    // The higher the rank, the sooner the chip is dropped: the plan status has 0 and stays
    // longest, notes have 5 or 6 and go first.
    int rank;
};

// An unseen mark comes before the last seen one, which is kept for a single flight. The result
// points into the state and must not be held across a change to the marks.
const UnseenMark* card_mark(const AppState& s, const FlightKey& key) {
    if (const auto found = s.marks.unseen.find(key); found != s.marks.unseen.end()) return &found->second;
    if (s.marks.last_seen && s.marks.last_seen->first == key) return &s.marks.last_seen->second;
    return nullptr;
}

std::optional<Line> change_line(const AppState& s, const BoardFlightRow& f) {
    const auto key = flight_key_of(f);
    if (!key) return std::nullopt;
    const UnseenMark* m = card_mark(s, *key);
    if (!m) return std::nullopt;
    std::vector<std::string> labels;
    if (m->bits & change_bit::new_flight) labels.emplace_back("new");
    // The bound keeps the index inside the four entries of `kPlan`; a larger value adds no label.
    if ((m->bits & change_bit::plan_status) && m->plan_status < 4) {
        static constexpr const char* kPlan[] = {"UNREL", "REL", "MOD", "RCL"};
        labels.emplace_back(kPlan[m->plan_status]);
    }
    if (m->bits & change_bit::cancelled) labels.emplace_back("CNX");
    if (m->critical_increase > 0) labels.push_back(fmt::format("+{} crit", m->critical_increase));
    if (m->warning_increase > 0) labels.push_back(fmt::format("+{} warn", m->warning_increase));
    // A departure time is named only when both times are known and differ.
    if (m->std_before && m->std_after && !(*m->std_before == *m->std_after))
        labels.push_back("STD " + format_clock(*m->std_before) + "→" + format_clock(*m->std_after));
    if (m->bits & change_bit::eff_stale) labels.emplace_back("EFF stale");
    std::string text = "Changed " + format_utc_clock(m->marked_at);
    // A mark without labels still gives "Changed" and the time; the colon comes only with
    // something to list, as in ": REL, +1 crit".
    if (!labels.empty()) {
        text += ": ";
        for (std::size_t i = 0; i < labels.size(); ++i) text += (i ? ", " : "") + labels[i];
    }
    const Palette& p = current_palette();
    return Line{Span{" ● ", foreground(p.warn, true)}, Span{std::move(text), foreground(p.warn)}};
}

Line identity_line(const BoardFlightRow& f, const UtcTime& now) {
    const Palette& p = current_palette();
    const Span dot{" · ", foreground(p.dim)};
    Line line{Span{" ", {}}};
    // A missing or blank number is left out together with its dot, so the line does not open with
    // a separator.
    if (f.flight_number && !utf8::trim(*f.flight_number).empty()) {
        line.push_back(Span{terminal_safe(*f.flight_number), foreground(p.accent, true)});
        line.push_back(dot);
    }
    // The route needs both airports; with one missing the absent mark replaces the pair.
    line.push_back(Span{f.dep && f.dest ? terminal_safe(*f.dep + "→" + *f.dest) : std::string(kAbsent), foreground(p.text)});
    std::string aircraft = f.aircraft_reg.value_or("");
    // The blank goes in only between two texts: "D-ABCD" and "A320" give "D-ABCD A320", a type
    // alone gives "A320".
    if (f.aircraft_type) aircraft += (aircraft.empty() || !f.aircraft_reg ? "" : " ") + *f.aircraft_type;
    if (!aircraft.empty()) {
        line.push_back(dot);
        line.push_back(Span{terminal_safe(aircraft), foreground(p.dim)});
    }
    line.push_back(dot);
    line.push_back(Span{f.std ? "STD " + format_utc_clock(*f.std) + " " + relative_time_text(f.std, now) : "STD —",
                        foreground(p.text)});
    if (f.phase) {
        // Works on a copy, so the row keeps its underscores and only the display gets blanks.
        std::string phase = *f.phase;
        for (char& c : phase)
            if (c == '_') c = ' ';
        line.push_back(dot);
        line.push_back(Span{terminal_safe(phase), foreground(p.dim)});
    }
    return line;
}

// Staleness counts only for a ready flight with an active package, and the failing rules only for
// one that is not ready. An empty rule list gets a general text instead of a bare "EFF ".
CardChip eff_verdict_chip(bool ready, bool active_package, bool stale, const std::vector<std::string>& failing) {
    if (ready && active_package)
        return stale ? CardChip{"EFF stale", ChipKind::Warning, 2} : CardChip{"EFF built", ChipKind::Good, 2};
    if (ready) return {"EFF ready", ChipKind::Info, 2};
    if (failing.empty()) return {"EFF not ready", ChipKind::Bad, 2};
    return {"EFF " + join_texts(failing, " ", [](const std::string& rule) { return terminal_safe(rule); }),
            ChipKind::Bad, 2};
}

// The readiness list of the window, the one source the row's E cell reads too: a flight it
// does not hold is "n/a" whatever its EFF tab loaded.
CardChip eff_chip(const AppState& s, const BoardFlightRow& f) {
    const auto& ready = s.eff_board.ready;
    // A flight without an id cannot be looked up in the list, so it shows "n/a" at once instead of
    // waiting for the load.
    if (ready.state == SlotState::Empty || ready.state == SlotState::Loading)
        return {f.id ? "EFF …" : "EFF n/a", ChipKind::Neutral, 2};
    if (ready.state == SlotState::Loaded && f.id && ready.value)
        if (const auto found = ready.value->find(*f.id); found != ready.value->end()) {
            const EffReadyFlight& e = found->second;
            return eff_verdict_chip(e.ready, e.has_active_package, e.stale, e.failing);
        }
    return {"EFF n/a", ChipKind::Neutral, 2};
}

std::vector<CardChip> card_chips(const AppState& s, const BoardFlightRow& f) {
    std::vector<CardChip> chips;
    switch (f.plan_status) {
        case BoardPlanStatus::Released: chips.push_back({"released", ChipKind::Good, 0}); break;
        case BoardPlanStatus::Modified: chips.push_back({"OFP modified", ChipKind::Warning, 0}); break;
        case BoardPlanStatus::Recalculated: chips.push_back({"OFP recalculated", ChipKind::Warning, 0}); break;
        case BoardPlanStatus::Planned: chips.push_back({"not released", ChipKind::Neutral, 0}); break;
    }
    const auto counts = exception_counts(s, f);
    // The zeros only let the pair be unpacked. The test for missing counts has to come first
    // below, or unknown counts would read as "no exceptions".
    const auto [crit, warn] = counts.value_or(ExceptionCounts{});
    if (!counts) chips.push_back({"exceptions n/a", ChipKind::Neutral, 1});
    else if (crit > 0 && warn > 0) chips.push_back({fmt::format("{} critical · {} warn", crit, warn), ChipKind::Bad, 1});
    else if (crit > 0) chips.push_back({fmt::format("{} critical", crit), ChipKind::Bad, 1});
    else if (warn > 0) chips.push_back({fmt::format("{} warn", warn), ChipKind::Warning, 1});
    else chips.push_back({"no exceptions", ChipKind::Good, 1});
    chips.push_back(eff_chip(s, f));
    const auto& ofp = s.ofp.slot;
    // Null unless the slot is loaded and holds a plan, so the `!plan` branch below covers both a
    // failed load and a loaded slot without a value.
    const OperationalFlightPlan* plan = ofp.state == SlotState::Loaded ? ofp.value.get() : nullptr;
    const std::string unit = plan && plan->mass_unit ? terminal_safe(*plan->mass_unit) : "";
    if (ofp.state == SlotState::Empty || ofp.state == SlotState::Loading) {
        chips.push_back({"fuel …", ChipKind::Neutral, 3});
        chips.push_back({"crew …", ChipKind::Neutral, 4});
    } else if (!plan) {
        chips.push_back({"fuel n/a", ChipKind::Neutral, 3});
        chips.push_back({"crew n/a", ChipKind::Neutral, 4});
    } else {
        const auto& block = plan->fuel.block.mass;
        const auto& minimum = plan->fuel.minimum.mass;
        // Without a block figure there is nothing to judge. A block of 5200 against a minimum of
        // 5400 is bad; an equal or unknown minimum lets the fuel chip show as good.
        if (!block) chips.push_back({"fuel n/a", ChipKind::Neutral, 3});
        else if (minimum && *minimum > *block)
            chips.push_back({fmt::format("block {:.0f} below min {:.0f} {}", *block, *minimum, unit), ChipKind::Bad, 3});
        else chips.push_back({fmt::format("fuel {:.0f} {}", *block, unit), ChipKind::Good, 3});
        if (plan->crew.empty()) chips.push_back({"no crew", ChipKind::Warning, 4});
        else chips.push_back({fmt::format("crew {}", plan->crew.size()), ChipKind::Good, 4});
    }
    const auto& notes = s.note.slot;
    // Existing notes get rank 5, one below the other note chips, so each of the two is last in
    // line here but real notes weigh more than a mere absence.
    if (notes.state == SlotState::Loaded && notes.value && !notes.value->empty()) {
        const auto n = notes.value->size();
        chips.push_back({fmt::format("{} note{}", n, n == 1 ? "" : "s"), ChipKind::Info, 5});
    } else if (notes.state == SlotState::Loaded) {
        chips.push_back({"no notes", ChipKind::Neutral, 6});
    } else if (notes.state == SlotState::Failed) {
        chips.push_back({"notes n/a", ChipKind::Neutral, 6});
    } else {
        chips.push_back({"notes …", ChipKind::Neutral, 6});
    }
    return chips;
}

// Has to match what `chip_line` draws: one leading blank, a glyph and a blank per chip, and 5
// columns for each separator. "released" and "no exceptions" take 1 + 10 + 20 = 31.
std::size_t chips_width(const std::vector<CardChip>& chips) {
    std::size_t w = 1;
    for (std::size_t i = 0; i < chips.size(); ++i) w += utf8::length(chips[i].text) + 2 + (i ? 5 : 0);
    return w;
}

Line chip_line(std::vector<CardChip> chips, std::size_t width) {
    // Stops at one chip, even if that one is still too wide.
    while (chips_width(chips) > width && chips.size() >= 2) {
        std::size_t drop = 0;
        // `>=` picks the last chip among those of the highest rank. At width 30, "released" and
        // "no exceptions" need 31, so the second, with rank 1, goes and 11 columns remain.
        for (std::size_t i = 0; i < chips.size(); ++i)
            if (chips[i].rank >= chips[drop].rank) drop = i;
        chips.erase(chips.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    const Palette& p = current_palette();
    Line line{Span{" ", {}}};
    for (std::size_t i = 0; i < chips.size(); ++i) {
        if (i) line.push_back(Span{"  │  ", foreground(p.dim)});
        const char* glyph = "·";
        // These starting values are the look of an Info chip, whose case below changes nothing.
        Color glyph_colour = p.accent, text_colour = p.text;
        switch (chips[i].kind) {
            case ChipKind::Good: glyph = "✓"; glyph_colour = p.ok; break;
            case ChipKind::Warning: glyph = "⚠"; glyph_colour = p.warn; break;
            case ChipKind::Bad: glyph = "✗"; glyph_colour = p.critical; break;
            case ChipKind::Neutral: glyph = "–"; glyph_colour = p.dim; text_colour = p.dim; break;
            case ChipKind::Info: break;
        }
        line.push_back(Span{std::string(glyph) + " ", foreground(glyph_colour, true)});
        line.push_back(Span{std::move(chips[i].text), foreground(text_colour)});
    }
    return line;
}

}  // namespace

// Gives no lines without a selection, otherwise two, or three when there is a change to report.
// Only the chip line is fitted to `width`.
std::vector<Line> flight_card_lines(const AppState& s, const UtcTime& now, std::uint16_t width) {
    const BoardFlightRow* f = selected_flight(s);
    if (!f) return {};
    std::vector<Line> lines;
    if (auto change = change_line(s, *f)) lines.push_back(std::move(*change));
    lines.push_back(identity_line(*f, now));
    lines.push_back(chip_line(card_chips(s, *f), width));
    return lines;
}

}  // namespace kelvra
