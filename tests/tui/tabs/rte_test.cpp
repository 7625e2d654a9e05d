// The RTE tab: its point columns, flight 4711's FIR and RTE tabs in the panel, and the route map.
#include <gtest/gtest.h>

#include "tui/detail_fixture.hpp"
#include "tui/tabs/fir.hpp"
#include "tui/tabs/rte.hpp"

namespace kelvra {
namespace {

using test::Live;
using Names = std::vector<std::string>;
using K = ActionKind;
using test::line_text;
using test::Panel;
using test::sample_fixture_text;

TEST_F(Panel, FirAndRteOfFlight4711) {
    load_ofp();
    s.tab = DetailTab::Fir;
    EXPECT_EQ(panel(70, 18), sample_fixture_text("../../tui/tabs/golden/detail-fir-4711.txt"));
    s.tab = DetailTab::Rte;
    EXPECT_EQ(panel(90, 16), sample_fixture_text("../../tui/tabs/golden/detail-rte-4711.txt"));
    // Without the card, five points under the fixed header scroll in a body of three rows.
    s.detail_scroll = 2;
    const std::string scrolled = panel(90, 8);
    EXPECT_EQ(s.detail_scroll_max, 2u);
    std::vector<std::string> rows;
    for (std::size_t pos = 0; pos < scrolled.size(); pos = scrolled.find('\n', pos) + 1)
        rows.push_back(scrolled.substr(pos, scrolled.find('\n', pos) - pos));
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[1].rfind("│── Route Points (5 waypoints) ", 0), 0u);
    EXPECT_EQ(rows[4].rfind("│TENLO", 0), 0u);
    EXPECT_EQ(rows[6].rfind("│BAGSI", 0), 0u);
    EXPECT_EQ(rows[6].substr(rows[6].size() - 3), "█");

    ASSERT_TRUE(s.ofp.slot.value);
    auto plan = *s.ofp.slot.value;
    plan.route.points.clear();
    s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan);
    EXPECT_NE(panel(90, 8).find("│No route points available "), std::string::npos);
    EXPECT_EQ(s.detail_scroll_max, 0u);
}

TEST(RouteTabs, PointColumnsAndTheirMissingValues) {
    AppState s;
    auto plan = std::make_shared<OperationalFlightPlan>();
    s.ofp.slot.state = SlotState::Loaded;
    s.ofp.slot.value = plan;
    struct Case {
        const char* name;
        OfpRoutePoint point;
        const char* line;
    } cases[] = {
        {"all set", {"DKB", 360, 50.0333, -8.5, -18.0, 5110.0, 96.0, 95, 120.0, "EDGG", "CLB"},
         "DKB     360  +50.033    -8.500    -18    C       5110       96    01:35  EDGG"},
        {"a day", {"X", {}, {}, {}, {}, {}, {}, 1440, {}, {}, ""},
         "X         —        —         —      —               —        —    24:00  "},
        {"beyond a day", {{}, {}, {}, {}, {}, {}, {}, 1441, {}, {}, {}},
         "—         —        —         —      —               —        —        —  "},
        {"negative", {"LONGIDENT", 45, 0.0, 0.0, 0.4, 0.5, 1.5, -5, {}, {}, "é"},
         "LONGIDENT  45   +0.000    +0.000     +0    é          0        2        —  "},
    };
    for (const auto& c : cases) {
        plan->route.points = {c.point};
        const TabContent tab = rte_tab_content(s);
        ASSERT_EQ(tab.body.size(), 1u) << c.name;
        EXPECT_EQ(line_text(tab.body[0]), c.line) << c.name;
    }
    plan->route.points.clear();
    const TabContent none = rte_tab_content(s);
    ASSERT_EQ(none.header.size(), 1u);
    EXPECT_EQ(line_text(none.header[0]), "No route points available");
    EXPECT_TRUE(none.body.empty());
}


TEST_F(Live, TheRouteMap) {
    const std::string id = test::flight_uuid(1).to_string();
    struct Case {
        const char* name;
        const char* web_app;
        bool key_allowed, answers;
        std::optional<std::string> open_error;
        std::vector<std::string> opened, launched;
        Popup popup;
    };
    const Case cases[] = {
        {"nothing answers", "http://127.0.0.1:5173//", true, false, std::nullopt, {}, {},
         error_popup("Map", "Nothing answers at http://127.0.0.1:5173, so the route map is not running there. Start "
                            "the web application's development server there, then press M again.")},
        {"with the key", "https://ops.example/", true, true, std::nullopt,
         {"https://ops.example/map/" + id + "#token=kv_secret"}, {},
         info_popup("Map", "Opening map for flight " + id + "…")},
        {"without the key", "https://maps.example", false, true, std::nullopt, {},
         {"https://maps.example/map/" + id},
         info_popup("Map", "Opening map for flight " + id +
                               " at https://maps.example without your API key: that address comes from "
                               "KELVRA_WEB_APP_URL and is not this profile's server. Sign in on the page, or set the "
                               "map address in the profile (profile add --web-app-url).")},
        // The popups name an address holding credentials with a mark where they were.
        {"nothing answers at an address with a password", "http://bob:Pw1%40Pw2@127.0.0.1:5173", true, false,
         std::nullopt, {}, {},
         error_popup("Map", "Nothing answers at http://***@127.0.0.1:5173, so the route map is not running there. "
                            "Start the web application's development server there, then press M again.")},
        {"without the key at an address with a password", "https://bob:Pw1%40Pw2@maps.example", false, true,
         std::nullopt, {}, {"https://bob:Pw1%40Pw2@maps.example/map/" + id},
         info_popup("Map", "Opening map for flight " + id +
                               " at https://***@maps.example without your API key: that address comes from "
                               "KELVRA_WEB_APP_URL and is not this profile's server. Sign in on the page, or set the "
                               "map address in the profile (profile add --web-app-url).")},
        // An address that names two hosts is not opened: the key would follow the map's path into
        // the page of the first.
        {"two hosts", "http://bob:Pw1@127.0.0.1:5174#Pw2@127.0.0.1:5173", true, true, std::nullopt, {}, {},
         error_popup("Map", "Not opening the map at http://***@127.0.0.1:5173: the URL holds an \"@\" that does not "
                            "end its user information: write \"@\", \"/\", \"?\" and \"#\" in the user "
                            "information as %40, %2F, %3F and %23, and any other \"@\" as %40")},
        {"a raw character in the password", "http://bob:Pw1/Pw2@127.0.0.1:5173", false, true, std::nullopt, {}, {},
         error_popup("Map", "Not opening the map at http://***@127.0.0.1:5173: the URL's user information holds a "
                            "raw \"@\", \"/\", \"?\" or \"#\": write them as %40, %2F, %3F and %23")},
        {"a fragment", "https://ops.example/#team", true, true, std::nullopt, {}, {},
         error_popup("Map", "Not opening the map at https://ops.example/#team: the URL holds a query or fragment "
                            "(\"?\" or \"#\"), which paths cannot follow: write \"?\" and \"#\" in the user "
                            "information as %3F and %23")},
        {"no browser", "https://ops.example", true, true, "xdg-open: not found",
         {"https://ops.example/map/" + id + "#token=kv_secret"}, {},
         error_popup("Map", "Failed to open browser: xdg-open: not found")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fx.opened.clear();
        fx.launched.clear();
        fx.answers = c.answers;
        fx.open_error = c.open_error;
        s.web_app = WebAppLink{c.web_app, c.key_allowed};
        act(K::OpenRouteMap);
        EXPECT_EQ(fx.opened, c.opened);
        EXPECT_EQ(fx.launched, c.launched);
        ASSERT_TRUE(s.popup);
        EXPECT_EQ(s.popup->title, c.popup.title);
        EXPECT_EQ(s.popup->text, c.popup.text);
        EXPECT_EQ(s.popup->kind, c.popup.kind);
    }
    s.flight_list.flights[0].id.reset();  // known only by its halvo number
    s.web_app = WebAppLink{"https://ops.example", true};
    fx.open_error.reset();
    fx.opened.clear();
    act(K::OpenRouteMap);
    EXPECT_EQ(fx.opened, Names{"https://ops.example/map/1#token=kv_secret"});
    s.board_rows.clear();
    act(K::OpenRouteMap);
    EXPECT_EQ(s.popup->text, "No flight selected");
}
}  // namespace
}  // namespace kelvra
