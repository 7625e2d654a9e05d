// The EVT, NOTE and WX tabs as text, and the colours that carry meaning.
#include <gtest/gtest.h>

#include "models/flight/weather.hpp"
#include "models/ops/notes.hpp"
#include "support/golden_file.hpp"
#include "tui-kit/theme.hpp"
#include "tui/board_fixture.hpp"
#include "tui/board_rows.hpp"
#include "tui/fake_effects.hpp"
#include "tui/tabs/evt.hpp"
#include "tui/tabs/note.hpp"
#include "tui/tabs/wx.hpp"

namespace kelvra {
namespace {

// Golden files are read from the source tree, whose path comes in through the KELVRA_SOURCE_DIR
// macro.
std::string golden(const char* name) { return std::string(KELVRA_SOURCE_DIR) + "/tests/tui/goldens/" + name; }

// Drops the styles and keeps the text, one output line per Line. Colours therefore never show up
// in a golden file and need checks of their own.
std::string text_of(const std::optional<Line>& header, const std::vector<Line>& lines) {
    std::string out;
    auto add = [&](const Line& line) {
        std::string text;
        // The spans are joined first and trimmed afterwards, so padding between columns stays and
        // only the end of the line loses its spaces. A line of nothing but spaces becomes an empty
        // one.
        for (const auto& span : line) text += span.text;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += text + "\n";
    };
    if (header) add(*header);
    for (const auto& line : lines) add(line);
    return out;
}

// Runs through the six kinds in turn, one minute apart. "appeared" has no earlier status:
// change(10) has 10 % 6 = 4, so it is an appearance at 06:10 with std::nullopt as its former
// status.
StatusChangeEntry change(int i) {
    static const char* kinds[] = {"released", "modified", "unreleased", "recalculated", "appeared", "updated"};
    const char* kind = kinds[i % 6];
    return StatusChangeEntry{kind, i % 6 == 4 ? std::nullopt : std::optional<std::string>("planned"), kind,
                             test::at("2026-06-15T06:00:00Z").plus_seconds(i * 60).to_rfc3339()};
}

// Sends no messages and runs no jobs: each test puts a state and value straight into a slot and
// looks at the lines drawn from it.
class LiveTabs : public ::testing::Test {
protected:
    void SetUp() override {
        s.effects = &fx;
        test::load_flights(s, {test::flight(1, "2026-06-15T08:00:00Z")});
        rebuild_board_rows(s, fx.utc, std::nullopt);
    }
    void events(int n) {
        std::vector<StatusChangeEntry> list;
        for (int i = 0; i < n; ++i) list.push_back(change(i));
        s.evt.slot.state = SlotState::Loaded;
        s.evt.slot.value = std::make_shared<const std::vector<StatusChangeEntry>>(std::move(list));
    }
    std::string evt() { return text_of(events_tab_header(s), events_tab_lines(s)); }
    // The inner width has to be set before the lines are built, because the text is laid out for
    // it.
    std::string wx(std::uint16_t inner) {
        s.detail_inner_width = inner;
        return text_of(std::nullopt, weather_tab_lines(s));
    }
    test::FakeEffects fx;
    AppState s;
};

TEST_F(LiveTabs, EventsShowAtMostFiftyRows) {
    events(50);
    test_support::expect_golden_file(golden("evt-50.txt"), evt());
    const auto closing = "… showing first 50 events; older transitions are not displayed.\n";
    // The boundary is 50 itself: 49 events give 49 lines, while 50 give 51, since the closing line
    // already appears with a full list. 100 events also give 51.
    for (const auto& [n, rows, closed] : {std::tuple{49, 49, false}, {50, 50, true}, {100, 50, true}}) {
        SCOPED_TRACE(n);
        events(n);
        const auto lines = events_tab_lines(s);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(rows + (closed ? 1 : 0)));
        EXPECT_EQ(evt().ends_with(closing), closed);
    }
}

TEST_F(LiveTabs, EventColoursFollowTheKindExactly) {
    const Palette& p = current_palette();
    // Kinds are compared with their exact case, so "Released" gets the same dim colour as an empty
    // kind.
    for (const auto& [event, colour] : {std::pair{"released", p.ok}, {"appeared", p.ok}, {"modified", p.warn},
                                        {"unreleased", p.critical}, {"recalculated", p.accent}, {"updated", p.dim},
                                        {"Released", p.dim}, {"", p.dim}}) {
        SCOPED_TRACE(event);
        EXPECT_EQ(event_kind_style(event).fg, colour);
    }
    s.evt.slot.state = SlotState::Loaded;
    // The first entry has no former status and the second has a kind of 20 characters, too long
    // for its column.
    s.evt.slot.value = std::make_shared<const std::vector<StatusChangeEntry>>(
        std::vector{StatusChangeEntry{"released", std::nullopt, "released", "2026-06-15T06:00:00Z"},
                    StatusChangeEntry{"twenty-characters-ev", "a", "b", ""}});
    const auto lines = events_tab_lines(s);
    // The checks below index into the spans, so a wrong count has to stop the test here.
    ASSERT_EQ(lines[0].size(), 4u);
    // The column is 14 characters wide: "(new)" is filled up with nine spaces, and the long kind
    // is cut to 13 characters plus "…".
    EXPECT_EQ(lines[0][2].text, "(new)         ");
    EXPECT_EQ(lines[0][2].style.fg, p.dim);
    EXPECT_EQ(lines[0][3].style.fg, p.ok);  // the "To" text takes the event's colour
    EXPECT_EQ(lines[1][1].text, "twenty-charac…");
}

TEST_F(LiveTabs, EventPlaceholdersStandAlone) {
    s.evt.slot.state = SlotState::Loaded;
    s.evt.slot.value = std::make_shared<const std::vector<StatusChangeEntry>>();
    EXPECT_EQ(evt(), "No status events recorded for this flight.\n");
    // The empty list from above is still in the slot, so this also shows that the state, and not
    // the value, decides what is drawn. In both cases evt() would include a header if there were
    // one.
    s.evt.slot.state = SlotState::Failed;
    s.evt.slot.error = "hub said no";
    EXPECT_EQ(evt(), "Error: hub said no\n");
}

TEST_F(LiveTabs, NotesWithAndWithoutThePrompt) {
    s.note.slot.state = SlotState::Loaded;
    s.note.slot.value = std::make_shared<const std::vector<FlightNoteRow>>();
    s.note.prompt = "Fuel truck late";
    EXPECT_EQ(text_of(std::nullopt, notes_tab_lines(s)),
              "New note: Fuel truck late█\n[Enter] save  [Esc] cancel\n\nNo handover notes yet — press [A] to add "
              "one.\n");
    // The cursor is the last span of the prompt line. In its off phase it becomes a space instead
    // of vanishing, so the line keeps its length.
    s.tick = 10;  // the cursor blinks
    EXPECT_EQ(notes_tab_lines(s)[0].back().text, " ");

    s.note.prompt.reset();
    // One note has an author and a body long enough to wrap; the other has no author, a short body
    // and a time with a fraction of a second.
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

TEST_F(LiveTabs, WeatherAtTwoWidthsWithEachSigmetState) {
    FlightWeatherReport report;
    // The three airports cover both reports, neither, and a TAF alone without an end of validity.
    // The METAR text has a space at each end, as raw reports may.
    AirportWeather dep{"departure", "EDDF", Taf{}, Metar{}};
    dep.metar->text = " EDDF 160850Z 24012KT 9999 FEW030 SCT045 BKN100 08/04 Q1012 NOSIG ";
    dep.metar->observed_at = "2026-12-16T08:50Z";
    dep.taf->kind = "AMD";
    dep.taf->text = "EDDF 160800Z 1609/1715 24012KT 9999 SCT035 BECMG 1612/1614 25015G25KT TEMPO 1614/1618 "
                    "4000 SHRA BKN014";
    dep.taf->valid_from = "2026-12-16T09:00Z";
    dep.taf->valid_to = "2026-12-17T15:00Z";
    AirportWeather dest{"destination", "LOWW", std::nullopt, std::nullopt};
    AirportWeather alt{"alternate_1", "LOWL", Taf{}, std::nullopt};
    alt.taf->text = "LOWL 160800Z 1609/1709 VRB03KT CAVOK";
    alt.taf->valid_from = "2026-12-16T09:00Z";
    report.airports = {dep, dest, alt};
    report.firs = {"EDGG", "EDMM", "LOVV"};
    s.wx.weather.state = SlotState::Loaded;
    s.wx.weather.value = std::make_shared<const FlightWeatherReport>(report);

    // Each state is added under its own title, so a single golden file covers them all and a
    // difference can be traced to its state and width.
    std::string out = "== 98, SIGMETs hidden\n" + wx(98);
    s.wx.show_sigmets = true;
    out += "== 98, never loaded\n" + wx(98);
    s.wx.sigmets.state = SlotState::Loading;
    out += "== 30, loading\n" + wx(30);
    s.wx.sigmets.state = SlotState::Failed;
    s.wx.sigmets.error = "This flight has no FIRs";
    out += "== 30, failed\n" + wx(30);
    s.wx.sigmets.state = SlotState::Loaded;
    // A loaded but empty list is a different case from a slot that was never loaded, although
    // neither has a SIGMET to show.
    s.wx.sigmets.value = std::make_shared<const std::vector<Sigmet>>();
    out += "== 98, none\n" + wx(98);
    // The first text has a CRLF, a blank line and a loose "=" at its end, while the second is a
    // single plain line. Both are drawn wide and narrow.
    s.wx.sigmets.value = std::make_shared<const std::vector<Sigmet>>(std::vector<Sigmet>{
        {"EDGG", "EDGG SIGMET 2 VALID 160800/161200 EDZF-\r\nEDGG LANGEN FIR SEV TURB FCST WI N5000 E00800 - N5100 "
                 "E00900 - N5030 E01000 FL250/380 MOV E 20KT NC\n\n  =  "},
        {"LOVV", "LOVV SIGMET 1 VALID 160900/161300 LOWW- EMBD TS"}});
    out += "== 98, loaded\n" + wx(98) + "== 30, loaded\n" + wx(30);
    test_support::expect_golden_file(golden("weather.txt"), out);
}

TEST_F(LiveTabs, WeatherWithoutAirports) {
    s.wx.weather.state = SlotState::Loaded;
    s.wx.weather.value = std::make_shared<const FlightWeatherReport>();
    // The key hint for SIGMETs stays even when there is no airport to show.
    EXPECT_EQ(wx(80), "The source returned no airport weather for this flight\n\n[G] show SIGMETs for these FIRs\n");
}

}  // namespace
}  // namespace kelvra
