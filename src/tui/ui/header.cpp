/*
 * Builds the one-line status header and shortens it to the terminal width. header_segments turns
 * the state into prioritised segments, fit_segments removes the least important until the line
 * fits, and then either draw_header paints the rest or header_segment_texts returns them as plain
 * strings. Both go through the same two steps, so the texts match what is drawn. The formatting
 * helpers for ages and zone names stand at the end and keep no state.
 */
#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/effects.hpp"
#include "tui/ui/draw.hpp"

namespace kelvra {
namespace {

// A higher priority number means dropped sooner. 0 belongs to the leading segment, which
// fit_segments keeps at any width.
struct Segment {
    Line pieces;
    int priority = 0;
};


struct DayCounts {
    std::int64_t total = 0, rel = 0, mod = 0, rcl = 0, pln = 0;
};

// Counts the flights whose departure falls on the same UTC day as now. Cancelled flights and those
// without a time are left out of every count, so total equals the sum of the other four.
DayCounts count_today(const AppState& s, const UtcTime& now) {
    DayCounts c;
    const auto day_of = [](const UtcTime& t) {
        const std::int64_t s = t.unix_seconds();
        // Division rounds toward zero, so times before 1970 are shifted first: -1 gives -86400 /
        // 86400 = -1, not day 0.
        return s >= 0 ? s / 86400 : (s - 86399) / 86400;
    };
    const std::int64_t today = day_of(now);
    for (const auto& f : s.flight_list.flights) {
        if (!f.std || day_of(*f.std) != today) continue;
        if (f.phase && *f.phase == "cancelled") continue;
        ++c.total;
        switch (f.plan_status) {
            case BoardPlanStatus::Released: ++c.rel; break;
            case BoardPlanStatus::Modified: ++c.mod; break;
            case BoardPlanStatus::Recalculated: ++c.rcl; break;
            default: ++c.pln; break;
        }
    }
    return c;
}

std::vector<Segment> header_segments(const AppState& s) {
    const Palette& p = current_palette();
    // One reading of the clock serves the whole header, so the clocks, the sync age and the day
    // counts agree with each other.
    const UtcTime now = s.effects ? s.effects->utc_now() : UtcTime::now();
    std::vector<Segment> segs;

    Segment source{{Span{" HALVO", foreground(p.accent, true)}}, 0};
    if (s.profile_name) {
        source.pieces.push_back(Span{" · ", foreground(p.dim)});
        source.pieces.push_back(Span{terminal_safe(*s.profile_name), foreground(p.text)});
    }
    segs.push_back(std::move(source));
    segs.push_back({{Span{format_utc_clock(now), foreground(p.text, true)}}, 1});

    const std::optional<int> offset = s.effects ? s.effects->local_offset(now) : std::optional<int>(0);
    // An unknown local offset is shown as UTC.
    const int off = offset.value_or(0);
    segs.push_back({{Span{format_clock(now.plus_seconds(off)) + " " + zone_label(off), foreground(p.dim)}}, 4});

    const std::optional<UtcTime> synced = s.header.info ? s.header.info->last_synced_at : std::nullopt;
    if (synced) {
        // The fractions take part before the cut to whole seconds: 100.2 minus 40.9 is 59.3, so 59
        // and "<1m", where the seconds alone would give 60. A sync time ahead of now gives a
        // negative age and counts as fresh.
        const std::int64_t span_ns = (now.unix_seconds() - synced->unix_seconds()) * 1000000000 +
                                     (static_cast<std::int64_t>(now.nanos()) - synced->nanos());
        const std::int64_t whole = span_ns / 1000000000;  // toward zero
        const Color colour = whole < 180 ? p.ok : whole < 600 ? p.warn : p.critical;
        segs.push_back({{Span{"sync " + compact_age_text(whole) + " ", foreground(p.dim)},
                         Span{"●", foreground(colour)}},
                        2});
    } else {
        segs.push_back({{Span{"sync ? ", foreground(p.dim)}, Span{"●", foreground(p.dim)}}, 2});
    }
    segs.push_back({{s.stream.live ? Span{"live", foreground(p.ok)} : Span{"polling", foreground(p.dim)}}, 4});

    // Before the list has loaded the counts are omitted rather than shown as zeros.
    if (s.flight_list.loaded()) {
        const DayCounts c = count_today(s, now);
        segs.push_back({{Span{fmt::format("{} today", c.total), foreground(p.text)}}, 3});
        segs.push_back({{Span{"REL ", foreground(p.dim)}, Span{std::to_string(c.rel), foreground(p.ok, true)},
                         Span{"  MOD ", foreground(p.dim)}, Span{std::to_string(c.mod), foreground(p.warn, true)},
                         Span{"  RCL ", foreground(p.dim)}, Span{std::to_string(c.rcl), foreground(p.accent, true)}},
                        5});
        segs.push_back({{Span{"PLN ", foreground(p.dim)}, Span{std::to_string(c.pln), foreground(p.text)}}, 6});
    }
    if (s.header.info && s.header.info->open_exceptions) {
        const std::int64_t n = *s.header.info->open_exceptions;
        segs.push_back({{n > 0 ? Span{fmt::format("⚠ {} open", n), foreground(p.critical, true)}
                               : Span{"✓ 0 open", foreground(p.ok)}},
                        1});
    } else {
        segs.push_back({{Span{"exceptions ?", foreground(p.dim)}}, 1});
    }
    return segs;
}

// Removes one segment per round, the one with the highest priority number, until the text fits.
// The loop ends at one segment, which stays even if it is wider than the line; draw_header then
// passes the width on to draw_line.
void fit_segments(std::vector<Segment>& segs, std::size_t width) {
    while (segs.size() >= 2) {
        // Five characters for each "  │  " that draw_header puts between segments; the two must
        // change together.
        std::size_t measure = 5 * (segs.size() - 1);
        for (const auto& seg : segs)
            for (const auto& piece : seg.pieces) measure += utf8::length(piece.text);
        if (measure <= width) return;
        auto drop = segs.begin();
        for (auto it = segs.begin(); it != segs.end(); ++it)
            if (it->priority >= drop->priority) drop = it;
        segs.erase(drop);
    }
}

}  // namespace

// Units are cut, not rounded: 3599 gives "59m", 7500 gives "2h05m", and 90000 gives "1d".
std::string compact_age_text(std::int64_t s) {
    if (s < 60) return "<1m";
    if (s < 3600) return fmt::format("{}m", s / 60);
    if (s < 86400) return fmt::format("{}h{:02}m", s / 3600, (s / 60) % 60);
    return fmt::format("{}d", s / 86400);
}

// Takes seconds east of UTC. 19800 gives "UTC+5:30" and -12600 "UTC-3:30"; the sign is taken off
// first so that the remainder stays positive. Leftover seconds are dropped.
std::string zone_label(int offset) {
    if (offset == 0) return "UTC";
    const int a = offset < 0 ? -offset : offset;
    std::string text = fmt::format("UTC{}{}", offset < 0 ? '-' : '+', a / 3600);
    if (a % 3600 >= 60) text += fmt::format(":{:02}", (a % 3600) / 60);
    return text;
}

std::vector<std::string> header_segment_texts(const AppState& state, std::uint16_t width) {
    auto segs = header_segments(state);
    fit_segments(segs, width);
    std::vector<std::string> out;
    for (const auto& seg : segs) {
        std::string text;
        for (const auto& piece : seg.pieces) text += piece.text;
        out.push_back(std::move(text));
    }
    return out;
}

void draw_header(Buffer& buf, const Rect& area, const AppState& state) {
    auto segs = header_segments(state);
    fit_segments(segs, area.width);
    const Palette& p = current_palette();
    Line line;
    for (std::size_t i = 0; i < segs.size(); ++i) {
        if (i) line.push_back(Span{"  │  ", foreground(p.dim)});
        for (auto& piece : segs[i].pieces) line.push_back(std::move(piece));
    }
    draw_line(buf, area.x, area.y, line, area.width);
}

}  // namespace kelvra
