// The NOTE tab: its text with and without the prompt, and notes typed, saved and read again.
#include <gtest/gtest.h>

#include "models/ops/notes.hpp"
#include "tui/detail_fixture.hpp"
#include "tui/tabs/note.hpp"

namespace kelvra {
namespace {

using test::Live;
using test::failure;
using Names = std::vector<std::string>;
using K = ActionKind;
using test::golden;
using test::text_of;
using test::LiveTabs;

TEST_F(LiveTabs, NotesWithAndWithoutThePrompt) {
    s.note.slot.state = SlotState::Loaded;
    // Loaded with no notes, so the prompt and the empty-list sentence are seen together.
    s.note.slot.value = std::make_shared<const std::vector<FlightNoteRow>>();
    s.note.prompt = "Fuel truck late";
    EXPECT_EQ(text_of(std::nullopt, notes_tab_lines(s)),
              "New note: Fuel truck late█\n[Enter] save  [Esc] cancel\n\nNo handover notes yet — press [A] to add "
              "one.\n");
    s.tick = 10;  // the cursor blinks
    const auto blinking = notes_tab_lines(s);
    ASSERT_FALSE(blinking.empty());
    ASSERT_FALSE(blinking[0].empty());
    // The cursor is the prompt line's last span. In its dark phase it is a space, so the line
    // keeps its width.
    EXPECT_EQ(blinking[0].back().text, " ");

    s.note.prompt.reset();
    // The first note is long enough to be wrapped. The second has no author and a time with a
    // fraction of a second.
    std::vector<FlightNoteRow> notes(2);
    notes[0].author = "Dispatch A";
    notes[0].body = "Crew change at LOWW: the captain reports sick, the standby captain from the hotel is on "
                    "her way and expected at the aircraft by 07:40.";
    notes[0].created_at = test::at("2026-11-14T08:30:00Z");
    notes[1].body = "Short one.";
    notes[1].created_at = test::at("2026-11-14T09:00:00.250Z");
    s.note.slot.value = std::make_shared<const std::vector<FlightNoteRow>>(std::move(notes));
    test::expect_golden_file(golden("notes.txt"), text_of(std::nullopt, notes_tab_lines(s)));
}


// Walks a note from prompt to hub and back: submitting queues the save, and the saved note's
// message queues a fresh read of the list.
TEST_F(Live, NotesAreTypedSavedAndReadAgain) {
    act(K::NoteSubmit);  // no prompt open: nothing
    act(K::AddNote);
    // An open prompt holds an empty string, while a closed one holds no value, so the two can be
    // told apart.
    ASSERT_EQ(s.note.prompt, "");
    for (char32_t c : std::u32string(U"Gate ché")) act(K::NoteInput, c);
    // The é takes two bytes in UTF-8. One backspace has to remove both, or half a character would
    // be left in the prompt.
    act(K::NoteBackspace);
    EXPECT_EQ(s.note.prompt, "Gate ch");
    act(K::NoteSubmit);
    EXPECT_FALSE(s.note.prompt);
    EXPECT_EQ(fx.job_names(), Names{"tui-add-note"});
    // Emptied so that the check below proves that neither the blank note nor the cancelled one
    // queued a save.
    fx.jobs.clear();

    act(K::AddNote);
    act(K::NoteInput, U' ');
    act(K::NoteSubmit);  // blank: dropped
    act(K::AddNote);
    act(K::NoteInput, U'x');
    act(K::NoteCancel);
    EXPECT_TRUE(fx.jobs.empty());

    apply_message(s, UiMessage{TabLoaded{DetailTab::Note, target(2), Outcome<FlightNoteRow>{FlightNoteRow{}, nullptr}}});
    EXPECT_TRUE(fx.jobs.empty());  // another flight's note waits for its selection
    apply_message(s, UiMessage{TabLoaded{DetailTab::Note, target(1), Outcome<FlightNoteRow>{FlightNoteRow{}, nullptr}}});
    EXPECT_EQ(fx.job_names(), Names{"tui-notes"});
    EXPECT_TRUE(s.note.slot.loading());
    EXPECT_FALSE(s.popup);
    // A failed save opens the popup even though it belongs to flight 2, unlike a successful one,
    // which is passed over for a flight not on show.
    apply_message(s, UiMessage{TabLoaded{DetailTab::Note, target(2), Outcome<FlightNoteRow>{std::nullopt, failure("403 read-only key")}}});
    ASSERT_TRUE(s.popup);
    EXPECT_EQ(s.popup->title, "Note");
    EXPECT_EQ(s.popup->text, "Failed to save note: 403 read-only key");
}
}  // namespace
}  // namespace kelvra
