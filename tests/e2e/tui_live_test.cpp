// The board following the hub's event stream, and the detail actions that talk to the hub
// or the browser: in tmux against the stand-in hub, with scripted event streams.
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "e2e/tui_board_fixture.hpp"
#include "hub/event_script.hpp"
#include "support/sample_flight.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test_hub::EventScript;

const char* const kZZ123 = test::kFlight4711;
const char* const kZZ124 = test::kFlight4712;

std::string event_data(std::int64_t id, const std::string& type) {
    return "{\"id\":" + std::to_string(id) + R"(,"event_id":"6e7f8a9b-0c1d-4e2f-8a3b-4c5d6e7f8a9b","type":")" + type +
           R"(","occurred_at":"2026-06-15T05:31:07Z","payload":{"canonical_id":")" + kZZ123 + R"("}})";
}

// A loopback port: listening (connections wait in the backlog) or closed again.
class LocalPort {
public:
    explicit LocalPort(bool listen_on) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
        if (listen_on) {
            ::listen(fd_, 8);
        } else {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~LocalPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

class TuiLive : public TuiBoard {
protected:
    std::size_t count(const char* method, const std::string& path) {
        return hub_->requests().matching(method, path).size();
    }
    static bool live(const std::string& screen) { return screen.find(" live ") != std::string::npos; }
    // Selects the flight by its number and moves the focus to the detail panel, on `tabs` tabs
    // after OFP.
    void open_tab(TmuxSession& t, const char* number, int tabs) {
        std::vector<std::string> keys{"J"};
        for (const char* c = number; *c; ++c) keys.emplace_back(1, *c);
        keys.emplace_back("Enter");
        keys.emplace_back("Right");
        for (int i = 0; i < tabs; ++i) keys.emplace_back("Tab");
        t.keys(keys);
    }
};

TEST_F(TuiLive, ABurstOfEventsCostsOneRefresh) {
    hub_->push_event_script(EventScript()
                                .pause(1500ms)
                                .event(1, event_data(1, "flight.released"))
                                .pause(1500ms)
                                .event(2, event_data(2, "eff.package_stale"))
                                .pause(3000ms)
                                .event(3, event_data(3, "Flight.released")));
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    ASSERT_TRUE(t->wait_screen(live)) << t->screen();
    const auto opened = Clock::now();
    const auto streams = hub_->requests().matching("GET", "/v1/events/stream");
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].header("Authorization"), "Bearer " + hub_.tenant_key());
    EXPECT_EQ(streams[0].header("Accept"), "text/event-stream");
    EXPECT_FALSE(streams[0].header("Last-Event-ID"));

    const std::size_t lists = count("GET", "/v1/flights"), tenants = count("GET", "/v1/tenant");
    ASSERT_TRUE(wait_until([&] { return count("GET", "/v1/flights") > lists; }, 10s)) << t->screen();
    EXPECT_GE(Clock::now() - opened, 2500ms);  // two seconds after the first event, not at once
    std::this_thread::sleep_until(opened + 9s);
    EXPECT_EQ(count("GET", "/v1/flights"), lists + 1);  // "eff" joined the batch, "Flight" asks nothing
    EXPECT_EQ(count("GET", "/v1/tenant"), tenants + 1);
    quit_and_check(*t);
}

TEST_F(TuiLive, ATenantSwitchReconnectsWithTheNewKeyFromTheStart) {
    test_hub::HubOptions options;
    options.fixtures_dir = sample_fixtures_dir();
    options.extra_tenant_keys = {"kv_second_desk_0000000000000000"};
    RunningHub second(options);
    fs::create_directories(home_ / ".config/kelvra");
    std::ofstream(home_ / ".config/kelvra/profiles.toml")
        << "active = \"a\"\n\n[profiles.a]\napi_key = \"" << hub_.tenant_key() << "\"\nbase_url = \"" << hub_.url()
        << "\"\n\n[profiles.b]\napi_key = \"kv_second_desk_0000000000000000\"\nbase_url = \"" << second.url() << "\"\n";
    fs::permissions(home_ / ".config/kelvra/profiles.toml", fs::perms::owner_read | fs::perms::owner_write);
    hub_->push_event_script(EventScript().event(5, event_data(5, "sync")));
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    ASSERT_TRUE(t->wait_screen(live)) << t->screen();
    t->keys({"t"});
    ASSERT_TRUE(t->wait_text("[1] a ▶  [2] b")) << t->screen();
    t->keys({"2"});
    ASSERT_TRUE(wait_until([&] { return second->requests().matching("GET", "/v1/events/stream").size() == 1; }, 30s))
        << t->screen();
    const auto stream = second->requests().matching("GET", "/v1/events/stream")[0];
    EXPECT_EQ(stream.header("Authorization"), "Bearer kv_second_desk_0000000000000000");
    EXPECT_FALSE(stream.header("Last-Event-ID"));  // event 5 belonged to the other tenant
    EXPECT_TRUE(t->wait_screen(live)) << t->screen();
    EXPECT_EQ(count("GET", "/v1/events/stream"), 1u);
    quit_and_check(*t);
}

TEST_F(TuiLive, ARefusedStreamIsAskedOnceAndTheBoardPolls) {
    test_hub::Override refused;
    refused.status = 401;
    refused.body = R"({"error":"invalid key"})";
    hub_->set_override("GET", "/v1/events/stream", refused);
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    ASSERT_TRUE(wait_until([&] { return count("GET", "/v1/events/stream") == 1; }, 10s));
    EXPECT_TRUE(t->wait_text(" polling ")) << t->screen();
    std::this_thread::sleep_for(2s);  // no second try comes
    EXPECT_EQ(count("GET", "/v1/events/stream"), 1u);
    quit_and_check(*t);
}

TEST_F(TuiLive, AFailingStreamIsTriedAgainAfterFiveThenTenSeconds) {
    test_hub::Override broken;
    broken.status = 500;
    broken.body = R"({"error":"boom"})";
    hub_->set_override("GET", "/v1/events/stream", broken);
    auto t = start();
    ASSERT_TRUE(wait_until([&] { return count("GET", "/v1/events/stream") == 1; }, 10s));
    const auto first = Clock::now();
    ASSERT_TRUE(wait_until([&] { return count("GET", "/v1/events/stream") == 2; }, 10s));
    const auto second = Clock::now();
    ASSERT_TRUE(wait_until([&] { return count("GET", "/v1/events/stream") == 3; }, 15s));
    const auto third = Clock::now();
    EXPECT_GE(second - first, 4500ms);
    EXPECT_LE(second - first, 7s);
    EXPECT_GE(third - second, 9500ms);
    EXPECT_LE(third - second, 12s);
    quit_and_check(*t);
}

TEST_F(TuiLive, AStoppedHubTurnsTheHeaderBackToPolling) {
    auto t = start();
    ASSERT_TRUE(t->wait_screen(board_shown)) << t->screen();
    ASSERT_TRUE(t->wait_screen(live)) << t->screen();
    hub_.stop();
    EXPECT_TRUE(t->wait_text(" polling ")) << t->screen();
    quit_and_check(*t);
}

TEST_F(TuiLive, NewOfpPopsUpWhatChanged) {
    auto t = start();
    ASSERT_TRUE(t->wait_text("Flight  ")) << t->screen();
    open_tab(*t, "zz123", 0);
    ASSERT_TRUE(t->wait_text(" ZZ123 · EDDF→LOWW · ")) << t->screen();
    ASSERT_TRUE(t->wait_text("Mass unit")) << t->screen();
    t->keys({"o"});
    ASSERT_TRUE(t->wait_text("OFP refreshed — no changes detected.")) << t->screen();
    EXPECT_NE(t->screen().find("Refresh"), std::string::npos);
    EXPECT_EQ(count("POST", std::string("/v1/flights/") + kZZ123 + "/refresh"), 1u);
    t->keys({"Enter"});

    // A recalculated plan names both plans while its new revision loads.
    test_hub::Override slow;
    slow.head_delay = 2500ms;
    hub_->set_override("GET", std::string("/v1/flights/") + kZZ124 + "/ofp", slow);
    open_tab(*t, "zz124", 0);
    ASSERT_TRUE(t->wait_text(" ZZ124 · LOWW→EDDF · ")) << t->screen();
    ASSERT_TRUE(t->wait_text("Mass unit")) << t->screen();
    t->keys({"o"});
    EXPECT_TRUE(t->wait_text("OFP recalculated: HALVO 4702 is now HALVO 4712 — loading changes…")) << t->screen();
    EXPECT_TRUE(t->wait_text("OFP refreshed")) << t->screen();
    quit_and_check(*t, {"Enter", "q"});
}

TEST_F(TuiLive, ANoteIsSavedUnderTheProfileNameAndTheNotesReload) {
    fs::create_directories(home_ / ".config/kelvra");
    std::ofstream(home_ / ".config/kelvra/profiles.toml")
        << "active = \"night-desk\"\n\n[profiles.night-desk]\napi_key = \"" << hub_.tenant_key()
        << "\"\nbase_url = \"" << hub_.url() << "\"\n";
    fs::permissions(home_ / ".config/kelvra/profiles.toml", fs::perms::owner_read | fs::perms::owner_write);
    auto t = start();
    ASSERT_TRUE(t->wait_text("Flight  ")) << t->screen();
    open_tab(*t, "zz123", 7);
    ASSERT_TRUE(t->wait_text("[NOTE]")) << t->screen();
    // The flight's notes have come: counted before that, a read still on its way would pass
    // for the read again after the save, or add one to it.
    ASSERT_TRUE(t->wait_text("Crew informed of the EFF package.")) << t->screen();
    const std::string notes = std::string("/v1/flights/") + kZZ123 + "/notes";
    const std::size_t reads = count("GET", notes);
    t->keys({"a", "G", "a", "t", "e", " ", "B", "1", "2"});
    ASSERT_TRUE(t->wait_text("New note: Gate B12")) << t->screen();
    t->keys({"Enter"});
    ASSERT_TRUE(wait_until([&] { return count("POST", notes) == 1; }, 30s)) << t->screen();
    const std::string body = hub_->requests().matching("POST", notes)[0].body;
    EXPECT_NE(body.find(R"("author":"night-desk")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("body":"Gate B12")"), std::string::npos) << body;
    EXPECT_TRUE(wait_until([&] { return count("GET", notes) > reads; }, 30s)) << t->screen();
    EXPECT_EQ(count("GET", notes), reads + 1);
    quit_and_check(*t);
}

TEST_F(TuiLive, SigmetsAreAskedForTheReportsFirs) {
    auto t = start();
    ASSERT_TRUE(t->wait_text("Flight  ")) << t->screen();
    open_tab(*t, "zz123", 8);
    ASSERT_TRUE(t->wait_text("[G] show SIGMETs for these FIRs")) << t->screen();
    t->keys({"g"});
    ASSERT_TRUE(t->wait_text("── SIGMETs")) << t->screen();
    ASSERT_TRUE(wait_until([&] { return count("GET", "/v1/sigmets") == 1; }, 30s));
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/sigmets")[0].query_pairs(),
              (std::vector<std::pair<std::string, std::string>>{{"firs", "EDGG,EDMM,LOVV"}}));
    EXPECT_TRUE(t->wait_text("FIR ")) << t->screen();
    quit_and_check(*t);
}

TEST_F(TuiLive, TheRouteMapSaysWhenNothingAnswers) {
    const LocalPort closed(false);
    auto t = start({{"KELVRA_WEB_APP_URL", closed.url()}});
    ASSERT_TRUE(t->wait_text("Flight  ")) << t->screen();
    open_tab(*t, "zz123", 3);
    ASSERT_TRUE(t->wait_text("[RTE]")) << t->screen();
    t->keys({"m"});
    EXPECT_TRUE(t->wait_text("Nothing answers at http://127.0.0.1:")) << t->screen();
    quit_and_check(*t, {"Enter", "q"});
}

TEST_F(TuiLive, TheRouteMapGoesThroughAPrivatePage) {
    const LocalPort listening(true);
    const fs::path bin = dir_.path() / "bin", seen = dir_.path() / "seen";
    fs::create_directories(bin);
    fs::create_directories(seen);
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (seen / "args").string() << "'\nstat -c %a \"$1\" > '"
               << (seen / "mode").string() << "'\nenv > '" << (seen / "env").string() << "'\ncp \"$1\" '"
               << (seen / "page").string() << "'\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    auto t = start({{"KELVRA_WEB_APP_URL", listening.url()},
                    {"PATH", bin.string() + ":/usr/bin:/bin"},
                    {"KELVRA_ADMIN_SECRET", "admin-secret-value"},
                    {"KELVRA_SOURCE_PASSWORD_PARTNER", "partner-source-password"},
                    {"HALVO_PARTNER_PASSWORD", "halvo-partner-password"}});
    ASSERT_TRUE(t->wait_text("Flight  ")) << t->screen();
    open_tab(*t, "zz123", 3);
    ASSERT_TRUE(t->wait_text("[RTE]")) << t->screen();
    t->keys({"m"});
    ASSERT_TRUE(t->wait_text(std::string("Opening map for flight ") + kZZ123)) << t->screen();
    ASSERT_TRUE(wait_until([&] { return fs::exists(seen / "page"); }, 30s));
    const std::string args = read_file(seen / "args");
    ASSERT_EQ(args.substr(0, 2), "1\n") << args;
    const fs::path page = args.substr(2, args.size() - 3);
    EXPECT_EQ(args.find("token"), std::string::npos) << args;  // the key never reaches the command line
    EXPECT_EQ(read_file(seen / "mode"), "600\n");
    EXPECT_NE(read_file(seen / "page").find(listening.url() + "/map/" + kZZ123 + "#token=" + hub_.tenant_key()),
              std::string::npos)
        << read_file(seen / "page");
    EXPECT_TRUE(fs::exists(page));
    // The handler gets the environment without the program's secrets.
    const std::string handler_env = read_file(seen / "env");
    EXPECT_NE(handler_env.find("KELVRA_WEB_APP_URL=" + listening.url() + "\n"), std::string::npos) << handler_env;
    for (const char* secret : {"KELVRA_API_KEY", "KELVRA_ADMIN_SECRET", "KELVRA_SOURCE_PASSWORD_PARTNER",
                               "HALVO_PARTNER_PASSWORD"})
        EXPECT_EQ(handler_env.find(secret), std::string::npos) << secret;
    quit_and_check(*t, {"Enter", "q"});
    EXPECT_FALSE(fs::exists(page));
    EXPECT_FALSE(fs::exists(page.parent_path()));

    // Ended by a signal, the run still takes its page away.
    fs::remove(seen / "page");
    auto killed = start({{"KELVRA_WEB_APP_URL", listening.url()}, {"PATH", bin.string() + ":/usr/bin:/bin"}});
    ASSERT_TRUE(killed->wait_text("Flight  ")) << killed->screen();
    open_tab(*killed, "zz123", 3);
    ASSERT_TRUE(killed->wait_text("[RTE]")) << killed->screen();
    killed->keys({"m"});
    ASSERT_TRUE(wait_until([&] { return fs::exists(seen / "page"); }, 30s));
    const std::string again = read_file(seen / "args");
    const fs::path second_page = again.substr(2, again.size() - 3);
    ASSERT_TRUE(fs::exists(second_page));
    ::kill(killed->program_pid(), SIGTERM);
    EXPECT_EQ(killed->wait_exit(), 128 + SIGTERM);
    EXPECT_FALSE(fs::exists(second_page));
    EXPECT_FALSE(fs::exists(second_page.parent_path()));  // nor its private folder
}

}  // namespace
}  // namespace kelvra::test
