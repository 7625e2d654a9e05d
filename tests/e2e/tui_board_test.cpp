// `kelvra tui` in a real terminal (tmux) against the stand-in hub: start lines, saved
// preferences, the first requests, the board, glyphs, and the terminal left as it was found.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "config/profile_store.hpp"
#include "e2e/tui_board_fixture.hpp"

namespace kelvra::test {
namespace {

// env() drops a variable whose extra value is empty, so the program starts with no KELVRA_API_KEY
// at all. Standard output goes to a file to show that not even one escape sequence was written
// before the exit with code 3; no preferences are saved and the hub is never asked.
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
    // The file is read only after quit_and_check() has seen the exit code, so nothing is still
    // writing it. The whole text is compared, so a new preference that is saved by default has to
    // be added here.
    EXPECT_EQ(read_file(prefs()),
              "horizon = \"next12h\"\nattention_only = false\nsort_ascending = true\ntheme = \"dark\"\n");
    EXPECT_EQ(fs::status(prefs()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // The start's requests, each with the bearer key.
    bool flights = false, tenant = false, exceptions = false;
    for (const auto& r : hub_->requests().all()) {
        EXPECT_EQ(r.header("Authorization"), "Bearer " + hub_.tenant_key()) << r.path;
        const auto q = r.query_pairs();
        // Compares the whole name and value, so page=1 is not mistaken for per_page=1 or page=10.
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
    // The content would be the same after a rewrite, so the modification time is what tells a
    // skipped write from a repeated one.
    EXPECT_EQ(fs::last_write_time(prefs()), written);
}

// Two bad inputs at once: a number where the horizon should be text, and an unknown theme name.
// The board must still start, with one line on standard error for each. The L key then changes the
// theme, so the saved file shows moon-hc instead of the default dark, and the horizon is back at
// next12h in place of the bad value.
TEST_F(TuiBoard, MalformedPreferencesAndABadThemeCostOneLineEach) {
    fs::create_directories(prefs().parent_path());
    std::ofstream(prefs()) << "horizon = 6\n";
    auto t = start({{"KELVRA_THEME", "daylight"}});
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    quit_and_check(*t, {"L", "q"});
    const std::string err = t->file("stderr");
    // rfind with position 0 matches only at the very start, so the preferences line must be the
    // first thing on standard error. The newlines in the next check make the theme message a line
    // of its own.
    EXPECT_EQ(err.rfind("ignoring saved TUI preferences: parsing " + prefs().string() + ": ", 0), 0u) << err;
    EXPECT_NE(err.find("\nKELVRA_THEME=\"daylight\" is not a theme; use dark, moon-hc, day, ansi-dark or ansi-light "
                       "(ignoring it)\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(read_file(prefs()),
              "horizon = \"next12h\"\nattention_only = false\nsort_ascending = true\ntheme = \"moon-hc\"\n");
}

// Brackets the oldest hub version accepted without a warning: the sample tenant's 3.64.0 is
// rewritten to 3.60.2, which brings up the popup, and then to 3.61.0, which must not. If the
// fixture's version changes, the pattern here matches nothing and both runs get the plain tenant.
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
    // An absence proves something only once the board has drawn its answers, hence the two waits
    // before this check.
    EXPECT_EQ(current->screen().find("Hub version"), std::string::npos);
    quit_and_check(*current);
}

TEST_F(TuiBoard, AsciiModeAndHostileFlightNumbers) {
    redate("\"Z\\u001b[2J1\"");
    // The blanks and capitals are deliberate input: " TRUE " must switch ASCII mode on as well.
    // The route then reads LOWW>EDDF, with ">" in place of the arrow.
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

// Ctrl-C counts as an ordinary quit, so quit_and_check() expects exit code 0 from it. SIGTERM must
// be reported as 128 + 15 = 143, the shell's code for a child ended by that signal, and the
// alternate screen, the cursor and the stty settings must be back in both cases.
TEST_F(TuiBoard, CtrlCAndSigtermRestoreTheTerminal) {
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown));
    quit_and_check(*t, {"C-c"});

    auto killed = start();
    ASSERT_TRUE(killed->wait_screen(board_shown));
    const int pid = killed->program_pid();
    // This has to stop the test before the kill: program_pid() gives -1 when it finds no child,
    // and kill() with -1 signals every process the user is allowed to signal.
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(killed->wait_exit(), 128 + SIGTERM);
    expect_restored(*killed);
    EXPECT_TRUE(fs::exists(prefs()));
}

// The tenant answer is held back for 20 seconds while the flight list comes at once, so the board
// is up with "sync ?" still in its header. Quitting must take less than 10 seconds, well under the
// delay, so a quit that waited for the pending answer would fail.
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
    // The h key moves the horizon from Next 12h to Today. With the hub stopped, the new title and
    // the saved preference can only come from the program itself.
    t->keys({"Escape", "h"});
    EXPECT_TRUE(t->wait_text(" Flights [Today] ")) << t->screen();
    quit_and_check(*t);
    EXPECT_NE(read_file(prefs()).find("horizon = \"today\""), std::string::npos);
}

}  // namespace
}  // namespace kelvra::test

namespace kelvra::test {
namespace {

// Starts at index `from`, so a caller can pass the log's size at some moment and get only the plan
// and notes requests that came later, in the order the hub had them.
std::vector<std::string> detail_paths(const std::vector<test_hub::RecordedRequest>& log, std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].path.ends_with("/ofp") || log[i].path.ends_with("/notes")) out.push_back(log[i].path);
    return out;
}


// Pressing j five times in a row passes over several flights, but only the one where the selection
// stops may be loaded. That load is two requests, the flight's plan and its notes, which is why
// exactly two paths are expected.
TEST_F(TuiBoard, QuickDownPressesLoadOnlyTheFlightTheSelectionRestsOn) {
    auto t = start();
    ASSERT_TRUE(t->wait_text("Flight  ")) << t->screen();  // the first flight's plan is drawn
    t->keys({"PPage"});
    wait_quiet();
    // Taken after wait_quiet(), so that the loads caused by the start and by PPage are already
    // counted and do not mix with those of the j presses.
    const std::size_t before = hub_->requests().all().size();
    t->keys({"j", "j", "j", "j", "j"});
    ASSERT_TRUE(wait_until([&] { return detail_paths(hub_->requests().all(), before).size() >= 2; },
                           std::chrono::seconds(15)))
        << t->screen();
    // The wait above ends as soon as two requests are there; this one leaves time for unwanted
    // further ones to arrive before they are counted.
    wait_quiet();
    const auto paths = detail_paths(hub_->requests().all(), before);
    ASSERT_EQ(paths.size(), 2u) << t->screen();
    EXPECT_TRUE(paths[0].ends_with("/ofp") || paths[1].ends_with("/ofp"));
    // Cutting at the last slash leaves the flight's own path, so .../X/ofp and .../X/notes compare
    // equal only when both belong to the same flight. The two may arrive in either order.
    EXPECT_EQ(paths[0].substr(0, paths[0].rfind('/')), paths[1].substr(0, paths[1].rfind('/')));
    quit_and_check(*t);
}

TEST_F(TuiBoard, JumpSelectsByRouteAndSaysWhenNothingMatches) {
    auto t = start();
    ASSERT_TRUE(t->wait_text("Flight  ")) << t->screen();
    // Each character is a key of its own, since keys() passes tmux key names. The text is in lower
    // case with ">" for the arrow, so the match must ignore case and accept eddf>loww for
    // EDDF→LOWW.
    t->keys({"J", "e", "d", "d", "f", ">", "l", "o", "w", "w", "Enter"});
    ASSERT_TRUE(t->wait_text(" ZZ123 · EDDF→LOWW · ")) << t->screen();
    t->keys({"J", "z", "z", "z", "Enter"});
    EXPECT_TRUE(t->wait_text("No flight in the list matches \"zzz\" (the horizon is Next 12h: [H] widens it)"))
        << t->screen();
    quit_and_check(*t, {"Escape", "q"});
}

}  // namespace
}  // namespace kelvra::test

namespace kelvra::test {
namespace {

std::string sample_list() { return read_file(fs::path(sample_fixtures_dir()) / "flights/list.json"); }

// Counts exact paths: "/v1/flights" does not include the plan or notes of a single flight.
std::size_t count_requests(const std::vector<test_hub::RecordedRequest>& log, const std::string& path) {
    return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [&](const auto& r) { return r.path == path; }));
}

// `value` of the member `name` in the list item of halvo number `halvo`; the members of an
// item are all on their own lines, so the item ends at the next "}".
std::string with_member(std::string list, int halvo, const std::string& name, const std::string& value) {
    // The item is cut out as text between the nearest "{" before its number and the next "}" after
    // it. `halvo` must be in the list and be given in full, since 471 would also match 4716.
    // `value` is raw JSON, so a string brings its own quotes. The pattern stops before the comma,
    // which stays: with the value 1, "exceptions_warn": 0, becomes "exceptions_warn": 1, and the
    // rest of the item is untouched.
    const std::size_t at = list.find("\"halvo_id\": " + std::to_string(halvo));
    const std::size_t begin = list.rfind('{', at), end = list.find('}', at);
    const std::regex member("\"" + name + "\": [^,\n]*");
    const std::string item = std::regex_replace(list.substr(begin, end - begin), member, "\"" + name + "\": " + value);
    return list.replace(begin, end - begin, item);
}

// Typing a flight number after "/" must cause a single search request to the source. The hit
// selected afterwards exists only there, so its plan is fetched by its source number 4799 and not
// from the hub's own flights.
TEST_F(TuiBoard, HubSearchShowsHitsAndASourceOnlyHitReadsItsPlanFromTheSource) {
    auto t = start({}, false, 200);
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    t->keys({"/", "Z", "Z", "1", "2", "3", "Enter"});
    ASSERT_TRUE(t->wait_text(" Flights [search] 2/2 ")) << t->screen();
    const auto searches = hub_->requests().matching("GET", "/v1/sources/halvo/flights");
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].query, "flight_number=ZZ123");

    // Both hits lie in the past, so the selection rests on the later one, which the hub does not hold.
    ASSERT_TRUE(t->wait_text("Outside the hub's sync window: read live from HALVO")) << t->screen();
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/sources/halvo/flights/4799/ofp").size(), 1u);

    // Counted once the plan is on the screen. Going through the tabs afterwards must not add a
    // request, because the hub has nothing to give for this flight.
    const std::size_t before = hub_->requests().all().size();
    t->keys({"Right", "Tab", "Tab", "Tab", "Tab", "Tab"});
    EXPECT_TRUE(t->wait_text("HALVO flight 4799 is outside the hub's sync window: only its OFP is available here"))
        << t->screen();
    EXPECT_EQ(hub_->requests().all().size(), before);
    quit_and_check(*t);
}

// R leaves search mode: the window's flights replace the hits without being taken for
// changes of them, and the filter of before the search comes back and is what is saved.
TEST_F(TuiBoard, LeavingASearchWithRBringsBackTheFilterAndMarksNothing) {
    auto t = start({}, false, 200);
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    // z turns the alerts on and x the attention filter. Both are set before the search, so that a
    // bell could ring and there is a filter to bring back.
    t->keys({"z", "x"});
    ASSERT_TRUE(t->wait_text(" Flights [Next 12h · attention] ")) << t->screen();
    t->keys({"/", "Z", "Z", "1", "2", "3", "Enter"});
    ASSERT_TRUE(t->wait_text(" Flights [search] 2/2 ")) << t->screen();

    // Recording starts with the hits already on the screen, so the output file holds only what is
    // written from here on.
    t->record_output("output");
    const std::size_t asked = hub_->requests().size();
    t->keys({"r"});
    // The number of flights that pass the attention filter is left open, but the total must be the
    // 6 of the window and not the 2 of the search.
    const std::regex window(R"( Flights \[Next 12h · attention\] \d+/6 )");
    ASSERT_TRUE(t->wait_screen([&](const std::string& screen) { return std::regex_search(screen, window); }))
        << t->screen() << "asked since r:\n" << requests_since(asked);
    // The checks below are for things that must not appear, so a late redraw or bell gets half a
    // second to show itself first.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string screen = t->screen();
    EXPECT_TRUE(std::regex_search(screen, window)) << screen;
    EXPECT_EQ(screen.find("unseen"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Changed "), std::string::npos) << screen;
    EXPECT_FALSE(std::regex_search(screen, std::regex("│[> ] ●"))) << screen;  // no row marked unseen
    const std::string written = t->file("output");
    // Byte 0x07 is the terminal bell. A capture of the screen cannot show it, so it is counted in
    // the recorded output.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\x07'), 0);
    quit_and_check(*t);
    // The filter is saved as it was before the search. The alerts line is here because z changed
    // that setting; a run with the defaults writes no such line.
    EXPECT_EQ(read_file(prefs()),
              "horizon = \"next12h\"\nattention_only = true\nsort_ascending = true\ntheme = \"dark\"\n"
              "alerts = \"bell\"\n");
}

TEST_F(TuiBoard, AlertsRingOnceForACancellationAndCtrlWMarksTheChangesSeen) {
    // One redated list for both answers, so that only the edited members differ.
    const std::string list = flights_around_now(sample_list());
    test_hub::Override o;
    o.body = list;
    hub_->set_override("GET", "/v1/flights", o);
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    ASSERT_TRUE(t->wait_text("Flight  ")) << t->screen();
    t->keys({"z"});
    ASSERT_TRUE(t->wait_text("Alerts: the bell rings for a cancellation, RCL or UNREL, a new critical exception")) << t->screen();

    // Two flights change but only one is a reason to ring: 4716 is cancelled, while 4714 merely
    // gets a warning. So the board must count 2 unseen flights and the output must hold exactly 1
    // bell.
    o.body = with_member(with_member(list, 4716, "phase", "\"cancelled\""), 4714, "exceptions_warn", "1");
    hub_->set_override("GET", "/v1/flights", o);
    t->record_output("output");
    t->keys({"r"});
    ASSERT_TRUE(t->wait_text("· 2 unseen")) << t->screen();
    // The pane's copy of the output lags behind the screen.
    wait_until([&] { return t->file("output").find('\x07') != std::string::npos; }, std::chrono::seconds(10));
    // The bell awaited above may be followed by a wrong second one; the quiet half second gives it
    // time to reach the file before the count.
    wait_quiet();
    const std::string written = t->file("output");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\x07'), 1) << written.size();

    t->keys({"C-w"});
    EXPECT_TRUE(t->wait_text("2 flights marked seen")) << t->screen();
    EXPECT_EQ(t->screen().find("unseen"), std::string::npos);
    quit_and_check(*t);
}

// Two hubs run side by side, each with its own key, and a profile for each is saved in the private
// home. After the switch the first hub's request count must stand still, and whatever the second
// hub receives must carry the second key.
TEST_F(TuiBoard, TenantSwitchSendsEveryLaterRequestToTheOtherHub) {
    const std::string second_key = "kv_second_tenant_5c1a7e";
    test_hub::HubOptions options;
    options.fixtures_dir = sample_fixtures_dir();
    options.extra_tenant_keys = {second_key};
    RunningHub second(options);
    ProfileStore store;
    store.active = "alpha";
    store.profiles["alpha"] = Profile{hub_.tenant_key(), hub_.url(), {}, {}};
    store.profiles["bravo"] = Profile{second_key, second.url(), {}, {}};
    save_profiles_to(store, home_ / ".config/kelvra/profiles.toml");

    // Empty values remove both variables from the environment, so the hub and the key have to come
    // from the active profile, alpha.
    auto t = start({{"KELVRA_HUB_URL", ""}, {"KELVRA_API_KEY", ""}});
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    ASSERT_TRUE(t->wait_text("Flight  ")) << t->screen();
    ASSERT_TRUE(t->wait_text("⚠ 4 open")) << t->screen();
    wait_quiet();
    // The figure checked again at the end. It is taken after wait_quiet(), because a request of
    // the start still on its way would later look like one sent to the wrong hub.
    const std::size_t first_hub = hub_->requests().all().size();
    EXPECT_EQ(second->requests().all().size(), 0u);

    t->keys({"t"});
    ASSERT_TRUE(t->wait_text("[1] alpha ▶  [2] bravo")) << t->screen();
    t->keys({"2"});
    ASSERT_TRUE(t->wait_text(" HALVO · bravo ")) << t->screen();
    // The predicate ignores the screen and looks at the second hub's log; wait_screen() serves
    // here only as the polling loop.
    ASSERT_TRUE(t->wait_screen([&](const std::string&) {
        const auto log = second->requests().all();
        return count_requests(log, "/v1/flights") > 0 && count_requests(log, "/v1/tenant") > 0;
    })) << t->screen();
    t->keys({"r"});
    // One list request belongs to the switch itself and the second to r, which shows that a later
    // refresh goes to the new hub as well.
    EXPECT_TRUE(wait_until([&] { return count_requests(second->requests().all(), "/v1/flights") >= 2; },
                           std::chrono::seconds(15)));
    quit_and_check(*t);

    EXPECT_EQ(hub_->requests().all().size(), first_hub);
    const auto log = second->requests().all();
    EXPECT_GE(count_requests(log, "/v1/flights"), 2u);
    for (const auto& r : log) EXPECT_EQ(r.header("Authorization"), "Bearer " + second_key) << r.path;
}

}  // namespace
}  // namespace kelvra::test

namespace kelvra::test {
namespace {

// The flight list pane's lines under its title: the column header, then the body.
std::vector<std::string> list_pane(const std::string& screen) {
    // Row 0 is the column header and the body starts at row 1. Without the title on the screen the
    // result is empty, so callers must check that before using back() or an index. The border is
    // several bytes long in UTF-8, hence its size() instead of 1 when it is cut off.
    std::vector<std::string> rows;
    bool inside = false;
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" Flights [") != std::string::npos) {
            inside = true;
        } else if (inside) {
            if (line.rfind("└", 0) == 0) break;
            // A capture taken mid-redraw may hold a row not drawn yet: it reads as blank.
            const std::size_t border = std::string("│").size();
            rows.push_back(line.rfind("│", 0) == 0 ? line.substr(border, line.find("│", border) - border) : "");
        }
    }
    return rows;
}

// An empty row counts as blank too, which is how list_pane() reports one not drawn yet.
bool blank(const std::string& row) { return row.find_first_not_of(' ') == std::string::npos; }

// Counts rows and not occurrences: a row that holds the text twice counts once.
std::size_t rows_with(const std::vector<std::string>& rows, const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(text) != std::string::npos; }));
}

// The hits share one flight number and differ in source id and departure time. The null flight_id
// marks them as flights the hub does not hold.
std::string search_hit(const char* source_id, const char* std_text) {
    return std::string(R"({"source_id": ")") + source_id +
           R"(", "flight_id": null, "superseded": false, "flight_number": "ZZ101", "departure": "EDDF",)"
           R"( "destination": "LOWW", "std": ")" + std_text +
           R"(", "registration": "D-AZZB", "aircraft_type": "A320", "released": false})";
}

// Wherever the list allows it, the body is filled: a small new list shows whole, a longer one
// leaves no empty row under hidden flights, and a grown terminal shows what now fits.
TEST_F(TuiBoard, TheListBodyStaysFilledAfterASearchAReloadAndAResize) {
    test_hub::Override hits;
    hits.body = R"({"source": "halvo", "flight_number": "ZZ101", "flights": [)" +
                search_hit("4901", "2026-06-14T06:30:00Z") + ", " + search_hit("4902", "2026-06-15T06:30:00Z") +
                ", " + search_hit("4903", "2026-06-15T09:30:00Z") + "]}";
    hub_->set_override("GET", "/v1/sources/halvo/flights", hits);
    // Only 12 lines high, so the flights do not need to fit and the list can be scrolled. NPage
    // then moves down before the search, and a scroll position kept from the longer list would
    // hide some of the 3 hits.
    auto t = start({}, false, 120, 12);
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    ASSERT_TRUE(t->wait_text("ZZ410")) << t->screen();
    t->keys({"NPage"});
    t->keys({"/", "Z", "Z", "1", "0", "1", "Enter"});
    EXPECT_TRUE(t->wait_screen([](const std::string& screen) {
        return screen.find(" Flights [search] 3/3 ") != std::string::npos && rows_with(list_pane(screen), "ZZ101") == 3;
    })) << t->screen();

    t->keys({"r"});
    EXPECT_TRUE(t->wait_screen([](const std::string& screen) {
        const auto rows = list_pane(screen);
        const std::size_t shown = rows_with(rows, "ZZ");
        // Either all 6 flights are visible or the last row is in use; a blank last row with
        // flights hidden above it is the failure looked for. `shown > 0` also guarantees that rows
        // is not empty before back() is called.
        return board_shown(screen) && shown > 0 && (shown == 6 || !blank(rows.back()));
    })) << t->screen();

    // Scrolled to the end of a small pane, then grown: the flights above come back.
    t->keys({"NPage"});
    t->resize(40, 8);
    ASSERT_TRUE(t->wait_screen([](const std::string& screen) {
        std::istringstream lines(screen);
        std::string line;
        // After seven reads `line` is the seventh of the 8 screen lines. The list's bottom border
        // there shows that the board has drawn itself at the small size, so the growth below
        // starts from a really small pane.
        for (int i = 0; i < 7; ++i) std::getline(lines, line);
        return line.rfind("└", 0) == 0;
    })) << t->screen();
    t->resize(200, 45);
    EXPECT_TRUE(t->wait_screen([](const std::string& screen) {
        const auto rows = list_pane(screen);
        for (const char* number : {"ZZ123", "ZZ124", "ZZ201", "ZZ305", "ZZ410", "ZZ512"})
            if (rows_with(rows, number) != 1) return false;
        // The size is tested first, which makes rows[1] valid. That is the first body row, and a
        // "── " line there means the list is back at its top and not merely showing all six
        // flights.
        return rows.size() > 30 && rows[1].find("── ") != std::string::npos;
    })) << t->screen();
    quit_and_check(*t);
}

}  // namespace
}  // namespace kelvra::test

namespace kelvra::test {
namespace {

// The board's row of `flight`, from its number to the end of the list pane's line.
std::string row_of(const std::string& screen, const std::string& flight) {
    // Uses the first place where the number occurs on the screen. A flight that is not shown gives
    // an empty string, in which no mark is found either.
    const std::size_t at = screen.find(flight);
    if (at == std::string::npos) return {};
    return screen.substr(at, screen.find("│", at) - at);
}

// On a slow hub, answers overtaken by newer ones bring nothing back: R, another desk
// acknowledges ZZ201's exception, R again; and the ATC tab of ZZ124 asked, left and asked
// again. The first answers arrive last.
TEST_F(TuiBoard, SlowAnswersOvertakenByNewerOnesBringNothingBack) {
    constexpr auto kSlow = std::chrono::milliseconds(1500);
    const std::string atc_path = std::string("/v1/flights/1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24/atc-plan");
    // One list for the whole run, so that only what the other desk changes differs.
    test_hub::Override list;
    list.body = flights_around_now(sample_list());
    hub_->set_override("GET", "/v1/flights", list);
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    // The exception mark of ZZ201 must be there to begin with, so that its absence later is the
    // work of the newer answer.
    ASSERT_TRUE(t->wait_screen([](const std::string& s) { return row_of(s, "ZZ201").find("⚠1") != std::string::npos; }))
        << t->screen();
    ASSERT_TRUE(t->wait_text(" ZZ124 · LOWW→EDDF · ")) << t->screen();  // the selection

    test_hub::Override failing_atc;
    failing_atc.status = 500;
    failing_atc.body = R"({"error":"plan store busy"})";
    failing_atc.head_delay = kSlow;
    // Only the first request for the ATC plan gets the slow error. The second one is answered with
    // the real plan, recognised below by ZZX124, and overtakes it.
    failing_atc.times = 1;
    hub_->set_override("GET", atc_path, failing_atc);
    test_hub::Override old_list = list;
    old_list.head_delay = kSlow;
    old_list.times = 1;
    hub_->set_override("GET", "/v1/flights", old_list);
    const std::size_t lists = hub_->requests().matching("GET", "/v1/flights").size();
    t->keys({"Right", "Tab", "r"});
    // Both slow requests must have reached the hub before the list is replaced below. Otherwise
    // the first r could be answered with the acknowledged list, and no old answer would be left to
    // arrive late.
    ASSERT_TRUE(wait_until(
        [&] {
            return hub_->requests().matching("GET", atc_path).size() == 1 &&
                   hub_->requests().matching("GET", "/v1/flights").size() == lists + 1;
        },
        std::chrono::seconds(15)));
    const auto slow_asked = std::chrono::steady_clock::now();

    test_hub::Override acknowledged;
    acknowledged.body = with_member(*list.body, 4713, "exceptions_critical", "0");
    hub_->set_override("GET", "/v1/flights", acknowledged);
    // The second r fetches the newer list. Left and Down go from the ATC tab to ZZ201, and the Up
    // that follows returns to ZZ124, which makes the board ask for its plan again while the first
    // answer is still held back.
    t->keys({"r", "Left", "Down"});
    ASSERT_TRUE(t->wait_text(" ZZ201 · EDDM→LEPA · ")) << t->screen();
    t->keys({"Up"});
    ASSERT_TRUE(t->wait_text("ZZX124")) << t->screen();  // ZZ124's ATC plan, asked again
    ASSERT_TRUE(t->wait_screen([](const std::string& s) { return row_of(s, "ZZ201").find("⚠") == std::string::npos; }))
        << t->screen();

    // Until both slow answers have come and a while after, nothing of them shows.
    const auto clean = [](const std::string& s) {
        return s.find("plan store busy") == std::string::npos && s.find("ZZX124") != std::string::npos &&
               row_of(s, "ZZ201").find("⚠") == std::string::npos && s.find(" unseen") == std::string::npos;
    };
    // Runs until 1500 + 500 = 2000 ms after both requests were seen at the hub, so both late
    // answers fall inside the watch. Every capture is checked, because a stale answer might show
    // only briefly.
    while (std::chrono::steady_clock::now() < slow_asked + kSlow + std::chrono::milliseconds(500)) {
        const std::string screen = t->screen();
        ASSERT_TRUE(clean(screen)) << screen;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    quit_and_check(*t);
}

}  // namespace
}  // namespace kelvra::test
