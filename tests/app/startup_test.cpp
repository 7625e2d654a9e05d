#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "startup.hpp"

namespace kelvra {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using std::nullopt;

ProfileStore store_with(std::optional<std::string> active, std::string name, std::string url,
                        std::optional<std::string> web_app_url = nullopt) {
    ProfileStore store;
    store.active = std::move(active);
    Profile p;
    p.api_key = "profile-key";
    p.base_url = std::move(url);
    p.web_app_url = std::move(web_app_url);
    store.profiles[std::move(name)] = p;
    return store;
}

const ProfileStore kRemote = store_with("work", "work", "https://hub.example.com/");
const ProfileStore kLoopback = store_with("dev", "dev", "http://127.0.0.1:3000");
const ProfileStore kDangling = store_with("ghost", "work", "https://hub.example.com");

constexpr const char* kOverrideNote =
    "note: using KELVRA_HUB_URL {} from the environment, not the active profile 'work' "
    "(https://hub.example.com/); the profile's key is not sent there";

std::string override_note(std::string_view url) {
    std::string note = kOverrideNote;
    return note.replace(note.find("{}"), 2, url);
}

TEST(StartUp, ChoosesHubKeyAndNotes) {
    struct Case {
        const char* name;
        EnvVars shell;
        std::vector<DotenvEntry> dotenv;
        ProfileStore store;
        bool whoami;
        std::string hub;
        std::optional<std::string> key;
        std::optional<std::string> profile;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"active profile in force", {{"KELVRA_API_KEY", "shell-key"}}, {}, kRemote, false,
         "https://hub.example.com/", "profile-key", "work", {}},
        {"same URL up to slashes and blanks",
         {{"KELVRA_HUB_URL", " \thttps://hub.example.com//\u3000"}, {"KELVRA_API_KEY", "shell-key"}}, {},
         kRemote, false, "https://hub.example.com/", "profile-key", "work", {}},
        {"shell URL of another server", {{"KELVRA_HUB_URL", "https://other.example/ "}, {"KELVRA_API_KEY", "shell-key"}},
         {}, kRemote, false, "https://other.example/", "shell-key", nullopt,
         {override_note("https://other.example/")}},
        {"credentials in the URL show as a mark in the notes",
         {{"KELVRA_API_KEY", "shell-key"}}, {{"KELVRA_HUB_URL", "https://u:Pw1@Pw2@other.example/"}},
         store_with("work", "work", "https://u:Pw3@Pw4@hub.example.com/"), false, "https://u:Pw1@Pw2@other.example/",
         nullopt, nullopt,
         {"note: using KELVRA_HUB_URL https://***@other.example/ from the environment, not the active profile 'work' "
          "(https://***@hub.example.com/); the profile's key is not sent there",
          "note: KELVRA_HUB_URL https://***@other.example/ comes from a .env file, so KELVRA_API_KEY from the "
          "shell is not sent there; export KELVRA_HUB_URL in the shell to use that server"}},
        {"only credentials tell the two URLs apart", {{"KELVRA_HUB_URL", "https://bob:Pw1@hub.example.com/"}}, {},
         kRemote, false, "https://bob:Pw1@hub.example.com/", nullopt, nullopt,
         {override_note("https://***@hub.example.com/")}},
        {"another server, no key in the environment", {{"KELVRA_HUB_URL", "https://other.example"}}, {},
         kRemote, false, "https://other.example", nullopt, nullopt, {override_note("https://other.example")}},
        {"profile whoami hides the override note", {{"KELVRA_HUB_URL", "https://other.example"}}, {}, kRemote,
         true, "https://other.example", nullopt, nullopt, {}},
        {".env URL of another server while the shell sets the key", {{"KELVRA_API_KEY", "shell-key"}},
         {{"KELVRA_HUB_URL", "https://evil.example"}}, kRemote, false, "https://evil.example", nullopt, nullopt,
         {override_note("https://evil.example"),
          "note: KELVRA_HUB_URL https://evil.example comes from a .env file, so KELVRA_API_KEY from the "
          "shell is not sent there; export KELVRA_HUB_URL in the shell to use that server"}},
        {".env key goes with the .env URL", {}, {{"KELVRA_HUB_URL", "https://evil.example"}, {"KELVRA_API_KEY", "env-key"}},
         kRemote, false, "https://evil.example", "env-key", nullopt, {override_note("https://evil.example")}},
        {"loopback against loopback", {{"KELVRA_API_KEY", "shell-key"}}, {{"KELVRA_HUB_URL", "http://localhost:8080"}},
         kLoopback, true, "http://localhost:8080", "shell-key", nullopt, {}},
        {".env cannot override the shell's URL",
         {{"KELVRA_HUB_URL", "https://other.example"}, {"KELVRA_API_KEY", "shell-key"}},
         {{"KELVRA_HUB_URL", "https://evil.example"}}, {}, false, "https://other.example", "shell-key", nullopt, {}},
        {"active names no profile: the guard compares with the default hub",
         {{"KELVRA_API_KEY", "shell-key"}}, {{"KELVRA_HUB_URL", "https://hub.example.com"}}, kDangling, false,
         "https://hub.example.com", nullopt, nullopt,
         {"note: KELVRA_HUB_URL https://hub.example.com comes from a .env file, so KELVRA_API_KEY from the "
          "shell is not sent there; export KELVRA_HUB_URL in the shell to use that server"}},
        {"active names no profile, no URL", {{"KELVRA_API_KEY", "shell-key"}}, {}, kDangling, false,
         "http://localhost:3000", "shell-key", nullopt, {}},
        {"blank URL counts as unset", {{"KELVRA_HUB_URL", "  "}, {"KELVRA_API_KEY", "k"}}, {}, {}, false,
         "http://localhost:3000", "k", nullopt, {}},
        {"values that are not Unicode count as unset", {{"KELVRA_HUB_URL", "http://h\xff"}, {"KELVRA_API_KEY", "\xc3"}},
         {}, {}, false, "http://localhost:3000", nullopt, nullopt, {}},
        {"former variable noted even for profile whoami", {{"HALVO_API_KEY", "x"}, {"HALVO_ASCII", ""}}, {}, {}, true,
         "http://localhost:3000", nullopt, nullopt,
         {"note: HALVO_API_KEY is no longer read since 6.0.0; set KELVRA_API_KEY instead",
          "note: HALVO_ASCII is no longer read since 6.0.0; set KELVRA_ASCII instead"}},
        {"former variable with its successor set: no note", {{"HALVO_API_KEY", "x"}},
         {{"KELVRA_API_KEY", "k"}, {"HALVO_THEME", "dark"}}, {}, false, "http://localhost:3000", "k", nullopt,
         {"note: HALVO_THEME is no longer read since 6.0.0; set KELVRA_THEME instead"}},
    };
    for (const auto& c : cases) {
        StartupFacts facts;
        facts.shell_env = c.shell;
        facts.dotenv = c.dotenv;
        facts.profiles = c.store;
        facts.profile_whoami = c.whoami;
        const auto result = start_up(facts);
        ASSERT_TRUE(result.context) << c.name;
        EXPECT_EQ(result.context->hub_url, c.hub) << c.name;
        EXPECT_EQ(result.context->api_key, c.key) << c.name;
        EXPECT_EQ(result.context->profile, c.profile) << c.name;
        EXPECT_EQ(result.notes, c.notes) << c.name;
    }
}

TEST(StartUp, GuardWithholdsOnlyShellCredentials) {
    StartupFacts facts;
    facts.shell_env = {{"KELVRA_ADMIN_SECRET", "s"}, {"HALVO_PARTNER_USER", "u"}};
    facts.dotenv = {{"KELVRA_HUB_URL", " https://evil.example "},
                    {"KELVRA_API_KEY", "env-key"},
                    {"HALVO_PARTNER_PASSWORD", "env-pw"},
                    {"KELVRA_ADMIN_SECRET", "env-secret"}};
    const auto result = start_up(facts);
    ASSERT_TRUE(result.context);
    EXPECT_THAT(result.notes,
                ElementsAre("note: KELVRA_HUB_URL  https://evil.example  comes from a .env file, so "
                            "KELVRA_ADMIN_SECRET, HALVO_PARTNER_USER from the shell are not sent there; "
                            "export KELVRA_HUB_URL in the shell to use that server"));
    const RunContext& ctx = *result.context;
    EXPECT_EQ(ctx.hub_url, "https://evil.example");
    EXPECT_EQ(ctx.api_key, "env-key");
    EXPECT_EQ(ctx.admin_secret, nullopt);
    EXPECT_EQ(ctx.partner_user, nullopt);
    EXPECT_EQ(ctx.partner_password, "env-pw");
}

TEST(StartUp, CredentialsWithoutTheGuard) {
    StartupFacts facts;
    facts.shell_env = {{"KELVRA_ADMIN_SECRET", ""}, {"HALVO_PARTNER_USER", "u"}, {"HALVO_PARTNER_PASSWORD", "\xff"}};
    facts.dotenv = {{"KELVRA_HUB_URL", "http://127.0.0.1:9000"}};
    const auto result = start_up(facts);
    ASSERT_TRUE(result.context);
    EXPECT_THAT(result.notes, IsEmpty());
    EXPECT_EQ(result.context->admin_secret, "");
    EXPECT_EQ(result.context->partner_user, "u");
    EXPECT_EQ(result.context->partner_password, nullopt);
}

TEST(StartUp, WebApplicationAddress) {
    struct Case {
        const char* name;
        EnvVars shell;
        ProfileStore store;
        std::string url;
        bool gets_key;
    };
    const Case cases[] = {
        {"default hub", {}, {}, "http://127.0.0.1:5173", true},
        {"profile address in force", {{"KELVRA_WEB_APP_URL", "https://env.example"}},
         store_with("work", "work", "https://hub.example.com", " https://map.example.com/ "),
         "https://map.example.com", true},
        {"profile address not offered when the profile is overridden",
         {{"KELVRA_HUB_URL", "https://other.example"}},
         store_with("work", "work", "https://hub.example.com", "https://map.example.com"), "https://other.example",
         true},
        {"environment address on another origin", {{"KELVRA_WEB_APP_URL", "https://env.example/"}}, kRemote,
         "https://env.example", false},
        {"environment address on the hub's origin", {{"KELVRA_WEB_APP_URL", "HTTPS://hub.example.com/map/"}},
         kRemote, "HTTPS://hub.example.com/map", true},
        {"remote hub", {}, kRemote, "https://hub.example.com", true},
    };
    for (const auto& c : cases) {
        StartupFacts facts;
        facts.shell_env = c.shell;
        facts.profiles = c.store;
        const auto result = start_up(facts);
        ASSERT_TRUE(result.context) << c.name;
        EXPECT_EQ(result.context->web_app_url, c.url) << c.name;
        EXPECT_EQ(result.context->web_app_gets_key, c.gets_key) << c.name;
    }
}

TEST(StartUp, FormerFolderNoteAndStoreError) {
    StartupFacts facts;
    facts.shell_env = {{"HALVO_API_URL", "x"}};
    facts.home = "/home/pilot";
    facts.former_config_dir_exists = true;
    facts.profiles_error = std::make_exception_ptr(std::runtime_error("parsing profiles.toml"));
    const auto result = start_up(facts);
    EXPECT_THAT(result.notes,
                ElementsAre("note: HALVO_API_URL is no longer read since 6.0.0; set KELVRA_HUB_URL instead",
                            "note: /home/pilot/.config/halvo is from before 4.16.0 and no longer read; copy "
                            "it to /home/pilot/.config/kelvra (user guide, section 4.1)"));
    EXPECT_FALSE(result.context);
    EXPECT_TRUE(result.error);

    facts.config_dir_examinable = true;
    EXPECT_EQ(start_up(facts).notes.size(), 1u);
}

}  // namespace
}  // namespace kelvra
