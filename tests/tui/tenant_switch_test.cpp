// The tenant chooser and the switch: what is refused, what the new tenant gets, and that
// nothing of the old tenant's jobs arrives afterwards.
#include <gtest/gtest.h>

#include "client/hub_client.hpp"
#include "core/program_name.hpp"
#include "support/hub_runner.hpp"
#include "tui/actions.hpp"
#include "tui/board_fixture.hpp"
#include "tui/draw_fixture.hpp"
#include "tui/exception_fixture.hpp"
#include "tui/fake_effects.hpp"
#include "tui/hub_search.hpp"
#include "tui/messages.hpp"
#include "tui/ui/detail_lines.hpp"
#include "tui/ui/draw.hpp"

namespace kelvra {
namespace {

using K = ActionKind;
using Names = std::vector<std::string>;

// Drives the tenant switch on a state whose effects are faked, so created clients and queued jobs
// are recorded and environment variables come from the test. A choice picks a profile from the
// prompts' list, replaces the client, profile name and web app address, clears what was loaded or
// marked for the old tenant, and queues the loads of the new one. The message channel changes too,
// which the last test shows with a sender copied before the switch.
class Tenants : public ::testing::Test {
protected:
    void SetUp() override {
        s.effects = &fx;
        s.client = std::make_shared<const HubClient>(HubClient::new_tenant("http://127.0.0.1:9", "old-key"));
        s.window_from_text = "2026-06-14T00:00:00Z";
        s.window_to_text = "2026-06-20T23:59:59Z";
        s.profile_name = "alpha";
        // Digits 1, 2 and 3 stand for alpha, bravo and charlie. Bravo alone names a web app
        // address, and the slash and space at its end must be gone after the switch.
        s.prompts.tenant_choices = std::vector<TenantChoice>{
            {"alpha", "key-a", "http://127.0.0.1:9", std::nullopt},
            {"bravo", "key-b", "https://hub.bravo.example", std::string("https://ops.bravo.example/ ")},
            {"charlie", "key-c", "https://hub.charlie.example", std::nullopt},
        };
    }
    // The digit counts from one, so 2 takes the entry at index 1.
    void choose(std::uint8_t digit) { apply_action(s, Action{K::ChooseTenant, 0, digit}); }
    // Declared before the state, which holds its address, so it is destroyed after the state.
    test::FakeEffects fx;
    AppState s;
};

TEST_F(Tenants, ChooserOpensOnlyWithProfiles) {
    struct Case {
        const char* name;
        // Holds either the profiles or the reason they could not be read; the popup puts "Could
        // not load profiles: " before that reason.
        std::variant<std::vector<TenantChoice>, std::string> choices;
        const char* popup;  // none: the chooser opens
    } cases[] = {
        {"profiles", std::vector<TenantChoice>{{"a", "k", "http://h", std::nullopt}}, nullptr},
        {"no profiles", std::vector<TenantChoice>{}, "No profiles configured — run `kelvra profile add`"},
        {"unreadable", std::string("parsing /h/profiles.toml: bad"), "Could not load profiles: parsing /h/profiles.toml: bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one state, so the popup and the open flag of the case before are cleared
        // first.
        s.popup.reset();
        s.prompts.tenant_chooser_open = false;
        s.prompts.tenant_choices = c.choices;
        apply_action(s, Action{K::OpenTenantChooser});
        EXPECT_EQ(s.prompts.tenant_chooser_open, c.popup == nullptr);
        if (c.popup) {
            ASSERT_TRUE(s.popup);
            EXPECT_EQ(s.popup->title, "Tenant");
            EXPECT_EQ(s.popup->text, c.popup);
            EXPECT_EQ(s.popup->kind, Popup::Kind::Error);
        } else {
            EXPECT_FALSE(s.popup);
        }
    }
    apply_action(s, Action{K::CloseTenantChooser});
    EXPECT_FALSE(s.prompts.tenant_chooser_open);
}

TEST_F(Tenants, ChoiceBeyondTheListOrWithoutProfilesDoesNothing) {
    // Shared pointers compare by address, so the later check fails even if an equal client had
    // been built anew.
    const auto before = s.client;
    s.prompts.tenant_chooser_open = true;
    choose(5);
    // With three profiles, 4 is the first digit past the end of the list.
    choose(4);
    // An error text in place of the list leaves even digit 1 with nothing to pick.
    s.prompts.tenant_choices = std::string("reading x: denied");
    choose(1);
    EXPECT_TRUE(s.prompts.tenant_chooser_open);
    EXPECT_EQ(s.client, before);
    EXPECT_EQ(s.profile_name, "alpha");
    EXPECT_TRUE(fx.clients.empty());
    EXPECT_TRUE(fx.jobs.empty());
}

TEST_F(Tenants, SwitchGivesTheNewHubAndReloadsTheBoard) {
    test::load_flights(s, {test::flight(1, "2026-06-15T08:00:00Z")});
    s.board_rows = {0};
    s.search_results = true;
    s.list_refreshing = true;
    s.last_jump_query = "zz1";
    s.status_line = "old";
    // From here to the open chooser the state is loaded with leftovers of the old tenant, each
    // with a counterpart in the checks after the switch.
    s.stream.live = s.header.hub_version_warned = s.ntm.flight_unavailable = s.ofp.refreshing =
        s.eff_board.package_building = true;
    s.stream.refresh_deadline = fx.mono;
    s.stream.pending.flights = true;
    s.stream.pending.eff_flights = {test::flight_uuid(1)};
    s.detail_flight = FlightTarget{test::flight_uuid(1)};
    s.prompts.tenant_chooser_open = true;

    choose(2);
    EXPECT_EQ(fx.clients, (std::vector<std::pair<std::string, std::string>>{{"https://hub.bravo.example", "key-b"}}));
    ASSERT_TRUE(s.client);
    EXPECT_EQ(s.client->base_url(), "https://hub.bravo.example");
    EXPECT_EQ(s.client->credential(), "Bearer key-b");
    EXPECT_EQ(s.profile_name, "bravo");
    EXPECT_FALSE(s.prompts.tenant_chooser_open);
    EXPECT_EQ(s.web_app.url, "https://ops.bravo.example");
    EXPECT_TRUE(s.web_app.key_allowed);
    // Seven flags in one check: a single one left set fails it.
    EXPECT_FALSE(s.stream.live || s.header.hub_version_warned || s.ntm.flight_unavailable || s.ofp.refreshing ||
                 s.eff_board.package_building || s.search_results || s.list_refreshing);
    EXPECT_FALSE(s.stream.refresh_deadline);
    EXPECT_FALSE(s.stream.pending.flights);
    EXPECT_TRUE(s.stream.pending.eff_flights.empty());
    EXPECT_FALSE(s.status_line);
    // Loading and yet empty: the old flights are gone at once, without waiting for the new hub's
    // answer.
    EXPECT_TRUE(s.flight_list.loading());
    EXPECT_TRUE(s.flight_list.flights.empty());
    EXPECT_TRUE(s.board_rows.empty());
    EXPECT_FALSE(s.detail_flight);
    // The last jump query is the user's own input, not hub data, and survives the switch.
    EXPECT_EQ(s.last_jump_query, "zz1");
    // The names are compared in order, so a missing, extra or reordered job fails.
    EXPECT_EQ(fx.job_names(), (Names{"tui-header-info", "tui-flights", "tui-eff-ready"}));
}

TEST_F(Tenants, WebAppOfTheNewTenant) {
    struct Case {
        std::uint8_t digit;
        std::optional<std::string> env;
        const char* url;
        bool key_allowed;
    } cases[] = {
        {2, "https://elsewhere.example", "https://ops.bravo.example", true},  // the profile's own wins
        {3, "https://elsewhere.example", "https://elsewhere.example", false},  // not the hub's origin
        {3, "https://hub.charlie.example/app/", "https://hub.charlie.example/app", true},
        {3, std::nullopt, "https://hub.charlie.example", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        fx.vars.clear();
        if (c.env) fx.vars["KELVRA_WEB_APP_URL"] = *c.env;
        // The later cases pick charlie while charlie is already in use, so choosing the current
        // tenant must work out the address again.
        choose(c.digit);
        EXPECT_EQ(s.web_app.url, c.url);
        EXPECT_EQ(s.web_app.key_allowed, c.key_allowed);
    }
}

// What the old tenant's hub said feeds no row, card or figure of the new one: a search of the
// new tenant finds a flight the old exception board counted, and shows none of its counts.
TEST_F(Tenants, NothingOfTheOldTenantIsShownAfterTheSwitch) {
    auto kv101 = test::flight(101, "2026-06-15T08:00:00Z");
    kv101.flight_number = "KV101";
    auto counted = test::exception_flight(101);
    counted.critical = 1;
    counted.warn = 0;
    test::load_exception_flights_into(s, {counted});
    test::load_exception_detail_into(s, {test::exception_row(1)});
    s.exceptions.history.state = SlotState::Loaded;
    // A history still awaited for a flight of the old tenant has to be dropped along with the
    // loaded slots.
    s.exceptions.history.awaited = FlightTarget{test::flight_uuid(1001)};
    test::load_flights(s, {kv101});
    s.board_rows = {0};
    s.list_cut = true;
    s.list_total = 2400;
    const FlightKey key{*kv101.id};
    s.marks.unseen[key] = UnseenMark{1, 0, std::nullopt, std::nullopt, 8, 4, test::at("2026-06-15T06:00:00Z")};
    s.marks.last_seen = std::make_pair(key, UnseenMark{});
    s.marks.recent_changes = {{key, fx.mono}};
    s.header.info = HeaderInfo{5, std::string("3.70.0"), std::nullopt};

    choose(2);
    // Empty, not Loading: the exception slots are cleared without a new load being started for
    // them.
    EXPECT_EQ(s.exceptions.flights.state, SlotState::Empty);
    EXPECT_EQ(s.exceptions.detail.state, SlotState::Empty);
    EXPECT_EQ(s.exceptions.history.state, SlotState::Empty);
    EXPECT_EQ(s.exceptions.flights_total, 0);
    EXPECT_TRUE(s.marks.unseen.empty());
    EXPECT_FALSE(s.marks.last_seen);
    EXPECT_TRUE(s.marks.recent_changes.empty());
    EXPECT_FALSE(s.header.info);
    EXPECT_FALSE(s.list_cut);

    submit_search(s, "KV101");
    kv101.exceptions_critical = 0;  // a hit carries no counts
    BoardFlightList hits;
    hits.rows = {kv101};
    hits.total = 1;
    // The hits go in under the newest request number, as the reply to the search just submitted.
    apply_message(s, UiMessage{FlightsLoaded{{hits, nullptr}, s.flight_list.requests.newest}});
    const std::string list = test::render(74, 5, [&](Buffer& b, const Rect& a) { draw_flight_list(b, a, s); });
    // The hit must be in the list first; on an empty list the missing warning sign would prove
    // nothing.
    EXPECT_NE(list.find("KV101"), std::string::npos) << list;
    EXPECT_EQ(list.find("⚠"), std::string::npos) << list;
    std::string header;
    // The bar between segments keeps the search below from matching across two of them.
    for (const auto& segment : header_segment_texts(s, 200)) header += segment + "|";
    // With the old header info gone the count is unknown, which shows as "?" and not as zero.
    EXPECT_NE(header.find("exceptions ?"), std::string::npos) << header;
    const auto card = flight_card_lines(s, fx.utc, 200);
    std::string chips;
    for (const auto& span : card.at(1)) chips += span.text;
    EXPECT_EQ(chips.find("critical"), std::string::npos) << chips;
}

// A profile whose hub URL names two hosts (a raw "@" before a "#" in the password) gets no
// request at all, to either host; the board names the URL with none of the password.
TEST_F(Tenants, AProfileWhoseUrlNamesTwoHostsIsRefusedBeforeAnyRequest) {
    test::RunningHub meant, parsed;
    const std::string host = meant.url().substr(std::string("http://").size());
    s.prompts.tenant_choices = std::vector<TenantChoice>{
        {"alpha", "key-a", "http://127.0.0.1:9", std::nullopt},
        {"delta", meant.tenant_key(), "http://bob:Pw1@" + parsed.url().substr(7) + "#Pw2@" + host, std::nullopt},
    };
    s.prompts.tenant_chooser_open = true;
    choose(2);
    fx.run_jobs();
    // Jobs report through the channel, so the error reaches the flight list once the drained
    // messages are applied.
    for (auto& message : s.ui_receiver.drain()) apply_message(s, std::move(message));
    // The mask covers everything from the scheme to the last "@", which hides both halves of the
    // password and the first host.
    EXPECT_EQ(s.flight_list.error, "connecting to http://***@" + host + "/v1/flights");
    EXPECT_EQ(meant->requests().size(), 0u);
    EXPECT_EQ(parsed->requests().size(), 0u);
}

TEST_F(Tenants, ResultsOfEarlierJobsNeverArrive) {
    test::load_flights(s, {test::flight(1, "2026-06-15T08:00:00Z")});
    // This copy stays tied to the channel in use before the switch, as the sender of a job still
    // running would be.
    const UiSender old_sender = s.ui_sender;
    ASSERT_TRUE(old_sender.send(UiMessage{HeaderInfoLoaded{}}));  // waiting, not yet applied
    choose(3);
    BoardFlightList stale;
    stale.rows = {test::flight(7, "2026-06-15T09:00:00Z")};
    // Sending reports failure, so a late job can tell that its result was not taken.
    EXPECT_FALSE(old_sender.send(UiMessage{FlightsLoaded{{stale, nullptr}}}));
    // Covers two messages: the one that was waiting before the switch and the one just refused.
    EXPECT_TRUE(s.ui_receiver.drain().empty());
    // Shows that the new channel does deliver; otherwise an empty drain could also come from a
    // dead one.
    EXPECT_TRUE(s.ui_sender.send(UiMessage{HeaderInfoLoaded{}}));
    EXPECT_EQ(s.ui_receiver.drain().size(), 1u);
}

}  // namespace
}  // namespace kelvra
