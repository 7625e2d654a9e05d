// The saved preferences: reading tui.toml, the theme choice, and what is written back.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/environment.hpp"
#include "tui/tui_prefs.hpp"

namespace kelvra {
namespace {

// Checks the path of the saved preferences from tui.toml into the state and back, and how they
// weigh against the environment when a theme is chosen. The first tests work on values alone:
// variables come from a lookup function and messages go to a sink. The PrefsFile tests use a real
// folder with HOME pointing to it; there a file that cannot be read yields no preferences and one
// line of explanation, and a missing one no line.
EnvLookup lookup(std::map<std::string, std::string> vars) {
    // The map moves into the returned function and so outlives this call. A missing name gives
    // nullopt, which differs from a variable set to the empty string.
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        const auto found = vars.find(std::string(name));
        if (found == vars.end()) return std::nullopt;
        return found->second;
    };
}

Prefs with_theme(const char* theme) {
    Prefs p;
    p.theme = theme;
    return p;
}

TEST(ThemeChoice, FromColorfgbg) {
    struct Case {
        // The part after the semicolon counts, or the whole value if there is none, as in "12".
        // Spaces around the number and a leading plus are accepted. 0 and 8 are dark, 7, 9, 12 and
        // 15 light; 16, 256, "default" and "7x" leave the background unknown.
        const char* value;
        Background expected;
    } cases[] = {
        {"15;0", Background::Dark},   {"0;15", Background::Light},   {"0;default", Background::Unknown},
        {"0;+7", Background::Light},  {"0;16", Background::Unknown}, {"12", Background::Light},
        {"0;8", Background::Dark},    {"0;9", Background::Light},    {"0; 7 ", Background::Light},
        {"", Background::Unknown},    {"0;+", Background::Unknown},  {"0;-", Background::Unknown},
        {"0;256", Background::Unknown}, {"0;7x", Background::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(background_from_colorfgbg(std::string(c.value)), c.expected) << c.value;
    EXPECT_EQ(background_from_colorfgbg(std::nullopt), Background::Unknown);
}

TEST(ThemeChoice, EnvironmentThenPreferenceThenBackground) {
    // KELVRA_THEME comes first, trimmed and in any letter case; a name that is no theme costs a
    // line and is passed over. A known background then beats a saved theme of the other kind:
    // "15;0" turns ansi-light into dark. Detection set to " OFF " leaves the saved theme standing,
    // but "disabled" does not count as off. A saved name that is no theme falls back to dark
    // without a line.
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<Prefs> prefs;
        Theme expected;
        const char* line;
    } cases[] = {
        {{{"KELVRA_THEME", " Day "}}, std::nullopt, Theme::day, ""},
        {{{"KELVRA_THEME", "daylight"}}, with_theme("moon-hc"), Theme::moon_hc,
         "KELVRA_THEME=\"daylight\" is not a theme; use dark, moon-hc, day, ansi-dark or ansi-light (ignoring it)"},
        {{}, std::nullopt, Theme::dark, ""},
        {{{"COLORFGBG", "0;15"}}, std::nullopt, Theme::day, ""},
        {{{"COLORFGBG", "15;0"}}, with_theme("ansi-light"), Theme::dark, ""},
        {{{"COLORFGBG", "15;0"}, {"KELVRA_THEME_DETECT", " OFF "}}, with_theme("ansi-light"), Theme::ansi_light, ""},
        {{{"COLORFGBG", "15;0"}, {"KELVRA_THEME_DETECT", "disabled"}}, with_theme("ansi-light"), Theme::dark, ""},
        {{{"COLORFGBG", "0;15"}}, with_theme("moon"), Theme::day, ""},
        {{{"COLORFGBG", "0;15"}}, with_theme("ansi-light"), Theme::ansi_light, ""},
        {{{"COLORFGBG", "0;default"}}, with_theme("ansi-dark"), Theme::ansi_dark, ""},
        {{}, with_theme("solarized"), Theme::dark, ""},
    };
    for (const auto& c : cases) {
        std::string lines;
        // Lines are joined without a separator, so a second message would break the comparison.
        const Theme got = choose_theme(lookup(c.env), c.prefs, [&](std::string_view l) { lines += l; });
        EXPECT_EQ(got, c.expected) << lines;
        EXPECT_EQ(lines, c.line);
    }
}

TEST(SavedPrefs, AppliedToTheState) {
    Prefs p;
    p.horizon = "today";
    p.attention_only = true;
    p.sort_ascending = false;
    p.alerts = "bell";
    AppState s;
    apply_saved_prefs(s, p);
    EXPECT_EQ(s.horizon, Horizon::Today);
    EXPECT_TRUE(s.attention_only);
    EXPECT_FALSE(s.sort_ascending);
    EXPECT_TRUE(s.marks.alerts);
    EXPECT_FALSE(s.status_line);

    // An unknown horizon falls back to twelve hours without a word, while the unknown alerts value
    // is reported in the status line. "Bell" fails because the match is case-sensitive.
    p.horizon = "tomorrow";
    p.alerts = "Bell";
    AppState t;
    apply_saved_prefs(t, p);
    EXPECT_EQ(t.horizon, Horizon::Next12h);
    EXPECT_FALSE(t.marks.alerts);
    EXPECT_EQ(t.status_line, "tui.toml: alerts = \"Bell\" is neither \"bell\" nor \"off\"; alerts are off ([Z] "
                             "turns the bell on)");
}

TEST(SavedPrefs, WriteBackDecision) {
    AppState s;  // next12h, no filter, ascending, alerts off
    const Prefs same = prefs_to_save(s, std::nullopt, Theme::dark);
    // With alerts off and nothing saved about them, the key is left out of the file.
    EXPECT_EQ(render_prefs(same),
              "horizon = \"next12h\"\nattention_only = false\nsort_ascending = true\ntheme = \"dark\"\n");
    // Without a file there is something to write, even if the values are the defaults.
    EXPECT_TRUE(prefs_need_write(std::nullopt, same));
    EXPECT_FALSE(prefs_need_write(same, same));

    // A key missing from the file is filled from the state, and that difference is enough to write
    // it again.
    Prefs no_sort = same;
    no_sort.sort_ascending.reset();
    EXPECT_TRUE(prefs_need_write(no_sort, prefs_to_save(s, no_sort, Theme::dark)));
    Prefs no_theme = same;
    no_theme.theme.reset();
    EXPECT_TRUE(prefs_need_write(no_theme, same));
    EXPECT_TRUE(prefs_need_write(same, prefs_to_save(s, same, Theme::moon_hc)));

    Prefs bell_off = same;
    bell_off.alerts = "Bell";
    // Once the file has an alerts value, the state's own replaces it, even an unreadable one such
    // as "Bell".
    EXPECT_EQ(prefs_to_save(s, bell_off, Theme::dark).alerts, "off");
    s.marks.alerts = true;
    EXPECT_EQ(prefs_to_save(s, std::nullopt, Theme::dark).alerts, "bell");
}

TEST(SavedPrefs, SearchKeepsTheStartWindowAndFilter) {
    AppState s;
    s.search_results = true;
    s.horizon = Horizon::All;
    s.attention_only = false;
    // During a search the window and filter on screen are not the user's lasting choice, so both
    // come from the starting preferences. No horizon was saved there, so none is written, although
    // the state says All; the sort order still comes from the state.
    Prefs start;
    start.attention_only = true;
    const Prefs next = prefs_to_save(s, start, Theme::day);
    EXPECT_FALSE(next.horizon);
    EXPECT_TRUE(next.attention_only);
    EXPECT_EQ(render_prefs(next), "attention_only = true\nsort_ascending = true\ntheme = \"day\"\n");
}

// Gives the test a home folder of its own under the temporary directory, named after the gtest
// seed and the test, and collects the reported lines.
class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::temp_directory_path() /
                ("kelvra-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short did not reach TearDown, so its leftovers are cleared first.
        std::filesystem::remove_all(home_);
        env_.set("HOME", home_.string());
    }
    void TearDown() override { std::filesystem::remove_all(home_); }
    void write(const std::string& text) {
        // Opening an output stream creates no folders, so they have to exist before the write.
        std::filesystem::create_directories(home_ / ".config/kelvra");
        std::ofstream(home_ / ".config/kelvra/tui.toml") << text;
    }
    std::filesystem::path home_;
    Environment env_;
    std::string lines_;
    // The newline after a message makes a second one visible in the collected text.
    LineSink sink_ = [this](std::string_view l) { lines_ += std::string(l) + "\n"; };
};

TEST_F(PrefsFile, MissingFileIsSilent) {
    EXPECT_FALSE(read_saved_prefs(env_, sink_));
    EXPECT_EQ(lines_, "");
}

TEST_F(PrefsFile, MalformedFileCostsOneLine) {
    // Valid TOML but the wrong type: a number where the horizon is a word.
    write("horizon = 6\n");
    EXPECT_FALSE(read_saved_prefs(env_, sink_));
    // rfind with position 0 tests for a prefix, which leaves the parser's own wording after the
    // colon open.
    EXPECT_EQ(lines_.rfind("ignoring saved TUI preferences: parsing " + (home_ / ".config/kelvra/tui.toml").string() +
                               ": ",
                           0),
              0u)
        << lines_;
}

// Only a file that is not there is silent: a loop of links is a read error like any other.
TEST_F(PrefsFile, LinkLoopCostsOneLine) {
    std::filesystem::create_directories(home_ / ".config/kelvra");
    // The link's target is its own name, so resolving it never ends and the system reports a loop.
    std::filesystem::create_symlink("tui.toml", home_ / ".config/kelvra/tui.toml");
    EXPECT_FALSE(read_saved_prefs(env_, sink_));
    EXPECT_EQ(lines_, "ignoring saved TUI preferences: reading " + (home_ / ".config/kelvra/tui.toml").string() +
                          ": Too many levels of symbolic links\n");
}

TEST_F(PrefsFile, SavedFileReadsBackPrivate) {
    Prefs p;
    p.horizon = "all";
    p.sort_ascending = false;
    p.theme = "ansi-dark";
    p.alerts = "bell";
    save_prefs(env_, p, sink_);
    EXPECT_EQ(lines_, "");
    const auto back = read_saved_prefs(env_, sink_);
    ASSERT_TRUE(back);
    // attention_only was not set, and equality demands that it comes back unset and not as false.
    EXPECT_EQ(*back, p);
    const auto perms = std::filesystem::status(home_ / ".config/kelvra/tui.toml").permissions();
    // The mask drops the set-id and sticky bits; what remains must be read and write for the owner
    // and nothing for others.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(PrefsFile, UnwritableFolderCostsOneLine) {
    std::filesystem::create_directories(home_);
    // A plain file named .config makes creating the folder below it fail even for root, whom mere
    // permission bits would not stop.
    std::ofstream(home_ / ".config") << "a file where the folder should be";
    save_prefs(env_, Prefs{}, sink_);
    EXPECT_EQ(lines_.rfind("could not save the TUI preferences: ", 0), 0u) << lines_;
}

}  // namespace
}  // namespace kelvra
