// Keys, scrolling, load cycles and the start of the analytics screen, as state changes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/error_links.hpp"
#include "core/program_name.hpp"
#include "tui/analytics/analytics_keys.hpp"
#include "tui/analytics/analytics_launch.hpp"
#include "values/utc_time.hpp"

namespace kelvra {
namespace {

// Fills Key by position; the fourth place is ctrl, so ch(U'c', true) is Ctrl-C. The case of the
// letter is kept, which matters because j scrolls and J does not.
Key ch(char32_t c, bool ctrl = false) { return Key{KeyCode::character, c, 0, ctrl, false, false}; }
Key code(KeyCode k) { return Key{k, 0, 0, false, false, false}; }

// The routes are default-built: the scroll rules depend on how many rows there are, not on what
// they hold.
RouteAnalyticsResponse routes_of(std::size_t n) {
    RouteAnalyticsResponse answer;
    answer.routes.resize(n);
    return answer;
}

// With page_rows at 20 the last page starts at rows - 20, so 45 rows allow offsets 0 to 25. The
// scroll is stored as given, without a check, so that a case can begin beyond that range.
AnalyticsState loaded_routes(std::size_t rows, std::uint64_t scroll) {
    AnalyticsState state;
    state.tab = AnalyticsTab::Routes;
    state.routes = routes_of(rows);
    state.page_rows = 20;
    state.scroll = scroll;
    return state;
}

TEST(AnalyticsScroll, MovesStayWithinTheLastPage) {
    struct Case {
        std::size_t rows;
        std::uint64_t scroll;
        Key key;
        std::uint64_t expected;
    };
    // The step comes first and the cap second: from 40, up gives 39, which is cut to 25, whereas
    // capping first would end at 24. Going up stops at 0, since 5 - 20 would wrap around in an
    // unsigned offset. Ten rows fit on one page, so end and page down leave 0.
    const Case cases[] = {
        {45, 0, code(KeyCode::down), 1},      {45, 25, code(KeyCode::down), 25},   {45, 0, ch(U'j'), 1},
        {45, 0, code(KeyCode::up), 0},        {45, 7, ch(U'k'), 6},                {45, 0, code(KeyCode::page_down), 20},
        {45, 10, code(KeyCode::page_down), 25}, {45, 25, code(KeyCode::page_up), 5}, {45, 5, code(KeyCode::page_up), 0},
        {45, 3, code(KeyCode::end), 25},      {45, 25, code(KeyCode::home), 0},    {10, 0, code(KeyCode::end), 0},
        {10, 0, code(KeyCode::page_down), 0}, {45, 40, code(KeyCode::up), 25},     {45, 0, ch(U'J'), 0},
    };
    for (const Case& c : cases) {
        AnalyticsState state = loaded_routes(c.rows, c.scroll);
        apply_analytics_key(state, c.key);
        EXPECT_EQ(state.scroll, c.expected) << c.rows << " rows from " << c.scroll << " key " << key_name(c.key);
    }
}

// A tab that is loading or has failed has no rows, so its last page starts at 0. Even down from 7
// has to give 0, not 8, or an old offset would carry over into the rows that arrive later.
TEST(AnalyticsScroll, EveryScrollKeyOnATabThatIsNotLoadedGoesToTheTop) {
    for (const Key& key : {code(KeyCode::down), code(KeyCode::up), code(KeyCode::page_down), code(KeyCode::end), ch(U'j')}) {
        AnalyticsState loading;
        loading.scroll = 7;
        apply_analytics_key(loading, key);
        EXPECT_EQ(loading.scroll, 0u) << key_name(key);
        AnalyticsState failed;
        // The failure goes into fuel because a fresh state shows the Fuel tab; in another tab's
        // slot it would not be the one the keys act on.
        failed.fuel = AnalyticsFailed{"boom"};
        failed.scroll = 7;
        apply_analytics_key(failed, key);
        EXPECT_EQ(failed.scroll, 0u) << key_name(key);
    }
}

TEST(AnalyticsKeys, TabReloadQuitAndTheNotice) {
    // Starts on the last tab, so the first Tab also shows the wrap: Routes, Fuel, Delays, Routes.
    // The offset 12 and the old notice belong to the tab being left, and both are gone after the
    // switch.
    AnalyticsState state = loaded_routes(45, 12);
    state.notice = "old";
    apply_analytics_key(state, code(KeyCode::tab));
    EXPECT_EQ(state.tab, AnalyticsTab::Fuel);
    EXPECT_EQ(state.scroll, 0u);
    EXPECT_FALSE(state.notice);
    apply_analytics_key(state, code(KeyCode::tab));
    EXPECT_EQ(state.tab, AnalyticsTab::Delays);
    apply_analytics_key(state, code(KeyCode::tab));
    EXPECT_EQ(state.tab, AnalyticsTab::Routes);

    // The program name is shared by the whole process and is quoted in the notice below, so it is
    // set here rather than left to whatever ran before.
    set_program_name("kelvra");
    apply_analytics_key(state, ch(U't'));
    EXPECT_EQ(state.notice, "[T] No profiles configured — run `kelvra profile add`");
    EXPECT_FALSE(state.chooser_open);
    apply_analytics_key(state, code(KeyCode::page_down));  // scroll keys leave the notice
    EXPECT_TRUE(state.notice);
    apply_analytics_key(state, code(KeyCode::escape));
    EXPECT_FALSE(state.notice);

    for (const Key& key : {ch(U'r'), ch(U'R')}) {
        state.notice = "shown";
        state.scroll = 9;
        // Read anew in each round, because both r and R raise the generation and the second round
        // starts from the first one's result.
        const auto before = state.generation;
        EXPECT_EQ(apply_analytics_key(state, key).kind, AnalyticsKeyResult::Kind::reload);
        EXPECT_EQ(state.generation, before + 1);
        EXPECT_TRUE(state.any_loading());
        EXPECT_TRUE(std::holds_alternative<AnalyticsLoading>(state.routes));
        EXPECT_EQ(state.scroll, 0u);
        EXPECT_FALSE(state.notice);
    }
    for (const Key& key : {ch(U'q'), ch(U'Q'), ch(U'c', true)})
        EXPECT_EQ(apply_analytics_key(state, key).kind, AnalyticsKeyResult::Kind::quit) << key_name(key);
    // Near misses of bound keys: K is not k, Ctrl-Q is not q, and back_tab does not walk the tabs
    // backwards. None of them may change the tab or start a new generation, which would discard
    // loads under way.
    for (const Key& key : {ch(U'x'), ch(U'K'), code(KeyCode::left), code(KeyCode::right), code(KeyCode::back_tab),
                           code(KeyCode::enter), code(KeyCode::backspace), code(KeyCode::del), code(KeyCode::insert),
                           Key{KeyCode::function, 0, 5}, ch(U'q', true)}) {
        const AnalyticsState before = state;
        EXPECT_EQ(apply_analytics_key(state, key).kind, AnalyticsKeyResult::Kind::none) << key_name(key);
        EXPECT_EQ(state.tab, before.tab);
        EXPECT_EQ(state.generation, before.generation);
    }
}

TEST(AnalyticsKeys, TheChooserTakesDigitsOfSavedProfilesAndEscOnly) {
    AnalyticsState state;
    // Twelve profiles are more than the digits can reach: 1 to 9 pick indices 0 to 8, and 0 picks
    // nothing.
    for (int i = 1; i <= 12; ++i) state.profiles.push_back({"p" + std::to_string(i), "key", "http://hub"});
    state.notice = "Could not load profiles: x";
    apply_analytics_key(state, ch(U'T'));
    EXPECT_TRUE(state.chooser_open);
    EXPECT_FALSE(state.notice);
    // While the chooser is open, the keys that quit, reload or change tabs elsewhere are
    // swallowed, Ctrl-C among them, and the chooser stays open.
    for (const Key& key : {ch(U'q'), ch(U'0'), ch(U'r'), code(KeyCode::tab), ch(U'c', true)})
        EXPECT_EQ(apply_analytics_key(state, key).kind, AnalyticsKeyResult::Kind::none) << key_name(key);
    EXPECT_TRUE(state.chooser_open);
    const auto nine = apply_analytics_key(state, ch(U'9'));
    EXPECT_EQ(nine.kind, AnalyticsKeyResult::Kind::switch_tenant);
    EXPECT_EQ(nine.profile, 8u);
    EXPECT_TRUE(state.chooser_open);  // until the loop has the client
    apply_analytics_key(state, code(KeyCode::escape));
    EXPECT_FALSE(state.chooser_open);

    AnalyticsState two;
    two.profiles = {{"a", "k", "u"}, {"b", "k", "u"}};
    two.chooser_open = true;
    // A digit beyond the saved profiles is ignored: with two of them, 3 would be index 2, past the
    // end, while 2 gives index 1.
    EXPECT_EQ(apply_analytics_key(two, ch(U'3')).kind, AnalyticsKeyResult::Kind::none);
    EXPECT_EQ(apply_analytics_key(two, ch(U'2')).profile, 1u);
    // Takes the index from zero, as the key result carries it. Besides naming the active profile
    // it starts a new generation, 0 to 1, so answers fetched for the former tenant no longer
    // match.
    begin_tenant_switch(two, 1);
    EXPECT_EQ(two.active_profile, "b");
    EXPECT_FALSE(two.chooser_open);
    EXPECT_EQ(two.generation, 1u);
}

// Builds a two-level error, the refused connection inside a Context, and hands it over as an
// exception_ptr, the form in which a failed load travels in a message.
std::exception_ptr nested_failure() {
    try {
        try {
            throw std::runtime_error("Connection refused");
        } catch (...) {
            std::throw_with_nested(Context("connecting to http://127.0.0.1:9/v1/analytics/fuel"));
        }
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

TEST(AnalyticsMessages, OnlyTheCurrentGenerationLands) {
    AnalyticsState state;
    reset_analytics_results(state);
    reset_analytics_results(state);  // a reload pressed twice
    ASSERT_EQ(state.generation, 2u);
    DelayAnalyticsResponse second;
    second.delay_codes.resize(2);
    // The answer of the second cycle arrives before that of the first. The late one, with 5 codes,
    // must not replace the 2 already shown.
    EXPECT_TRUE(apply_analytics_message(state, {AnalyticsTab::Delays, 2, second}));
    DelayAnalyticsResponse first;
    first.delay_codes.resize(5);
    EXPECT_FALSE(apply_analytics_message(state, {AnalyticsTab::Delays, 1, first}));
    EXPECT_EQ(std::get<DelayAnalyticsResponse>(state.delays).delay_codes.size(), 2u);
    // Failures go through the same check as answers: one of generation 1 is refused and fuel goes
    // on loading.
    EXPECT_FALSE(apply_analytics_message(state, {AnalyticsTab::Fuel, 1, nested_failure()}));
    EXPECT_TRUE(std::holds_alternative<AnalyticsLoading>(state.fuel));

    EXPECT_TRUE(apply_analytics_message(state, {AnalyticsTab::Fuel, 2, nested_failure()}));
    // Only the outermost text is kept; the nested "Connection refused" does not appear.
    EXPECT_EQ(std::get<AnalyticsFailed>(state.fuel).text, "connecting to http://127.0.0.1:9/v1/analytics/fuel");
    EXPECT_TRUE(state.any_loading());  // routes
    EXPECT_TRUE(apply_analytics_message(state, {AnalyticsTab::Routes, 2, routes_of(3)}));
    EXPECT_FALSE(state.any_loading());
}

TEST(AnalyticsChannel, DrainsInOrderAndDropsAfterClosing) {
    AnalyticsChannel channel;
    channel.send({AnalyticsTab::Fuel, 1, FuelAnalyticsResponse{}});
    channel.send({AnalyticsTab::Routes, 1, RouteAnalyticsResponse{}});
    for (const AnalyticsTab tab : {AnalyticsTab::Fuel, AnalyticsTab::Routes}) {
        const auto received = channel.try_receive();
        ASSERT_TRUE(received);
        EXPECT_EQ(received->load, tab);
    }
    // An empty channel answers at once with nothing instead of waiting, so a loop can ask on each
    // pass.
    EXPECT_FALSE(channel.try_receive());
    channel.close();
    // A load may finish after the screen has closed its channel; its message is dropped quietly
    // and the sender gets no error.
    channel.send({AnalyticsTab::Fuel, 1, FuelAnalyticsResponse{}});
    EXPECT_FALSE(channel.try_receive());
}

// Seconds since 1970 for midday UTC, half a day away from either date change. For 1970-01-01 it
// gives 43200.
std::int64_t noon_of(int y, int m, int d) {
    return days_from_civil(y, m, d) * 86400 + 12 * 3600;
}

TEST(AnalyticsPeriod, DefaultsToTheLastThirtyDaysAndCompletesGivenTimes) {
    struct Case {
        std::int64_t now;
        AnalyticsWindow expected;
    };
    // The start is the current date less 30 days: 15 January less 30 is 16 December of the year
    // before, and 30 March 2024 lands on the leap day. A clock before 1970 counts as day zero, so
    // -5 ends on 1970-01-01, not on the day before.
    const Case cases[] = {
        {noon_of(2026, 3, 31), {"2026-03-01T00:00:00Z", "2026-03-31T23:59:59Z"}},
        {noon_of(2026, 1, 15), {"2025-12-16T00:00:00Z", "2026-01-15T23:59:59Z"}},
        {noon_of(2024, 3, 30), {"2024-02-29T00:00:00Z", "2024-03-30T23:59:59Z"}},
        {-5, {"1969-12-02T00:00:00Z", "1970-01-01T23:59:59Z"}},
    };
    for (const Case& c : cases) EXPECT_EQ(default_analytics_period(std::nullopt, std::nullopt, c.now), c.expected);
    // A time without a zone is completed with Z, and one that has an offset keeps it unchanged.
    // The clock value 0 has no part in the result when both ends are given.
    const AnalyticsWindow given = default_analytics_period("2026-06-11T00:00:00", "2026-06-14T23:59:59+02:00", 0);
    EXPECT_EQ(given, (AnalyticsWindow{"2026-06-11T00:00:00Z", "2026-06-14T23:59:59+02:00"}));
}

TEST(AnalyticsStart, ProfilesInNameOrderOrTheNoticeOfABrokenStore) {
    const AnalyticsWindow window{"a", "b"};
    // The store comes from a function passed in, so no file is read. The active name is taken as
    // given, even though the store has no "ops".
    const AnalyticsState good = analytics_start_state(window, std::string("ops"), [] {
        ProfileStore store;
        store.profiles["zulu"] = Profile{"kz", "http://z", {}, {}};
        store.profiles["alpha"] = Profile{"ka", "http://a", {}, {}};
        return store;
    });
    ASSERT_EQ(good.profiles.size(), 2u);
    EXPECT_EQ(good.profiles[0].name, "alpha");
    EXPECT_EQ(good.profiles[0].api_key, "ka");
    EXPECT_EQ(good.profiles[1].base_url, "http://z");
    EXPECT_EQ(good.active_profile, "ops");
    EXPECT_FALSE(good.notice);
    EXPECT_EQ(good.page_rows, 20u);
    EXPECT_EQ(good.generation, 0u);
    EXPECT_EQ(good.tab, AnalyticsTab::Fuel);

    // The return type is spelled out because the body only throws; without it the lambda would be
    // taken to return void.
    const AnalyticsState broken = analytics_start_state(window, std::nullopt, []() -> ProfileStore {
        try {
            throw std::runtime_error("expected '=' at line 2");
        } catch (...) {
            std::throw_with_nested(Context("parsing /home/u/.config/kelvra/profiles.toml"));
        }
    });
    EXPECT_TRUE(broken.profiles.empty());
    // A store that cannot be read does not stop the start: the profiles stay empty, and the notice
    // carries the outer context without the parse error beneath it.
    EXPECT_EQ(broken.notice, "Could not load profiles: parsing /home/u/.config/kelvra/profiles.toml");
}

TEST(AnalyticsStart, TheTerminalError) {
    EXPECT_STREQ(terminal_unavailable_error("cannot enter raw mode: Inappropriate ioctl for device").what(),
                 "Cannot start TUI: terminal not available (cannot enter raw mode: Inappropriate ioctl for device). "
                 "Run this command in an interactive terminal.");
}

}  // namespace
}  // namespace kelvra
