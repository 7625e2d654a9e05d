// The WX tab as text at two widths with each SIGMET state, and the SIGMETs loaded for its FIRs.
#include <gtest/gtest.h>

#include "models/flight/weather.hpp"
#include "tui/detail_fixture.hpp"
#include "tui/tabs/wx.hpp"

namespace kelvra {
namespace {

using test::Live;
using Names = std::vector<std::string>;
using K = ActionKind;
using test::golden;
using test::LiveTabs;

// Fills the weather and SIGMET slots by hand and renders the tab at widths 98 and 30, gathering
// the output into one text for a single golden comparison. The last test drives the toggle action
// instead: showing the SIGMETs reads the FIRs of the loaded report and either fails at once with a
// reason or queues a job, and a list that has arrived is reused.
TEST_F(LiveTabs, WeatherAtTwoWidthsWithEachSigmetState) {
    FlightWeatherReport report;
    // `Taf{}` and `Metar{}` fill the optionals, which the arrow writes below depend on; the
    // destination has neither report, the alternate a TAF alone.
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

    std::string out = "== 98, SIGMETs hidden\n" + wx(98);
    // Setting the flag directly goes round the toggle action, so no load starts and the SIGMET
    // slot is still untouched.
    s.wx.show_sigmets = true;
    out += "== 98, never loaded\n" + wx(98);
    s.wx.sigmets.state = SlotState::Loading;
    out += "== 30, loading\n" + wx(30);
    s.wx.sigmets.state = SlotState::Failed;
    s.wx.sigmets.error = "This flight has no FIRs";
    out += "== 30, failed\n" + wx(30);
    s.wx.sigmets.state = SlotState::Loaded;
    // A pointer to an empty list is an answer without SIGMETs, unlike the null value of the states
    // before.
    s.wx.sigmets.value = std::make_shared<const std::vector<Sigmet>>();
    out += "== 98, none\n" + wx(98);
    // EDMM is among the report's FIRs but has no entry here, and the first text carries a CRLF,
    // blank lines and a closing "=" for the tab to lay out.
    s.wx.sigmets.value = std::make_shared<const std::vector<Sigmet>>(std::vector<Sigmet>{
        {"EDGG", "EDGG SIGMET 2 VALID 160800/161200 EDZF-\r\nEDGG LANGEN FIR SEV TURB FCST WI N5000 E00800 - N5100 "
                 "E00900 - N5030 E01000 FL250/380 MOV E 20KT NC\n\n  =  "},
        {"LOVV", "LOVV SIGMET 1 VALID 160900/161300 LOWW- EMBD TS"}});
    out += "== 98, loaded\n" + wx(98) + "== 30, loaded\n" + wx(30);
    test::expect_golden_file(golden("weather.txt"), out);
}

TEST_F(LiveTabs, WeatherWithoutAirports) {
    s.wx.weather.state = SlotState::Loaded;
    s.wx.weather.value = std::make_shared<const FlightWeatherReport>();
    EXPECT_EQ(wx(80), "The source returned no airport weather for this flight\n\n[G] show SIGMETs for these FIRs\n");
}


TEST_F(Live, SigmetsLoadForTheReportsFirs) {
    struct Case {
        const char* name;
        bool weather;
        int firs;
        // Null means that a job is expected in place of an error.
        const char* failed;
    };
    const Case cases[] = {
        {"no weather", false, 0, "Weather is not loaded yet"},
        {"no FIRs", true, 0, "This flight has no FIRs"},
        {"25 FIRs", true, 25, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest calls SetUp() once for the whole test, so the loop repeats it to begin the next
        // case from the fixture's setup.
        SetUp();
        if (c.weather) {
            FlightWeatherReport report;
            for (int i = 0; i < c.firs; ++i) report.firs.push_back("F" + std::to_string(i));
            s.wx.weather.state = SlotState::Loaded;
            s.wx.weather.value = std::make_shared<const FlightWeatherReport>(report);
        }
        act(K::ToggleSigmets);
        EXPECT_TRUE(s.wx.show_sigmets);
        if (c.failed) {
            EXPECT_EQ(s.wx.sigmets.state, SlotState::Failed);
            EXPECT_EQ(s.wx.sigmets.error, c.failed);
            // A refusal is final at once: with no job queued, no answer may be awaited.
            EXPECT_FALSE(s.wx.sigmets.awaited);
            EXPECT_TRUE(fx.jobs.empty());
        } else {
            // The whole queue is compared, so F0 to F24 have to share one job.
            EXPECT_EQ(fx.job_names(), Names{"tui-sigmets"});
            EXPECT_TRUE(s.wx.sigmets.loading());
        }
        act(K::ToggleSigmets);
        EXPECT_FALSE(s.wx.show_sigmets);
    }
    // A loaded list is kept when the SIGMETs are shown again.
    apply_message(s, UiMessage{TabLoaded{DetailTab::Wx, target(1),
                                         Outcome<std::vector<Sigmet>>{std::vector<Sigmet>{{"F0", "TS"}}, nullptr},
                                         s.wx.sigmets.requests.newest}});
    // The job of the last case was not run; its answer was applied by hand. Emptying the queue
    // lets a second load show up as a new entry.
    fx.jobs.clear();
    act(K::ToggleSigmets);
    EXPECT_TRUE(fx.jobs.empty());
    ASSERT_TRUE(s.wx.sigmets.value);
    EXPECT_EQ(s.wx.sigmets.value->size(), 1u);
}
}  // namespace
}  // namespace kelvra
