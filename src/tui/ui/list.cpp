/*
 * Draws the flight list pane: a framed title with counts, a heading row and a scrolling body with
 * day and "now" rules between the flights. draw_flight_list picks the columns once and uses them
 * for both the headings and the rows, so they line up. A flight is reached through two indexes: a
 * display line holds a position in board_rows, and board_rows holds a position in
 * flight_list.flights. Drawing also writes to the state, since draw_list_body stores the scroll
 * offset for the next frame and clears the recenter request.
 */
#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/table.hpp"
#include "tui-kit/theme.hpp"
#include "tui/board_rows.hpp"
#include "tui/effects.hpp"
#include "tui/ui/draw.hpp"
#include "text-fmt/absent_mark.hpp"

namespace kelvra {
namespace {

// key is what the code compares to choose a cell's content, while title is just the heading text.
// width counts characters, and drop_rank goes to columns_that_fit along with it.
struct ListColumn {
    const char* key;
    const char* title;
    std::uint16_t width;
    int drop_rank;
};
// A new column needs its own branch in flight_row_line, because a key not named there falls
// through to the exception count.
constexpr std::array<ListColumn, 11> kListColumns{{{"mark", "", 1, 1},
                                                   {"STD", "STD", 6, 0},
                                                   {"IN", "IN", 7, 3},
                                                   {"FLIGHT", "FLIGHT", 7, 2},
                                                   {"ROUTE", "ROUTE", 9, 0},
                                                   {"REG", "REG", 7, 4},
                                                   {"TYPE", "TYPE", 4, 6},
                                                   {"STS", "STS", 3, 1},
                                                   {"E", "E", 1, 7},
                                                   {"PH", "PH", 4, 5},
                                                   {"!", "!", 4, 1}}};

// flight_list_title indexes this with tick % 10, so the number of frames and that divisor must
// change together.
constexpr const char* kSpinner[] = {"⠋", "⠙", "⠹", "⠸", "⠼", "⠴", "⠦", "⠧", "⠇", "⠏"};


// Board cells count characters (scalar values), not display columns.
CellFit list_fit(std::size_t width) { return {width, Measure::scalar_values, Align::left, Overflow::cut}; }
constexpr std::size_t kListGap = 1;
// The headings are indented by this much and shown_columns subtracts it from the room for cells.
constexpr std::size_t kMarkerColumn = 2;  // "> " before the selected row

Span list_cell(std::string_view text, std::size_t width, const Style& style) {
    return Span{fitted(text, list_fit(width)), style};
}

// Fills up to width with "─". The length is taken in characters because that sign has several
// bytes; a label already wider than width is returned uncut.
Line day_rule_line(const std::string& label, std::size_t width, const Style& style) {
    const std::size_t n = utf8::length(label);
    std::string text = label;
    for (std::size_t i = n; i < width; ++i) text += "─";
    return Line{Span{text, style}};
}

// The absent text stands in for a missing value alone. A value that is present but empty stays
// empty.
std::string opt_text(const std::optional<std::string>& text, std::string_view absent = kAbsent) {
    return text ? terminal_safe(*text) : std::string(absent);
}

// True for eight seconds after a recorded change to this flight: at 7.9 seconds it still holds, at
// 8 it does not. A change stamped later than now counts as recent, and a flight without a key does
// not flash.
bool within_flash(const AppState& s, const BoardFlightRow& f, MonoTime now) {
    if (s.marks.recent_changes.empty()) return false;
    const auto key = flight_key_of(f);
    if (!key) return false;
    for (const auto& [k, when] : s.marks.recent_changes)
        if (k == *key && (now < when || now - when < std::chrono::seconds(8))) return true;
    return false;
}

struct PhaseCell {
    const char* phase;
    const char* text;
};
constexpr PhaseCell kPhases[] = {{"scheduled", "SCH"}, {"pre_flight", "PRE"}, {"airborne", "AIR"},
                                 {"landed", "LND"},    {"completed", "DONE"}, {"cancelled", "CNX"}};

// A missing or unknown phase leaves the cell blank. The colour is chosen by the short text from
// kPhases, so a changed abbreviation there must be changed in the comparisons too, or it loses its
// colour.
Span phase_span(const BoardFlightRow& f, std::size_t width, const Palette& p) {
    const char* text = "";
    if (f.phase)
        for (const auto& ph : kPhases)
            if (*f.phase == ph.phase) text = ph.text;
    const std::string_view t = text;
    Style style;
    if (t == "SCH" || t == "DONE") style = foreground(p.dim);
    if (t == "PRE") style = foreground(p.accent);
    if (t == "AIR") style = foreground(p.ok, true);
    if (t == "LND") style = foreground(p.key);
    if (t == "CNX") style = foreground(p.critical, true);
    return list_cell(t, width, style);
}

// Any status other than the three named is shown as PLN, the same grouping the header's day counts
// use.
Span status_span(BoardPlanStatus status, std::size_t width, const Palette& p) {
    switch (status) {
        case BoardPlanStatus::Released: return list_cell("REL", width, foreground(p.ok, true));
        case BoardPlanStatus::Modified: return list_cell("MOD", width, foreground(p.warn, true));
        case BoardPlanStatus::Recalculated: return list_cell("RCL", width, foreground(p.accent, true));
        default: return list_cell("PLN", width, foreground(p.dim));
    }
}

// No mark at all gives a blank cell, while a mark outside the three named gives "✗".
Span eff_span(const std::optional<EffMark>& mark, std::size_t width, const Palette& p) {
    if (!mark) return list_cell(" ", width, {});
    switch (*mark) {
        case EffMark::Ready: return list_cell("✓", width, foreground(p.ok, true));
        case EffMark::ReadyStale: return list_cell("!", width, foreground(p.warn, true));
        case EffMark::ReadyNoPackage: return list_cell("·", width, foreground(p.accent));
        default: return list_cell("✗", width, foreground(p.critical));
    }
}

Line flight_row_line(const AppState& s, const BoardFlightRow& f, const std::vector<const ListColumn*>& columns,
                     const UtcTime& now, const Palette& p) {
    const bool past_phase = f.phase && (*f.phase == "landed" || *f.phase == "completed" || *f.phase == "cancelled");
    // A row is dimmed when its phase is one of the three closing ones. The departure time decides
    // only when there is no phase, so a late flight still in "pre_flight" keeps the normal colour.
    const Style base = foreground((past_phase || (!f.phase && f.std && *f.std < now)) ? p.dim : p.text);
    Line line;
    for (const ListColumn* c : columns) {
        if (!line.empty()) line.push_back(Span{std::string(kListGap, ' '), {}});
        const std::string_view key = c->key;
        const std::size_t w = c->width;
        if (key == "mark") {
            const bool unseen = is_unseen(s.marks.unseen, f);
            line.push_back(list_cell(unseen ? "●" : " ", w, unseen ? foreground(p.warn, true) : Style{}));
        } else if (key == "STD") {
            line.push_back(list_cell(f.std ? format_utc_clock(*f.std) : std::string(kAbsent), w, base));
        } else if (key == "IN") {
            // Unlike the other cells this one is right-aligned and set to keep overflowing text,
            // so the time is not cut. The longest hour form, "T-47:59", fills the seven characters
            // exactly.
            line.push_back(Span{fitted(relative_time_text(f.std, now),
                                       {w, Measure::scalar_values, Align::right, Overflow::keep}),
                                base});
        } else if (key == "FLIGHT") {
            line.push_back(list_cell(opt_text(f.flight_number), w, foreground(p.accent)));
        } else if (key == "ROUTE") {
            // Both ends must be known; with one missing, the whole route shows the absent mark.
            const std::string route =
                f.dep && f.dest ? terminal_safe(*f.dep) + "→" + terminal_safe(*f.dest) : std::string(kAbsent);
            line.push_back(list_cell(route, w, base));
        } else if (key == "REG") {
            line.push_back(list_cell(opt_text(f.aircraft_reg), w, foreground(p.dim)));
        } else if (key == "TYPE") {
            line.push_back(list_cell(opt_text(f.aircraft_type, ""), w, foreground(p.dim)));
        } else if (key == "STS") {
            line.push_back(status_span(f.plan_status, w, p));
        } else if (key == "E") {
            line.push_back(eff_span(f.eff_mark, w, p));
        } else if (key == "PH") {
            line.push_back(phase_span(f, w, p));
        } else {
            // Unknown counts are treated as zero and leave the cell blank. The number adds
            // critical and warning exceptions, and a single critical one is enough to turn it
            // critical: 1 and 2 give "⚠3" in that colour.
            const ExceptionCounts counts = exception_counts(s, f).value_or(ExceptionCounts{});
            const std::int64_t total = counts.critical + counts.warn;
            if (total > 0)
                line.push_back(list_cell(fmt::format("⚠{}", total), w,
                                         foreground(counts.critical > 0 ? p.critical : p.warn, true)));
            else
                line.push_back(list_cell("", w, {}));
        }
    }
    return line;
}

std::vector<const ListColumn*> shown_columns(const AppState& s, std::uint16_t inner_width) {
    std::vector<const ListColumn*> columns;
    // The FLIGHT column is left out when no loaded flight has a non-blank number. The test covers
    // all flights, not just board_rows, so filtering does not make the column come and go. Until
    // the list has loaded the column stays a candidate.
    bool any_number = !s.flight_list.loaded();
    if (!any_number)
        for (const auto& f : s.flight_list.flights)
            if (f.flight_number && !utf8::trim(*f.flight_number).empty()) {
                any_number = true;
                break;
            }
    // These two vectors run in parallel: the positions returned by columns_that_fit for room are
    // used to index candidates, so each column must be pushed to both.
    std::vector<const ListColumn*> candidates;
    std::vector<DroppableColumn> room;
    for (const auto& c : kListColumns)
        if (any_number || std::string_view(c.key) != "FLIGHT") {
            candidates.push_back(&c);
            room.push_back({c.width, c.drop_rank});
        }
    // The sizes are unsigned, so a pane narrower than the marker needs the explicit zero.
    const std::size_t row_room = inner_width > kMarkerColumn ? inner_width - kMarkerColumn : 0;
    for (std::size_t i : columns_that_fit(room, kListGap, row_room, 2)) columns.push_back(candidates[i]);
    return columns;
}

struct DisplayLine {
    enum class Kind { Day, Now, Flight } kind;
    UtcTime date;           // Day
    std::size_t row = 0;    // Flight: position in board_rows
};

// Walks the rows in board order and adds a Day rule where the UTC day changes and a Now rule where
// the departures cross now, in either sort direction. With now at 23:00, rows at 22:00, 23:30 and
// 00:15 become Day, 22:00, Now, 23:30, Day, 00:15. Flights without a time add no rule and do not
// disturb the comparison; if all times lie on one side, there is no Now rule.
std::vector<DisplayLine> display_lines(const AppState& s, const UtcTime& now) {
    std::vector<DisplayLine> lines;
    std::optional<std::int64_t> last_day;
    std::optional<bool> last_after;
    for (std::size_t r = 0; r < s.board_rows.size(); ++r) {
        const auto& f = s.flight_list.flights[s.board_rows[r]];
        if (f.std) {
            std::int64_t day = f.std->unix_seconds() / 86400;
            // Rounds down for times before 1970, where plain division would put the last day
            // before the epoch into day 0.
            if (f.std->unix_seconds() < 0 && f.std->unix_seconds() % 86400 != 0) --day;
            if (last_day != day) {
                lines.push_back({DisplayLine::Kind::Day, *f.std, 0});
                last_day = day;
            }
            // A departure exactly at now counts as still to come.
            const bool after = !(*f.std < now);
            if (last_after && *last_after != after) lines.push_back({DisplayLine::Kind::Now, now, 0});
            last_after = after;
        }
        lines.push_back({DisplayLine::Kind::Flight, {}, r});
    }
    return lines;
}

// Finds the display line of the selected flight, moves the offset just far enough to show it, and
// draws that window. The body must have at least one row, which the caller checks. Offsets count
// display lines, so rules take up room like flights do.
void draw_list_body(Buffer& buf, const Rect& body, AppState& s, const std::vector<const ListColumn*>& columns,
                    const UtcTime& now, const Palette& p) {
    const auto lines = display_lines(s, now);
    // Stays at the first line if selected_row matches no flight line.
    std::size_t sel = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == DisplayLine::Kind::Flight && lines[i].row == s.selected_row) {
            sel = i;
            break;
        }
    const std::size_t h = body.height;
    std::size_t o = s.list_offset;
    if (s.list_recenter) {
        s.list_recenter = false;
        o = sel > h / 3 ? sel - h / 3 : 0;
    }
    o = std::min(o, sel);
    if (sel >= o + h) o = sel - h + 1;
    // The rule above the selection stays in view, when the body has room for both.
    if (h >= 2 && o > 0 && o == sel && lines[sel - 1].kind != DisplayLine::Kind::Flight) o = sel - 1;
    // Never rows left empty under hidden lines: a new list, a grown pane or a stale offset
    // still fill the body wherever the list is long enough.
    o = std::min(o, lines.size() > h ? lines.size() - h : std::size_t{0});
    s.list_offset = o;

    // Leaves out the two marker columns that precede every item, so a rule ends at the pane's
    // edge.
    const std::size_t rule_width = body.width > 2 ? body.width - 2u : 0u;
    ListView view;
    view.highlight = Style{p.text, p.selection_bg, true};
    view.highlight_replaces = true;
    const MonoTime mono = s.effects ? s.effects->mono_now() : MonoTime{};
    // Screen rows to tint, collected here and painted after draw_list so that the tint lands on
    // the finished rows. The selected row is left out and keeps its highlight.
    std::vector<std::uint16_t> flashing;
    for (std::size_t i = o; i < lines.size() && i < o + h; ++i) {
        const auto& l = lines[i];
        if (l.kind == DisplayLine::Kind::Day) {
            view.items.push_back(day_rule_line("── " + format_weekday_date(l.date) + " ", rule_width, foreground(p.warn)));
        } else if (l.kind == DisplayLine::Kind::Now) {
            view.items.push_back(day_rule_line("── now " + format_utc_clock(now) + " ", rule_width, foreground(p.accent)));
        } else {
            const auto& f = s.flight_list.flights[s.board_rows[l.row]];
            view.items.push_back(flight_row_line(s, f, columns, now, p));
            if (l.row != s.selected_row && within_flash(s, f, mono))
                flashing.push_back(static_cast<std::uint16_t>(body.y + (i - o)));
        }
    }
    // The view holds just the visible lines, so the selection is counted from the offset; -1 means
    // none.
    view.selected = static_cast<std::ptrdiff_t>(sel - o);
    if (lines.empty()) view.selected = -1;
    draw_list(buf, body, view);
    for (std::uint16_t y : flashing) buf.set_style(Rect{body.x, y, body.width, 1}, Style{Color::none(), p.flash_bg});
}

}  // namespace

// Gives "T-1:30" for a departure 90 minutes ahead and "+1:30" for one 90 minutes past. From 48
// hours on it switches to whole days, so 172800 seconds ahead reads "T-2d".
std::string relative_time_text(const std::optional<UtcTime>& time, const UtcTime& now) {
    if (!time) return std::string(kAbsent);
    std::int64_t secs = time->unix_seconds() - now.unix_seconds();
    std::int64_t nanos = static_cast<std::int64_t>(time->nanos()) - now.nanos();
    // Borrows a second so that nanos is never negative and the sign of secs alone tells ahead from
    // past. For 100.2 against 160.9 the pair becomes -61 and 0.3 billion; the -1 below turns that
    // into 60 whole seconds, so "+0:01".
    if (nanos < 0) {
        --secs;
        nanos += 1000000000;
    }
    const bool ahead = secs >= 0;
    // Whole seconds of |d|: a negative span with a fraction rounds toward zero.
    const std::int64_t s = ahead ? secs : (nanos > 0 ? -secs - 1 : -secs);
    const char* prefix = ahead ? "T-" : "+";
    if (s < 172800) return fmt::format("{}{}:{:02}", prefix, s / 3600, (s / 60) % 60);
    return fmt::format("{}{}d", prefix, s / 86400);
}

// The pair of numbers is rows on the board over flights loaded, the latter 0 until the list is
// there. The attention label is left out for search results, which replace the horizon.
std::string flight_list_title(const AppState& s) {
    std::string label;
    if (s.search_results) {
        label = "search";
    } else {
        label = std::string(horizon_label(s.horizon));
        if (s.attention_only) label += " · attention";
    }
    const std::size_t total = s.flight_list.loaded() ? s.flight_list.flights.size() : 0;
    std::string cut = s.list_cut ? fmt::format(" · cut: {} in window", s.list_total) : "";
    std::string unseen;
    if (!s.marks.unseen.empty()) {
        const std::size_t n = s.marks.unseen.size();
        std::size_t on_board = 0;
        if (s.flight_list.loaded())
            for (auto i : s.board_rows)
                if (is_unseen(s.marks.unseen, s.flight_list.flights[i])) ++on_board;
        // Splits off the hidden ones once the list has loaded: five unseen with three on the board
        // read "5 unseen (2 hidden)".
        if (s.flight_list.loaded() && on_board < n)
            unseen = fmt::format(" · {} unseen ({} hidden)", n, n - on_board);
        else
            unseen = fmt::format(" · {} unseen", n);
    }
    std::string spinner;
    if (s.list_refreshing || s.flight_list.loading()) spinner = std::string(" ") + kSpinner[s.tick % 10];
    return fmt::format(" Flights [{}] {}/{}{}{}{} ", label, s.board_rows.size(), total, cut, unseen, spinner);
}

std::vector<std::string> flight_list_columns(const AppState& state, std::uint16_t inner_width) {
    std::vector<std::string> keys;
    for (const auto* c : shown_columns(state, inner_width)) keys.emplace_back(c->key);
    return keys;
}

void draw_flight_list(Buffer& buf, const Rect& area, AppState& s) {
    const Palette& p = current_palette();
    const UtcTime now = s.effects ? s.effects->utc_now() : UtcTime::now();
    Block block;
    block.border_style = foreground(s.detail_focused ? p.dim : p.accent);
    block.titles.push_back({Line{Span{flight_list_title(s), {}}}});
    const Rect inner = draw_block(buf, area, block);
    // Also keeps the height - 1 below from wrapping around.
    if (inner.width == 0 || inner.height == 0) return;
    const Rect header{inner.x, inner.y, inner.width, 1};
    const Rect body{inner.x, static_cast<std::uint16_t>(inner.y + 1), inner.width,
                    static_cast<std::uint16_t>(inner.height - 1)};
    const auto columns = shown_columns(s, inner.width);
    std::string head(kMarkerColumn, ' ');
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) head.append(kListGap, ' ');
        std::string title = columns[i]->title;
        // The arrow goes in before fitting, so it counts toward the column's six characters.
        if (std::string_view(columns[i]->key) == "STD") title += s.sort_ascending ? "▲" : "▼";
        append_fitted(head, title, list_fit(columns[i]->width));
    }
    draw_line(buf, header.x, header.y, Line{Span{head, foreground(p.accent, true)}}, header.width);
    if (body.height == 0) return;

    switch (s.flight_list.state) {
        case SlotState::Empty:
        // The body stays blank, with the title and headings already drawn; while loading, the
        // title's spinner shows that work is going on.
        case SlotState::Loading: return;
        case SlotState::Failed:
            draw_paragraph(buf, body, {Line{Span{"Error: " + terminal_safe(s.flight_list.error), foreground(p.critical)}}},
                           true);
            return;
        case SlotState::Loaded: break;
    }
    if (s.flight_list.flights.empty()) {
        draw_paragraph(buf, body, {Line{Span{"No flights in this window", foreground(p.dim)}}}, false);
        return;
    }
    // Flights were loaded but none made it onto the board, so the text names how many are hidden
    // and which keys bring them back.
    if (s.board_rows.empty()) {
        draw_paragraph(buf, body,
                       {Line{Span{fmt::format("Nothing matches [{}]: {} flights are hidden. [H] widens the horizon, "
                                              "[X] clears attention.",
                                              horizon_label(s.horizon), s.flight_list.flights.size()),
                                  foreground(p.dim)}}},
                       false);
        return;
    }
    draw_list_body(buf, body, s, columns, now, p);
}

}  // namespace kelvra
