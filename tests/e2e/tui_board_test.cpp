// `kelvra tui` in a real terminal (tmux) against the stand-in hub: start lines, saved
// preferences, the first requests, the board, glyphs, and the terminal left as it was found.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/tui_board_fixture.hpp"

namespace kelvra::test_support {
namespace {

TEST_F(TuiBoard, WithoutAKeyItEndsBeforeTheScreen) {
    auto t = start({{"KELVRA_API_KEY", ""}}, true);
    EXPECT_EQ(t->wait_exit(), 3);
    EXPECT_EQ(t->file("stdout"), "");
    EXPECT_NE(t->file("stderr").find("No API key configured"), std::string::npos) << t->file("stderr");
    EXPECT_FALSE(fs::exists(prefs()));
    EXPECT_EQ(hub_->requests().size(), 0u);
}

TEST_F(TuiBoard, FreshHomeStartsTheBoardAndSavesDefaults) {
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    EXPECT_TRUE(t->wait_text("ZZ512"));
    EXPECT_EQ(t->display("#{alternate_on}"), "1");
    quit_and_check(*t);
    EXPECT_EQ(read_file(prefs()),
              "horizon = \"next12h\"\nattention_only = false\nsort_ascending = true\ntheme = \"dark\"\n");
    EXPECT_EQ(fs::status(prefs()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // The start's requests, each with the bearer key.
    bool flights = false, tenant = false, exceptions = false;
    for (const auto& r : hub_->requests().all()) {
        EXPECT_EQ(r.header("Authorization"), "Bearer " + hub_.tenant_key()) << r.path;
        const auto q = r.query_pairs();
        const auto has = [&](const char* k, const char* v) {
            return std::find(q.begin(), q.end(), std::pair<std::string, std::string>{k, v}) != q.end();
        };
        if (r.path == "/v1/flights" && has("per_page", "200") && has("page", "1")) flights = true;
        if (r.path == "/v1/tenant") tenant = true;
        if (r.path == "/v1/dispatch/exceptions" && has("page", "1") && has("per_page", "1") &&
            has("unacknowledged", "true"))
            exceptions = true;
    }
    EXPECT_TRUE(flights && tenant && exceptions);

    // A second run with nothing changed leaves the file untouched.
    const auto written = fs::last_write_time(prefs());
    auto again = start();
    ASSERT_TRUE(again->wait_screen(board_shown));
    quit_and_check(*again);
    EXPECT_EQ(fs::last_write_time(prefs()), written);
}

TEST_F(TuiBoard, MalformedPreferencesAndABadThemeCostOneLineEach) {
    fs::create_directories(prefs().parent_path());
    std::ofstream(prefs()) << "horizon = 6\n";
    auto t = start({{"KELVRA_THEME", "daylight"}});
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    quit_and_check(*t, {"L", "q"});
    const std::string err = t->file("stderr");
    EXPECT_EQ(err.rfind("ignoring saved TUI preferences: parsing " + prefs().string() + ": ", 0), 0u) << err;
    EXPECT_NE(err.find("\nKELVRA_THEME=\"daylight\" is not a theme; use dark, moon-hc, day, ansi-dark or ansi-light "
                       "(ignoring it)\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(read_file(prefs()),
              "horizon = \"next12h\"\nattention_only = false\nsort_ascending = true\ntheme = \"moon-hc\"\n");
}

TEST_F(TuiBoard, OldHubVersionShowsItsPopupOnce) {
    const std::string tenant = read_file(fs::path(sample_fixtures_dir()) / "tenant.json");
    test_hub::Override o;
    o.body = std::regex_replace(tenant, std::regex("3\\.64\\.0"), "3.60.2");
    hub_->set_override("GET", "/v1/tenant", o);
    auto t = start();
    ASSERT_TRUE(t->wait_text("Error — Hub version")) << t->screen();
    EXPECT_TRUE(t->wait_text("it runs 3.60.2"));
    EXPECT_TRUE(t->wait_text("The flight list works; the detail tabs will not."));
    EXPECT_TRUE(t->wait_text("[Enter] OK"));
    t->keys({"q"});  // swallowed by the popup
    t->keys({"Enter"});
    ASSERT_TRUE(t->wait_screen([](const std::string& s) { return s.find("Hub version") == std::string::npos; }));
    quit_and_check(*t);

    o.body = std::regex_replace(tenant, std::regex("3\\.64\\.0"), "3.61.0");
    hub_->set_override("GET", "/v1/tenant", o);
    auto current = start();
    ASSERT_TRUE(current->wait_text("⚠ 4 open")) << current->screen();  // the header has arrived
    EXPECT_TRUE(current->wait_screen(board_shown));
    EXPECT_EQ(current->screen().find("Hub version"), std::string::npos);
    quit_and_check(*current);
}

TEST_F(TuiBoard, AsciiModeAndHostileFlightNumbers) {
    redate("\"Z\\u001b[2J1\"");
    auto t = start({{"KELVRA_ASCII", " TRUE "}});
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    ASSERT_TRUE(t->wait_text("ZZ512"));
    const std::string screen = t->screen();
    for (const char* glyph : {"─", "│", "┌", "┐", "└", "┘", "→", "▲", "⚠"})
        EXPECT_EQ(screen.find(glyph), std::string::npos) << glyph << "\n" << screen;
    EXPECT_NE(screen.find("LOWW>EDDF"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Z [2J1"), std::string::npos) << screen;  // the escape became a blank
    EXPECT_NE(screen.find("ZZ124"), std::string::npos);              // and cleared nothing
    quit_and_check(*t);
}

TEST_F(TuiBoard, CtrlCAndSigtermRestoreTheTerminal) {
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown));
    quit_and_check(*t, {"C-c"});

    auto killed = start();
    ASSERT_TRUE(killed->wait_screen(board_shown));
    const int pid = killed->program_pid();
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(killed->wait_exit(), 128 + SIGTERM);
    expect_restored(*killed);
    EXPECT_TRUE(fs::exists(prefs()));
}

TEST_F(TuiBoard, QuitDoesNotWaitForASlowHub) {
    test_hub::Override slow;
    slow.head_delay = std::chrono::seconds(20);
    hub_->set_override("GET", "/v1/tenant", slow);
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown));
    EXPECT_NE(t->screen().find("sync ?"), std::string::npos);
    const auto asked = std::chrono::steady_clock::now();
    quit_and_check(*t);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10));
}

TEST_F(TuiBoard, HubGoneRefreshFailsAndKeysStillWork) {
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown));
    hub_.stop();
    t->keys({"r"});
    // The list and the EFF readiness reload both fail; the later one holds the status line.
    ASSERT_TRUE(t->wait_screen([](const std::string& screen) {
        return screen.find("Flight list refresh failed: ") != std::string::npos ||
               screen.find("EFF readiness refresh failed: ") != std::string::npos;
    })) << t->screen();
    t->keys({"Escape", "h"});
    EXPECT_TRUE(t->wait_text(" Flights [Today] ")) << t->screen();
    quit_and_check(*t);
    EXPECT_NE(read_file(prefs()).find("horizon = \"today\""), std::string::npos);
}

}  // namespace
}  // namespace kelvra::test_support

namespace kelvra::test_support {
namespace {

std::vector<std::string> detail_paths(const std::vector<test_hub::RecordedRequest>& log, std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].path.ends_with("/ofp") || log[i].path.ends_with("/notes")) out.push_back(log[i].path);
    return out;
}


TEST_F(TuiBoard, QuickDownPressesLoadOnlyTheFlightTheSelectionRestsOn) {
    auto t = start();
    ASSERT_TRUE(t->wait_text("Flight  ")) << t->screen();  // the first flight's plan is drawn
    t->keys({"PPage"});
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const std::size_t before = hub_->requests().all().size();
    t->keys({"j", "j", "j", "j", "j"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const auto paths = detail_paths(hub_->requests().all(), before);
    ASSERT_EQ(paths.size(), 2u) << t->screen();
    EXPECT_TRUE(paths[0].ends_with("/ofp") || paths[1].ends_with("/ofp"));
    EXPECT_EQ(paths[0].substr(0, paths[0].rfind('/')), paths[1].substr(0, paths[1].rfind('/')));
    quit_and_check(*t);
}

TEST_F(TuiBoard, JumpSelectsByRouteAndSaysWhenNothingMatches) {
    auto t = start();
    ASSERT_TRUE(t->wait_text("Flight  ")) << t->screen();
    t->keys({"J", "e", "d", "d", "f", ">", "l", "o", "w", "w", "Enter"});
    ASSERT_TRUE(t->wait_text(" ZZ123 · EDDF→LOWW · ")) << t->screen();
    t->keys({"J", "z", "z", "z", "Enter"});
    EXPECT_TRUE(t->wait_text("No flight in the list matches \"zzz\" (the horizon is Next 12h: [H] widens it)"))
        << t->screen();
    quit_and_check(*t, {"Escape", "q"});
}

}  // namespace
}  // namespace kelvra::test_support
