// What the notes commands print, as golden texts, and the member order of their --json records.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/notes/note_texts.hpp"
#include "json-io/json_value.hpp"
#include "support/golden_file.hpp"

// A namespace of its own: the unity batch joins this file with its neighbours' helpers.
namespace kelvra::note_texts_test {
namespace {

TEST(NoteTexts, TableWithOffsetTimesAbsentAuthorsAndLongBodies) {
    const auto notes = jio::read_record<std::vector<FlightNoteRow>>(R"([
        {"id":"c4d5e6f7-a8b9-4c0d-9e1f-2a3b4c5d6e7f","author":"ops desk","body":"LOWW RWY 16/34 closed.",
         "created_at":"2026-03-14T08:15:00Z"},
        {"id":"d5e6f7a8-b9c0-4d1e-8f2a-3b4c5d6e7f80","author":null,"body":"Crew informed.\nFuel   checked\u0007.",
         "created_at":"2026-03-14T08:15:00.250Z"}])");
    test::expect_golden("commands/notes", "notes_list.txt", notes_list_text(notes, FlightRef(HalvoNumber{"4711"})));
    EXPECT_EQ(note_table_row(notes[1]).when, "2026-03-14T08:15:00.250+00:00");
    EXPECT_EQ(note_table_row(notes[1]).author, "—");
    EXPECT_EQ(notes_list_text({}, FlightRef(HalvoNumber{"4711"})), "No handover notes for HALVO flight 4711.\n");
    EXPECT_EQ(note_added_text(FlightRef(*Uuid::parse("9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13"))),
              "Note added to flight 9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13.\n");
    EXPECT_EQ(jio::write_record(notes[1], jio::Layout::compact),
              R"({"id":"d5e6f7a8-b9c0-4d1e-8f2a-3b4c5d6e7f80","author":null,"body":"Crew informed.\nFuel   checked\u0007.",)"
              R"("created_at":"2026-03-14T08:15:00.250Z"})");
}

}  // namespace
}  // namespace kelvra::note_texts_test
