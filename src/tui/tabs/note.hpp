#pragma once
// The NOTE tab: the flight's handover notes and the prompt that adds one.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "models/ops/notes.hpp"
#include "tui/outcome.hpp"
#include "tui-kit/widgets.hpp"
#include "tui/slot.hpp"
#include "tui/ui_queue.hpp"

namespace kelvra {

struct AppState;
struct TabSpec;
struct TabContent;
class Effects;

class HubClient;

std::vector<Line> notes_tab_lines(const AppState& state);

// "tui-notes": the flight's notes.
void spawn_notes_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                     RequestNo request);
// "tui-add-note": stores a note; the notes are read again when its flight is shown.
void spawn_add_note_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                        std::string body, std::optional<std::string> author);

struct NoteTab {
    Slot<std::vector<FlightNoteRow>> slot;
    std::optional<std::string> prompt;  // the note being typed
};

extern const TabSpec note_tab;

}  // namespace kelvra
