/*
 * Builds the event history and handover note tabs as styled lines from slots in AppState, which is
 * only read here. Both line builders ask slot_placeholder first and return early for a slot that
 * is idle, loading or failed, then handle a loaded slot with nothing in it. The event column
 * header is built separately from its rows, so its widths and its condition for appearing have to
 * stay in step with them.
 */
#include "core/terminal_safe.hpp"
#include "models/ops/notes.hpp"
#include "text-fmt/text_fmt.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/parts/text_wrap.hpp"
#include "tui/ui/detail/live_tabs.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

constexpr std::size_t kShownEvents = 50;
// Notes wrap at this fixed width, whatever the width of the panel.
constexpr std::size_t kNoteWidth = 80;

Style live_role(Color c, bool bold = false) { return Style{c, Color::none(), bold}; }

// Pads by UTF-8 length rather than bytes, so multi-byte characters do not shorten the padding.
// "Event" padded to 14 gains nine spaces. Longer text is returned uncut and pushes later columns
// to the right.
std::string pad_to(std::string text, std::size_t columns) {
    const std::size_t n = utf8::length(text);
    if (n < columns) text.append(columns - n, ' ');
    return text;
}

}  // namespace

// An event not named here is dim, so a new kind still displays without a change to this function.
Style event_kind_style(std::string_view event) {
    const Palette& p = current_palette();
    if (event == "released" || event == "appeared") return live_role(p.ok);
    if (event == "modified") return live_role(p.warn);
    if (event == "unreleased") return live_role(p.critical);
    if (event == "recalculated") return live_role(p.accent);
    return live_role(p.dim);
}

std::optional<Line> events_tab_header(const AppState& s) {
    // The same conditions under which events_tab_lines reaches its rows; if the two differed, a
    // header could stand above a placeholder or the empty message.
    if (s.events_slot.state != SlotState::Loaded || !s.events_slot.value || s.events_slot.value->empty())
        return std::nullopt;
    const Style head = live_role(current_palette().accent, true);
    return Line{Span{pad_to("When (UTC)", 22), head}, Span{pad_to("Event", 14), head}, Span{pad_to("From", 14), head},
                Span{"To", head}};
}

std::vector<Line> events_tab_lines(const AppState& s) {
    const Palette& p = current_palette();
    if (auto placeholder = slot_placeholder(s.events_slot, "Select a flight to load event history", "Loading events…",
                                            s.tick))
        return {*placeholder};
    if (!s.events_slot.value || s.events_slot.value->empty())
        return {Line{Span{"No status events recorded for this flight.", live_role(p.dim)}}};
    const auto& entries = *s.events_slot.value;
    std::vector<Line> out;
    // Rows keep the order of the slot, and the smaller of the two bounds stops the loop, so a
    // short list is never read past its end.
    for (std::size_t i = 0; i < std::min(entries.size(), kShownEvents); ++i) {
        const StatusChangeEntry& e = entries[i];
        // One style serves both the event cell and the new status cell, so the outcome carries the
        // colour of the change that caused it.
        const Style kind = event_kind_style(e.event);
        out.push_back(Line{Span{pad_to(terminal_safe(format_timestamp(e.detected_at)), 22), live_role(p.dim)},
                           Span{fit_cell(terminal_safe(e.event)), kind},
                           Span{fit_cell(e.old_status ? terminal_safe(*e.old_status) : "(new)"), live_role(p.dim)},
                           Span{terminal_safe(e.new_status), kind}});
    }
    if (entries.size() >= kShownEvents)
        out.push_back(Line{Span{"… showing first 50 events; older transitions are not displayed.", live_role(p.dim)}});
    return out;
}

std::vector<Line> notes_tab_lines(const AppState& s) {
    const Palette& p = current_palette();
    std::vector<Line> out;
    // Comes before the slot check, so the text being typed stays visible even while the notes are
    // loading or have failed.
    if (s.note_prompt) {
        out.push_back(Line{Span{"New note: ", live_role(p.warn, true)}, Span{*s.note_prompt, {}},
                           Span{(s.tick / 10) % 2 == 0 ? "█" : " ", {}}});
        out.push_back(Line{Span{"[Enter] save  [Esc] cancel", live_role(p.dim)}});
        out.push_back(Line{});
    }
    if (auto placeholder = slot_placeholder(s.notes_slot, "Select a flight to load handover notes", "Loading notes…",
                                            s.tick)) {
        out.push_back(*placeholder);
        return out;
    }
    if (!s.notes_slot.value || s.notes_slot.value->empty()) {
        out.push_back(Line{Span{"No handover notes yet — press [A] to add one.", live_role(p.dim)}});
        return out;
    }
    for (const FlightNoteRow& note : *s.notes_slot.value) {
        out.push_back(Line{Span{note.created_at.to_rfc3339_offset(), live_role(p.dim)}, Span{"  ", {}},
                           Span{note.author ? terminal_safe(*note.author) : "—", live_role(p.accent, true)}});
        for (auto& piece : wrap_words(terminal_safe(note.body), kNoteWidth))
            out.push_back(Line{Span{std::move(piece), live_role(p.text)}});
        // Each note ends with a blank line, the last one included.
        out.push_back(Line{});
    }
    return out;
}

}  // namespace kelvra
