// The profile subcommands: their texts and what they leave in profiles.toml.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "commands/command_run.hpp"
#include "support/url_credentials.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class ProfileCommand : public CommandRun {
protected:
    std::filesystem::path store_path() const { return home_.path() / ".config" / "kelvra" / "profiles.toml"; }

    std::string store_text() const {
        std::ifstream in(store_path());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void write_store(const std::string& text) {
        std::filesystem::create_directories(store_path().parent_path());
        std::ofstream(store_path()) << text;
    }

    test::RunResult add(const std::string& name, const std::string& url, const std::string& key) {
        return run_plain({"profile", "add", name, "--base-url", url}, {}, key + "\n");
    }

    // A run that must not hang: half a minute is plenty, even sanitized on a busy machine.
    test::RunResult run_briefly(const std::vector<std::string>& args) {
        test::RunOptions options;
        options.home = home_.path();
        options.working_dir = home_.path();
        options.time_limit = std::chrono::seconds(30);
        return test::run_kelvra(args, options);
    }
};

TEST_F(ProfileCommand, AddListUseRemove) {
    EXPECT_EQ(run_plain({"profile", "list"}).out, "No profiles. Add one with: kelvra profile add <name>\n");

    const auto first = add("prod", hub_.url(), "  kv_prod_0123456789abcdef  \r");
    EXPECT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(first.out, "Profile 'prod' added (set as active).\n");
    EXPECT_THAT(store_text(), HasSubstr("api_key = \"kv_prod_0123456789abcdef\""));
    EXPECT_EQ(std::filesystem::status(store_path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const auto second = add("dev", "HTTPS://Dev.Example", "kv_dev_abcdefghijkl9876");
    EXPECT_EQ(second.out, "Profile 'dev' added.\nTo use it: kelvra profile use dev\n");
    EXPECT_THAT(store_text(), HasSubstr("base_url = \"HTTPS://Dev.Example\""));
    // Re-adding the active profile neither announces nor suggests anything.
    EXPECT_EQ(add("prod", hub_.url(), "kv_prod_0123456789abcdef").out, "Profile 'prod' added.\n");

    EXPECT_EQ(run_plain({"profile", "list"}).out,
              "  dev                       HTTPS://Dev.Example  kv_dev_a…9876\n"
              "▶ prod                      " + hub_.url() + "  kv_prod_…cdef\n");

    EXPECT_EQ(run_plain({"profile", "use", "dev"}).out, "Active profile set to 'dev'.\n");
    EXPECT_THAT(store_text(), HasSubstr("active = \"dev\""));
    const auto unknown = run_plain({"profile", "use", "qa"});
    EXPECT_EQ(unknown.exit_code, 1);
    EXPECT_EQ(unknown.err, "error: profile 'qa' not found — run `kelvra profile list` to see available profiles\n");

    EXPECT_EQ(run_plain({"profile", "remove", "dev"}).out,
              "Profile 'dev' removed. Active profile switched to 'prod'.\n");
    EXPECT_EQ(run_plain({"profile", "remove", "prod"}).out, "Profile 'prod' removed. No profiles remaining.\n");
    EXPECT_EQ(run_plain({"profile", "remove", "prod"}).err, "error: profile 'prod' not found\n");
}

TEST_F(ProfileCommand, AddChecksUrlsAndKeyBeforeWriting) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> stdin_text;
        int exit_code;
        std::string err;
    };
    const std::string clear = "error: --base-url must use https:// for a server on another computer; http:// would "
                              "send the API key in clear text (got: http://hub.example)\n";
    const Case cases[] = {
        {{"--base-url", "http://hub.example"}, "k\n", 1, clear},
        // A URL every request would refuse is refused here, with the client's words.
        {{"--base-url", " https://hub.example"}, "k\n", 1,
         "error: --base-url: the URL is not an absolute http or https URL (got:  https://hub.example)\n"},
        {{"--base-url", " http://localhost:9"}, "k\n", 1, "error: --base-url: the URL is not an absolute http"},
        // A raw "@" in the password hides the host: that is what is said, not "another computer".
        {{"--base-url", "http://ops:s3@cr@127.0.0.1:9"}, "k\n", 1,
         "error: --base-url: the URL's user information holds a raw \"@\", \"/\", \"?\" or \"#\": write them as "
         "%40, %2F, %3F and %23 (got: http://***@127.0.0.1:9)\n"},
        // The calls' paths follow a base URL: a query or fragment would swallow them.
        {{"--base-url", "https://hub.example/?tenant=a"}, "k\n", 1,
         "error: --base-url: the URL holds a query or fragment (\"?\" or \"#\"), which paths cannot follow: write "
         "\"?\" and \"#\" in the user information as %3F and %23 (got: https://hub.example/?tenant=a)\n"},
        {{"--base-url", "https://hub.example", "--web-app-url", "https://ops.example/#board"}, "k\n", 1,
         "error: --web-app-url: the URL holds a query or fragment"},
        {{"--base-url", "ftp://hub"}, "k\n", 1,
         "error: --base-url must start with https:// (or http:// for this computer) (got: ftp://hub)\n"},
        {{"--web-app-url", "HTTPS://app"}, "k\n", 1,
         "error: --web-app-url must start with https:// or http:// (got: HTTPS://app)\n"},
        {{}, std::nullopt, 1, "error: no API key on stdin\n"},
        {{}, " \t\n", 1, "error: the API key cannot be empty\n"},
        {{"--api-key", "kv_a b"}, std::nullopt, 2, "must be printable ASCII without spaces, as issued by the hub"},
        {{}, "kv_é\n", 2, "must be printable ASCII without spaces"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"profile", "add", "x"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = run_plain(args, {}, c.stdin_text);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.err));
        EXPECT_FALSE(std::filesystem::exists(store_path())) << r.err;
    }
    // A loopback host may use plain HTTP; a key on the command line is warned about.
    const auto loopback = run_plain({"profile", "add", "x", "--base-url", "http://LOCALHOST:9", "--api-key", "kv_k"});
    EXPECT_EQ(loopback.exit_code, 0) << loopback.err;
    EXPECT_THAT(loopback.err, HasSubstr("warning: --api-key is visible in process listings (ps aux) and shell "
                                        "history.\n         Leave it out to be asked for the key, or pipe it on "
                                        "stdin.\n"));
    EXPECT_THAT(store_text(), HasSubstr("base_url = \"http://LOCALHOST:9\""));
}

// A password written into a hub URL is a secret, whatever it holds: refusals, the list and
// the card show "***" where the user information was, and nothing of it.
TEST_F(ProfileCommand, APasswordInTheUrlShowsAsAMark) {
    const std::string local = "http://127.0.0.1:" + std::to_string(hub_->port());
    const std::string closed = "https://127.0.0.1:1";
    for (const auto password : kUrlPasswords) {
        const std::string named(password);
        // User information makes a loopback address another computer: the refusal says so,
        // unless a raw "@", "/", "?" or "#" leaves the host in doubt, which comes first.
        const auto remote = add("x", with_credentials(local, password), "kv_k");
        EXPECT_EQ(remote.exit_code, 1) << named;
        const bool raw = named.find_first_of("@/?#") != std::string::npos;
        EXPECT_THAT(remote.err, HasSubstr(raw ? "user information" : "for a server on another computer"))
            << named;
        EXPECT_THAT(remote.err, HasSubstr("(got: " + shown_with_mark(local) + ")")) << named;
        const auto web = run_plain({"profile", "add", "x", "--web-app-url", with_credentials("HTTPS://app", password)},
                                   {}, "kv_k\n");
        EXPECT_THAT(web.err, HasSubstr("(got: " + shown_with_mark("HTTPS://app") + ")")) << named;
        const auto secure = add("x", with_credentials(closed, password), "kv_k");
        if (secure.exit_code != 0) {
            EXPECT_THAT(secure.err, HasSubstr("(got: " + shown_with_mark(closed) + ")")) << named;
        }
        for (const auto& r : {remote, web, secure}) EXPECT_FALSE(shows_credentials(r.err)) << r.err;

        // A closed local port: whoami fails at once, with no name to look up.
        write_store("active = \"cred\"\n\n[profiles.cred]\napi_key = \"kv_cred_0123456789abcdef\"\nbase_url = \"" +
                    with_credentials(closed, password) + "\"\n");
        const auto list = run_plain({"profile", "list"});
        EXPECT_EQ(list.out, "▶ cred                      " + shown_with_mark(closed) + "  kv_cred_…cdef\n") << named;
        const auto whoami = run_plain({"profile", "whoami"},
                                      {{"KELVRA_HUB_URL", with_credentials("https://other.example", password)}});
        EXPECT_THAT(whoami.out, HasSubstr("Server         : " + shown_with_mark(closed) + "\n")) << named;
        EXPECT_THAT(whoami.out, HasSubstr("Sources        : FAILED — connecting to " + shown_with_mark(closed) + "/v1/"))
            << named << "\n" << whoami.out;
        EXPECT_THAT(whoami.err, HasSubstr("KELVRA_HUB_URL " + shown_with_mark("https://other.example") +
                                          " is not used here"))
            << named;
        EXPECT_FALSE(shows_credentials(list.out + list.err + whoami.out + whoami.err))
            << list.out << list.err << whoami.out << whoami.err;
    }
}

// A password with a raw "@" before a "#" or "?" makes a URL name two hosts: the URL parser
// goes to the first, the eye reads the last. From every source it is refused before any
// request, the reason first, and none of the password shows; "%40" for the "@" works.
TEST_F(ProfileCommand, AUrlNamingTwoHostsReachesNeither) {
    RunningHub parsed;  // the host the URL parser would find in the password
    const std::string meant = hub_.url().substr(std::string("http://").size());
    const std::string shown = "http://***@" + meant;
    const std::string reason = "the URL holds an \"@\" that does not end its user information";
    const auto no_secret = [](const test::RunResult& r) { return !shows_credentials(r.out + r.err); };
    for (const char* mark : {"#", "?"}) {
        const std::string url = "http://bob:Pw1@" + parsed.url().substr(7) + mark + "Pw2@" + meant;
        const std::vector<std::pair<std::string, std::string>> env = {{"KELVRA_HUB_URL", url},
                                                                      {"KELVRA_API_KEY", hub_.tenant_key()}};
        const std::vector<std::string> window = {"flights", "--from", "2026-06-15", "--to", "2026-06-16"};
        const auto flights = run_plain(window, env);
        EXPECT_EQ(flights.exit_code, 1) << mark;
        EXPECT_EQ(flights.err, "error: connecting to " + shown + "/v1/flights: " + reason +
                                   ": write \"@\", \"/\", \"?\" and \"#\" in the user information as %40, %2F, %3F "
                                   "and %23, and any other \"@\" as %40\n")
            << mark;
        std::vector<std::string> json_window = window;
        json_window.insert(json_window.begin(), "--json");
        const auto json = run_plain(json_window, env);
        EXPECT_EQ(json.exit_code, 1) << mark;
        EXPECT_THAT(json.out + json.err, HasSubstr("connecting to " + shown + "/v1/flights: the URL holds an \\\"@\\\" "
                                                   "that does not end its user information"))
            << mark << json.out << json.err;

        const auto added = add("two", url, "kv_k");
        EXPECT_EQ(added.exit_code, 1) << mark;
        EXPECT_THAT(added.err, HasSubstr("--base-url: " + reason)) << mark;
        EXPECT_THAT(added.err, HasSubstr("(got: " + shown + ")")) << mark;

        write_store("active = \"two\"\n\n[profiles.two]\napi_key = \"kv_two_0123456789abcdef\"\nbase_url = \"" + url +
                    "\"\n");
        const auto list = run_plain({"profile", "list"});
        EXPECT_EQ(list.out, "▶ two                       " + shown + "  kv_two_0…cdef\n") << mark;
        const auto whoami = run_plain({"profile", "whoami"});
        EXPECT_THAT(whoami.out, HasSubstr("Server         : " + shown + "\n")) << mark;
        EXPECT_THAT(whoami.out, HasSubstr("Sources        : FAILED — connecting to " + shown + "/v1/sources\n"))
            << whoami.out;
        const auto login = run_plain({"login"});
        EXPECT_THAT(login.err, HasSubstr(reason)) << mark << login.err;
        std::filesystem::remove(store_path());

        std::ofstream(home_.path() / ".env") << "KELVRA_HUB_URL=\"" << url << "\"\nKELVRA_API_KEY=" << hub_.tenant_key()
                                             << "\n";
        const auto dotenv = run_plain({"login"});
        EXPECT_EQ(dotenv.exit_code, 1) << mark;
        EXPECT_THAT(dotenv.err, HasSubstr("connecting to " + shown + "/v1/sources: " + reason)) << dotenv.err;
        std::filesystem::remove(home_.path() / ".env");

        for (const auto& r : {flights, json, added, list, whoami, login, dotenv}) EXPECT_TRUE(no_secret(r)) << r.out << r.err;
        EXPECT_EQ(hub_->requests().size(), 0u) << mark;
        EXPECT_EQ(parsed->requests().size(), 0u) << mark;
    }

    // The "@" written as %40, and a hub under a path, reach the hub meant.
    const auto encoded = run_plain({"login"}, {{"KELVRA_HUB_URL", "http://bob:Pw1%40Pw2@" + meant},
                                              {"KELVRA_API_KEY", hub_.tenant_key()}});
    EXPECT_EQ(encoded.exit_code, 0) << encoded.err;
    const auto under_path = run_plain({"login"}, {{"KELVRA_HUB_URL", hub_.url() + "/hub/"},
                                                 {"KELVRA_API_KEY", hub_.tenant_key()}});
    EXPECT_EQ(hub_->requests().matching("GET", "/hub/v1/sources").size(), 1u) << under_path.err;
    EXPECT_EQ(parsed->requests().size(), 0u);
}

// The hint is a command to paste: a name the shell would split or expand is quoted.
TEST_F(ProfileCommand, UseHintQuotesTheNameForTheShell) {
    add("prod", hub_.url(), "kv_prod_0123456789abcdef");
    const struct {
        std::string name, shown;
    } cases[] = {{"dev-2.eu", "dev-2.eu"}, {"my prod", "'my prod'"}, {"it's", "'it'\\''s'"}, {"$HOME", "'$HOME'"}};
    for (const auto& c : cases) {
        const auto r = add(c.name, hub_.url(), "kv_dev_abcdefghijkl9876");
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out, "Profile '" + c.name + "' added.\nTo use it: kelvra profile use " + c.shown + "\n");
    }
}

TEST_F(ProfileCommand, RemoveDeletesTheTenantWhenASecretIsAtHand) {
    const std::string tenant = "5a1f0c3e-2b4d-4e6f-8a9b-0c1d2e3f4a5b";
    const std::string store = "active = \"wiz\"\n\n[profiles.wiz]\napi_key = \"kv_wizard_key_123456\"\nbase_url = \"" +
                              hub_.url() + "\"\ntenant_id = \"" + tenant + "\"\n";
    write_store(store);
    const auto local = run_plain({"profile", "remove", "wiz"});
    EXPECT_EQ(local.exit_code, 0);
    EXPECT_EQ(local.err, "warning: KELVRA_ADMIN_SECRET not set — profile removed locally only.\nTo also remove the "
                         "server tenant, run:\nkelvra admin remove-tenant " + tenant + "\n");
    EXPECT_EQ(hub_->requests().size(), 0u);

    write_store(store);
    const auto deleted = run_plain({"profile", "remove", "wiz"}, {{"KELVRA_ADMIN_SECRET", hub_->admin_secret()}});
    EXPECT_EQ(deleted.out, "Tenant " + tenant + " deleted from server.\nProfile 'wiz' removed. No profiles remaining.\n");
    EXPECT_EQ(hub_->requests().matching("DELETE", "/v1/admin/tenants/" + tenant).size(), 1u);

    write_store(store);
    const auto refused = run_plain({"profile", "remove", "wiz"}, {{"KELVRA_ADMIN_SECRET", "wrong"}});
    EXPECT_EQ(refused.exit_code, 0);
    EXPECT_THAT(refused.err, HasSubstr("warning: could not delete tenant from server: API returned 401"));
    EXPECT_THAT(store_text(), Not(HasSubstr("wiz")));
}

TEST_F(ProfileCommand, WhoamiChecksTheActiveProfilesOwnHub) {
    EXPECT_EQ(run_plain({"profile", "whoami"}).err,
              "error: No active profile. Run `kelvra profile use <name>` first.\n");
    add("demo", hub_.url(), hub_.tenant_key());

    // The same hub apart from a trailing "/" is no other hub.
    const auto same = run_plain({"profile", "whoami"}, {{"KELVRA_HUB_URL", hub_.url() + "//"}});
    EXPECT_EQ(same.exit_code, 0) << same.err;
    EXPECT_THAT(same.err, IsEmpty());
    EXPECT_EQ(same.out, "Active profile : demo\nServer         : " + hub_.url() +
                            "\nKey            : kv_demo_…8f60\n"
                            "Source         : halvo  connected   2026-06-15 06:00 UTC\n"
                            "Source         : tirna  not applicable (imported packages)\n");

    const auto other = run_plain({"profile", "whoami"}, {{"KELVRA_HUB_URL", "https://elsewhere.example"}});
    EXPECT_EQ(other.err, "note: profile whoami checks the active profile 'demo'; KELVRA_HUB_URL "
                         "https://elsewhere.example is not used here\n");
    // Credentials in the URL (a password holding '@') show as a mark in the note.
    const auto with_password =
        run_plain({"profile", "whoami"}, {{"KELVRA_HUB_URL", "https://u:Pw1@Pw2@elsewhere.example"}});
    EXPECT_EQ(with_password.err, "note: profile whoami checks the active profile 'demo'; KELVRA_HUB_URL "
                                 "https://***@elsewhere.example is not used here\n");
    // A line break in the value cannot forge a second note.
    std::ofstream(home_.path() / ".env") << "KELVRA_HUB_URL=\"https://elsewhere.example\nnote: forged\"\n";
    const auto forged = run_plain({"profile", "whoami"});
    EXPECT_EQ(forged.err, "note: profile whoami checks the active profile 'demo'; KELVRA_HUB_URL "
                          "https://elsewhere.example note: forged is not used here\n");
    std::filesystem::remove(home_.path() / ".env");
    EXPECT_THAT(other.out, HasSubstr("Source         : halvo"));

}

// A key that is not confirmed prints the whole card and ends with the failure's exit code; the
// error report adds only what the FAILED line does not already say.
TEST_F(ProfileCommand, WhoamiEndsWithTheCodeOfAnUnconfirmedKey) {
    const std::string card_head = "Active profile : demo\nServer         : " + hub_.url() + "\nKey            : ";
    add("demo", hub_.url(), "kv_wrong_key_00000000");
    const auto refused = run_plain({"profile", "whoami"});
    EXPECT_EQ(refused.exit_code, 3);
    EXPECT_EQ(refused.out, card_head + "kv_wrong…0000\nSources        : FAILED — API returned 401 Unauthorized: invalid API key\n");
    EXPECT_EQ(refused.err, "error: could not confirm the API key of profile 'demo'\n");

    add("demo", hub_.url(), hub_.tenant_key());
    const struct {
        int status;
        int exit_code;
    } answers[] = {{403, 3}, {503, 7}, {500, 7}};
    for (const auto& a : answers) {
        hub_->clear_overrides();
        test_hub::Override answer;
        answer.status = a.status;
        answer.body = "{}";
        hub_->set_override("GET", "/v1/sources/halvo/connection", answer);
        const auto r = run_plain({"profile", "whoami"});
        EXPECT_EQ(r.exit_code, a.exit_code) << a.status;
        EXPECT_THAT(r.out, HasSubstr("\nSources        : FAILED — API returned " + std::to_string(a.status)));
        EXPECT_EQ(r.err, "error: could not confirm the API key of profile 'demo'\n") << a.status;
    }

    hub_.stop();
    const auto down = run_plain({"profile", "whoami"});
    EXPECT_EQ(down.exit_code, 5);
    EXPECT_EQ(down.out, card_head + "kv_demo_…8f60\nSources        : FAILED — connecting to " + hub_.url() +
                            "/v1/sources\n");
    // The cause below "connecting to ..." is what the card leaves out.
    EXPECT_THAT(down.err, HasSubstr("error: could not confirm the API key of profile 'demo': "));
    EXPECT_THAT(down.err, Not(HasSubstr("connecting to")));
}

// A dotfile manager's link stays a link: the store is written to the file it points to.
TEST_F(ProfileCommand, ALinkedStoreIsWrittenThroughTheLink) {
    namespace fs = std::filesystem;
    const fs::path dotfiles = home_.path() / "dotfiles";
    fs::create_directories(dotfiles);
    fs::create_directories(store_path().parent_path());
    fs::create_symlink("../../dotfiles/profiles.toml", store_path());  // dangling until the first save
    EXPECT_EQ(add("prod", hub_.url(), "kv_prod_0123456789abcdef").exit_code, 0);
    EXPECT_EQ(add("dev", hub_.url(), "kv_dev_abcdefghijkl9876").exit_code, 0);
    EXPECT_TRUE(fs::is_symlink(store_path()));
    EXPECT_EQ(fs::read_symlink(store_path()), "../../dotfiles/profiles.toml");
    EXPECT_THAT(store_text(), HasSubstr("[profiles.dev]"));
    EXPECT_THAT(store_text(), HasSubstr("[profiles.prod]"));
    EXPECT_EQ(fs::status(dotfiles / "profiles.toml").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(run_plain({"profile", "use", "dev"}).exit_code, 0);
    EXPECT_TRUE(fs::is_symlink(store_path()));
    EXPECT_THAT(store_text(), HasSubstr("active = \"dev\""));
    const std::vector<std::string> left = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(store_path().parent_path())) names.push_back(e.path().filename());
        for (const auto& e : fs::directory_iterator(dotfiles)) names.push_back(e.path().filename());
        return names;
    }();
    EXPECT_THAT(left, ::testing::UnorderedElementsAre("profiles.toml", "profiles.toml"));  // no temporary left
}

// A pipe in the store's place would hang every command; it is refused at once, as a folder is.
TEST_F(ProfileCommand, AStoreThatIsNoFileIsRefused) {
    std::filesystem::create_directories(store_path().parent_path());
    ASSERT_EQ(::mkfifo(store_path().c_str(), 0600), 0);
    for (const auto& args : std::vector<std::vector<std::string>>{{"profile", "list"}, {"flight", "4711"}}) {
        const auto r = run_briefly(args);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, "error: reading " + store_path().string() + ": not a regular file\n");
    }
    std::filesystem::remove(store_path());
    std::filesystem::create_directory(store_path());
    const auto folder = run_briefly({"profile", "list"});
    EXPECT_EQ(folder.err, "error: reading " + store_path().string() + ": not a regular file\n");
}

// No store can exist below a file in the folder's place: that reads as no store, so hub
// commands run on the environment's URL and key; saving one there says why it cannot.
TEST_F(ProfileCommand, AFileWhereTheFolderShouldBeIsNoStore) {
    for (const std::string file : {".config", ".config/kelvra"}) {
        std::filesystem::remove_all(home_.path() / ".config");
        std::filesystem::create_directories((home_.path() / file).parent_path());
        std::ofstream(home_.path() / file) << "not a folder\n";
        const auto list = run_plain({"profile", "list"});
        EXPECT_EQ(list.exit_code, 0) << file << ": " << list.err;
        EXPECT_EQ(list.out, "No profiles. Add one with: kelvra profile add <name>\n") << file;
        const auto flight = run({"flight", kFlight4711});
        EXPECT_EQ(flight.exit_code, 0) << file << ": " << flight.err;
        const auto added = add("prod", hub_.url(), "kv_prod_0123456789abcdef");
        EXPECT_EQ(added.exit_code, 1) << file;
        EXPECT_EQ(added.err, "error: writing " + store_path().string() + ": Not a directory\n") << file;
    }
}

// The store holds keys: a folder or file others may write is warned about once, and still read.
TEST_F(ProfileCommand, AStoreOthersMayWriteIsWarnedAbout) {
    add("prod", hub_.url(), "kv_prod_0123456789abcdef");
    const auto dir = store_path().parent_path();
    ASSERT_EQ(::chmod(store_path().c_str(), 0620), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0707), 0);
    const auto r = run_plain({"profile", "list"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("prod"));
    EXPECT_EQ(r.err, "warning: " + dir.string() + " is writable by everyone (mode 0707) and holds API keys; run: chmod 700 " +
                         dir.string() + "\nwarning: " + store_path().string() +
                         " is writable by its group (mode 0620) and holds API keys; run: chmod 600 " +
                         store_path().string() + "\n");
    ASSERT_EQ(::chmod(store_path().c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    EXPECT_THAT(run_plain({"profile", "list"}).err, IsEmpty());
}

// Bytes that are not UTF-8 never reach the TOML reader.
TEST_F(ProfileCommand, AStoreInLatin1IsRefused) {
    write_store("[profiles.\xe9]\napi_key = \"k\"\n");
    const auto r = run_plain({"profile", "list"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("error: reading " + store_path().string() + ": "));
    EXPECT_THAT(r.err, HasSubstr("UTF-8"));
}

// A hub URL from the shell beside an active profile: the shell's key goes there, never the profile's.
TEST_F(ProfileCommand, ShellHubUrlNeverGetsTheProfilesKey) {
    add("demo", "http://localhost:" + std::to_string(hub_->port()), "kv_profile_key_000001");
    const auto with_key = run_plain({"flight", kFlight4711},
                                    {{"KELVRA_HUB_URL", hub_.url()}, {"KELVRA_API_KEY", hub_.tenant_key()}});
    EXPECT_EQ(with_key.exit_code, 0) << with_key.err;
    const auto without_key = run_plain({"flight", kFlight4711}, {{"KELVRA_HUB_URL", hub_.url()}});
    EXPECT_EQ(without_key.exit_code, 3) << without_key.err;
    const auto requests = hub_->requests().all();
    ASSERT_FALSE(requests.empty());
    for (const auto& request : requests)
        EXPECT_EQ(request.header("Authorization"), "Bearer " + hub_.tenant_key()) << request.path;
}

}  // namespace
}  // namespace kelvra::test
