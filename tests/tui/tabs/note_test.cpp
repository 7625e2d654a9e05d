// The NOTE tab as text, with and without the prompt.
#include <gtest/gtest.h>

#include "models/ops/notes.hpp"
#include "tui/detail_fixture.hpp"
#include "tui/tabs/note.hpp"

namespace kelvra {
namespace {

using test::golden;
using test::text_of;
using test::LiveTabs;

TEST_F(LiveTabs, NotesWithAndWithoutThePrompt) {
    s.note.slot.state = SlotState::Loaded;
    s.note.slot.value = std::make_shared<const std::vector<FlightNoteRow>>();
    s.note.prompt = "Fuel truck late";
    EXPECT_EQ(text_of(std::nullopt, notes_tab_lines(s)),
              "New note: Fuel truck late█\n[Enter] save  [Esc] cancel\n\nNo handover notes yet — press [A] to add "
              "one.\n");
    s.tick = 10;  // the cursor blinks
    EXPECT_EQ(notes_tab_lines(s)[0].back().text, " ");

    s.note.prompt.reset();
    std::vector<FlightNoteRow> notes(2);
    notes[0].author = "Dispatch A";
    notes[0].body = "Crew change at LOWW: the captain reports sick, the standby captain from the hotel is on "
                    "her way and expected at the aircraft by 07:40.";
    notes[0].created_at = test::at("2026-11-14T08:30:00Z");
    notes[1].body = "Short one.";
    notes[1].created_at = test::at("2026-11-14T09:00:00.250Z");
    s.note.slot.value = std::make_shared<const std::vector<FlightNoteRow>>(std::move(notes));
    test_support::expect_golden_file(golden("notes.txt"), text_of(std::nullopt, notes_tab_lines(s)));
}

}  // namespace
}  // namespace kelvra
