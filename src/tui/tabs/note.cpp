#include "tui/tabs/note.hpp"

#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/actions.hpp"
#include "tui/effects.hpp"
#include "tui/jobs.hpp"
#include "tui/keys.hpp"
#include "tui/live/detail_results.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/ui/detail/live_tabs.hpp"

namespace kelvra {
namespace {

bool note_loading(const AppState& s) { return s.notes_slot.loading(); }

void load_notes(AppState& s, const FlightTarget& target) {
    mark_slot_loading(s.notes_slot, target);
    spawn_notes_job(*s.effects, s.client, s.ui_sender, target);
}

void enter_note(AppState& s) {
    if (const auto target = selected_target(s); target && slot_idle(s.notes_slot)) load_notes(s, *target);
}

void clear_note(AppState& s) { reset_slot(s.notes_slot); }

void apply_note(AppState& s, TabLoaded& m) {
    if (auto* notes = m.outcome.as<std::vector<FlightNoteRow>>())
        store_flight_result(s.notes_slot, m.target, std::move(*notes));
    else if (auto* saved = m.outcome.as<FlightNoteRow>())
        apply_note_saved(s, m.target, *saved);
}

void draw_note(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_tab_lines(buf, content, panel, s, notes_tab_lines(s));
}

std::vector<KeyHint> note_hints(const AppState&) { return {{"[A]", " Add note"}}; }

// A flight with notes is marked in the title.
std::optional<Color> note_mark(const AppState& s, const BoardFlightRow*) {
    if (s.notes_slot.state == SlotState::Loaded && s.notes_slot.value && !s.notes_slot.value->empty())
        return current_palette().accent;
    return std::nullopt;
}

std::optional<Action> note_key(const Key& key, const AppState&) {
    if (key_is_letter(key, 'a')) return Action{ActionKind::AddNote};
    return std::nullopt;
}

void submit_note(AppState& s) {
    if (!s.note_prompt) return;
    std::string text = std::move(*s.note_prompt);
    s.note_prompt.reset();
    const auto target = selected_target(s);
    if (utf8::trim(text).empty() || !target) return;
    spawn_add_note_job(*s.effects, s.client, s.ui_sender, *target, std::move(text), s.profile_name);
}

bool note_act(AppState& s, const Action& action) {
    using K = ActionKind;
    switch (action.kind) {
        case K::AddNote:
            if (selected_target(s)) s.note_prompt = std::string();
            return true;
        case K::NoteInput:
            if (s.note_prompt) utf8::append(*s.note_prompt, action.ch);
            return true;
        case K::NoteBackspace: erase_last_char(s.note_prompt); return true;
        case K::NoteCancel: s.note_prompt.reset(); return true;
        case K::NoteSubmit: submit_note(s); return true;
        default: return false;
    }
}

}  // namespace

// Notes load with every flight: the title marks a flight that has some.
const TabSpec note_tab{DetailTab::Note, "NOTE", "Select a flight to load handover notes", "Loading notes…",
                       note_loading, note_loading, true, load_notes, enter_note, clear_note, apply_note, draw_note,
                       note_hints, note_mark, note_key, note_act};

}  // namespace kelvra
