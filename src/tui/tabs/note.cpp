/*
 * Shows and adds notes through two pieces of state in s.note: the slot with the loaded list and
 * the optional prompt. A load marks the slot, carries the request number through a background job,
 * and comes back to apply_note, which stores it. A save marks no slot; once it succeeds for the
 * flight still selected, the list is loaded again rather than patched. Drawing and the title mark
 * read what the slot holds.
 */
#include "tui/tabs/note.hpp"

#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"

#include "client/endpoints/note_endpoints.hpp"
#include "core/terminal_safe.hpp"
#include "models/ops/notes.hpp"
#include "text-fmt/time_text.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"
#include "tui/actions.hpp"
#include "tui/effects.hpp"
#include "tui/flight_job.hpp"
#include "tui/jobs.hpp"
#include "tui/keys.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/tabs/tab_kit.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/ui/detail_lines.hpp"
#include "tui/ui/text_wrap.hpp"
#include "text-fmt/absent_mark.hpp"

namespace kelvra {

namespace {

// A fixed wrap width for note bodies; it does not follow the panel's width.
constexpr std::size_t kNoteWidth = 80;


}  // namespace

std::vector<Line> notes_tab_lines(const AppState& s) {
    const Palette& p = current_palette();
    std::vector<Line> out;
    // The prompt is drawn before the slot is looked at, so it stays visible while the notes load
    // or after their load failed.
    if (s.note.prompt) {
        // The cursor changes every ten ticks: shown for ticks 0 to 9, blank for 10 to 19, then
        // shown again.
        out.push_back(Line{Span{"New note: ", foreground(p.warn, true)}, Span{*s.note.prompt, {}},
                           Span{(s.tick / 10) % 2 == 0 ? "█" : " ", {}}});
        out.push_back(Line{Span{"[Enter] save  [Esc] cancel", foreground(p.dim)}});
        out.push_back(Line{});
    }
    if (auto placeholder = tab_placeholder(note_tab, s.note.slot, s.tick)) {
        out.push_back(*placeholder);
        return out;
    }
    if (!s.note.slot.value || s.note.slot.value->empty()) {
        out.push_back(Line{Span{"No handover notes yet — press [A] to add one.", foreground(p.dim)}});
        return out;
    }
    for (const FlightNoteRow& note : *s.note.slot.value) {
        out.push_back(Line{Span{note.created_at.to_rfc3339_offset(), foreground(p.dim)}, Span{"  ", {}},
                           Span{note.author ? terminal_safe(*note.author) : std::string(kAbsent), foreground(p.accent, true)}});
        // The text goes through terminal_safe before wrapping, so the width is measured on what is
        // really drawn.
        for (auto& piece : wrap_words(terminal_safe(note.body), kNoteWidth))
            out.push_back(Line{Span{std::move(piece), foreground(p.text)}});
        out.push_back(Line{});
    }
    return out;
}

void spawn_notes_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                     RequestNo request) {
    spawn_tab_job(fx, "tui-notes", DetailTab::Note, std::move(client), std::move(sender), std::move(target), request,
                  [](const HubClient& c, const FlightTarget& t) { return list_notes(c, hub_id_of(t)); });
}

// The save is not a load of the slot, hence kNoSlotRequest. Body and author are moved into the
// closure because the job runs after this call has returned.
void spawn_add_note_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                        std::string body, std::optional<std::string> author) {
    spawn_tab_job(fx, "tui-add-note", DetailTab::Note, std::move(client), std::move(sender), std::move(target),
                  kNoSlotRequest,
                  [body = std::move(body), author = std::move(author)](const HubClient& c, const FlightTarget& t) {
                      return add_note(c, hub_id_of(t), body, author);
                  });
}

namespace {

bool note_loading(const AppState& s) { return s.note.slot.loading(); }

// The slot is marked first because that yields the request number the job must carry back to be
// matched with the slot.
void load_notes(AppState& s, const FlightTarget& target) {
    const RequestNo request = mark_slot_loading(s.note.slot, target);
    spawn_notes_job(*s.effects, s.client, s.ui_sender, target, request);
}

// Loads when a flight is selected and slot_idle holds; otherwise entering the tab leaves the slot
// as it is.
void enter_note(AppState& s) {
    if (const auto target = selected_target(s); target && slot_idle(s.note.slot)) load_notes(s, *target);
}

void clear_note(AppState& s) { s.note.slot.clear(); }

namespace {

// A failed save reports in a popup and leaves the slot alone, so the notes already listed stay on
// screen.
void apply_note_saved(AppState& s, const FlightTarget& target, Outcome<FlightNoteRow>& result) {
    if (result.error) {
        s.popup = error_popup("Note", "Failed to save note: " + error_outer_message(result.error));
        return;
    }
    if (selected_target(s) != target) return;  // read again when that flight is selected
    const RequestNo request = mark_slot_loading(s.note.slot, target);
    spawn_notes_job(*s.effects, s.client, s.ui_sender, target, request);
}

}  // namespace

// The type held in the outcome tells a list load from a save. A failed save still arrives as the
// FlightNoteRow kind, which is how its error reaches the popup.
void apply_note(AppState& s, TabLoaded& m) {
    if (auto* notes = m.outcome.as<std::vector<FlightNoteRow>>())
        store_flight_result(s.note.slot, m.target, m.request, std::move(*notes));
    else if (auto* saved = m.outcome.as<FlightNoteRow>())
        apply_note_saved(s, m.target, *saved);
}

void draw_note(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_tab_lines(buf, content, panel, s, notes_tab_lines(s));
}

std::vector<KeyHint> note_hints(const AppState&) { return {{"[A]", " Add note"}}; }

// A flight with notes is marked in the title.
std::optional<Color> note_mark(const AppState& s, const BoardFlightRow*) {
    // The state must be Loaded, so a value still held in any other state gives no mark.
    if (s.note.slot.state == SlotState::Loaded && s.note.slot.value && !s.note.slot.value->empty())
        return current_palette().accent;
    return std::nullopt;
}

std::optional<Action> note_key(const Key& key, const AppState&) {
    if (key_is_letter(key, 'a')) return Action{ActionKind::AddNote};
    return std::nullopt;
}

// The prompt closes in every case, even when the text is blank or no flight is selected and
// nothing is sent.
void submit_note(AppState& s) {
    if (!s.note.prompt) return;
    // Moving the string out leaves the optional engaged, so the reset below is what really closes
    // the prompt.
    std::string text = std::move(*s.note.prompt);
    s.note.prompt.reset();
    const auto target = selected_target(s);
    // Trimming only decides whether the text is blank; the note is sent as typed, outer spaces
    // included.
    if (utf8::trim(text).empty() || !target) return;
    spawn_add_note_job(*s.effects, s.client, s.ui_sender, *target, std::move(text), s.profile_name);
}

// True means the action belongs to this tab, even when it changed nothing, such as AddNote with no
// flight selected.
bool note_act(AppState& s, const Action& action) {
    using K = ActionKind;
    switch (action.kind) {
        case K::AddNote:
            // An empty string means an open prompt with nothing typed; nullopt means no prompt.
            if (selected_target(s)) s.note.prompt = std::string();
            return true;
        case K::NoteInput:
            // One typed character can add several bytes, for example two for "é", so deletion has
            // to work by character too.
            if (s.note.prompt) utf8::append(*s.note.prompt, action.ch);
            return true;
        case K::NoteBackspace: erase_last_char(s.note.prompt); return true;
        case K::NoteCancel: s.note.prompt.reset(); return true;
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
