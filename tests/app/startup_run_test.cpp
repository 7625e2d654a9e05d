// Start-up through the real binary: a temporary HOME and working folder per run.
#include <fstream>

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/process_runner.hpp"
#include "support/temp_dir.hpp"
#include "support/url_credentials.hpp"

namespace kelvra {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using test::RunOptions;
using test::run_kelvra;
using test::run_program;

constexpr const char* kNoKey =
    "No API key configured. Either:\n- Run `kelvra profile add <name>` then `kelvra profile use <name>`\n"
    "- Set KELVRA_API_KEY in your .env file";
constexpr const char* kProfileKey = "kv_profile_0123456789abcdef";

class StartupRun : public ::testing::Test {
protected:
    StartupRun() : work_(home_.path() / "work" / "deep") { fs::create_directories(work_); }

    RunOptions options(std::vector<std::pair<std::string, std::string>> env = {}) const {
        RunOptions o;
        o.home = home_.path();
        o.working_dir = work_;
        o.env = std::move(env);
        return o;
    }
    void write(const fs::path& file, const std::string& text) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path profiles_file() const { return home_.path() / ".config" / "kelvra" / "profiles.toml"; }
    void save_active_profile() const {
        write(profiles_file(), std::string("active = \"work\"\n\n[profiles.work]\napi_key = \"") + kProfileKey +
                                   "\"\nbase_url = \"https://hub.example.com\"\n");
    }

    test::TempDir home_;
    fs::path work_;
};

TEST_F(StartupRun, NoKeyEndsWithExitThree) {
    auto plain = run_kelvra({"login"}, options());
    EXPECT_EQ(plain.exit_code, 3);
    EXPECT_EQ(plain.err, std::string("error: ") + kNoKey + "\n");
    EXPECT_EQ(plain.out, "");

    auto json = run_kelvra({"--json", "login"}, options());
    EXPECT_EQ(json.exit_code, 3);
    EXPECT_EQ(json.err, std::string(R"({"error":{"exit_code":3,"kind":"unauthorized","message":"No API key )"
                                    R"(configured. Either:\n- Run `kelvra profile add <name>` then `kelvra )"
                                    R"(profile use <name>`\n- Set KELVRA_API_KEY in your .env file"}})") +
                            "\n");

    auto tui = run_kelvra({"tui"}, options());
    EXPECT_EQ(tui.exit_code, 3);
    EXPECT_FALSE(fs::exists(home_.path() / ".config"));
}

TEST_F(StartupRun, BrokenProfileStoreEndsWithExitOne) {
    write(profiles_file(), "[profiles.a]\nbase_url = \"https://hub.example.com\"\n");
    auto run = run_kelvra({"login"}, options({{"KELVRA_API_KEY", "k"}}));
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_THAT(run.err, ::testing::StartsWith("error: parsing " + profiles_file().string()));
    // man and completions never read it.
    EXPECT_EQ(run_kelvra({"completions", "bash"}, options()).exit_code, 0);
}

TEST_F(StartupRun, DotenvFromAParentFolderNeverOverridesTheShell) {
    save_active_profile();
    write(home_.path() / "work" / ".env",
          "# team settings\nexport KELVRA_HUB_URL=\"https://env.example\"\nKELVRA_API_KEY='env-key'\n");

    // The shell's URL wins over the .env one, and the .env is found two folders up.
    auto shell_url = run_kelvra({"login"}, options({{"KELVRA_HUB_URL", "https://shell.example"}}));
    EXPECT_NE(shell_url.exit_code, 3);  // the .env key is in force: past the key gate
    EXPECT_THAT(shell_url.err, HasSubstr("note: using KELVRA_HUB_URL https://shell.example from the environment, "
                                         "not the active profile 'work' (https://hub.example.com)"));
    EXPECT_THAT(shell_url.err, Not(HasSubstr("env.example")));

    // From .env alone, the shell's key is withheld from that server.
    auto guarded = run_kelvra({"login"}, options({{"KELVRA_API_KEY", "shell-key"}}));
    EXPECT_EQ(guarded.exit_code, 3);
    EXPECT_THAT(guarded.err, HasSubstr("note: KELVRA_HUB_URL https://env.example comes from a .env file, so "
                                       "KELVRA_API_KEY from the shell is not sent there"));
}

// The notes name both URLs with "***" where credentials were, so the two never read alike
// when only one carries any; nothing of the credentials shows.
TEST_F(StartupRun, NotesShowCredentialsInHubUrlsAsAMark) {
    for (const auto password : test::kUrlPasswords) {
        write(profiles_file(), std::string("active = \"work\"\n\n[profiles.work]\napi_key = \"") + kProfileKey +
                                   "\"\nbase_url = \"" + test::with_credentials("https://hub.example.com", password) +
                                   "\"\n");
        const auto shell =
            run_kelvra({"profile", "list"}, options({{"KELVRA_HUB_URL", test::with_credentials("https://shell.example", password)}}));
        EXPECT_THAT(shell.err, HasSubstr("note: using KELVRA_HUB_URL https://***@shell.example from the environment, "
                                         "not the active profile 'work' (https://***@hub.example.com)"))
            << password;
        save_active_profile();
        write(work_ / ".env", "KELVRA_HUB_URL=\"" + test::with_credentials("https://env.example", password) + "\"\n");
        const auto guarded = run_kelvra({"profile", "list"}, options({{"KELVRA_API_KEY", "shell-key"}}));
        EXPECT_THAT(guarded.err, HasSubstr("note: KELVRA_HUB_URL https://***@env.example comes from a .env file"))
            << password;
        for (const auto& run : {shell, guarded})
            EXPECT_FALSE(test::shows_credentials(run.out + run.err)) << run.out << run.err;
    }
    // Without credentials the URL is shown as it is; an "@" anywhere is masked up to it.
    fs::remove(work_ / ".env");
    write(profiles_file(), std::string("active = \"work\"\n\n[profiles.work]\napi_key = \"") + kProfileKey +
                               "\"\nbase_url = \"https://hub.example.com/@team\"\n");
    const auto plain = run_kelvra({"profile", "list"}, options({{"KELVRA_HUB_URL", "https://shell.example"}}));
    EXPECT_THAT(plain.err, HasSubstr("note: using KELVRA_HUB_URL https://shell.example from the environment, not the "
                                     "active profile 'work' (https://***@team)"));
}

TEST_F(StartupRun, DotenvHubWithALaterSchemeMarkIsNotTakenForThisMachine) {
    // The default hub is local; the URL parser sends this one to 127.0.0.2, not to localhost.
    write(work_ / ".env", "KELVRA_HUB_URL=http:/127.0.0.2:9/x://localhost\n");
    auto run = run_kelvra({"login"}, options({{"KELVRA_API_KEY", "shell-key"}}));
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_THAT(run.err, HasSubstr("note: KELVRA_HUB_URL http:/127.0.0.2:9/x://localhost comes from a .env file, "
                                   "so KELVRA_API_KEY from the shell is not sent there"));
}

TEST_F(StartupRun, DotenvHubIsComparedByTheHostTheParserReads) {
    // "http:///h" reaches host h: a .env URL of that form is another server than the profile's.
    write(profiles_file(), std::string("active = \"work\"\n\n[profiles.work]\napi_key = \"") + kProfileKey +
                               "\"\nbase_url = \"http:///hub.example.com\"\n");
    write(work_ / ".env", "KELVRA_HUB_URL=http:///127.0.0.2:9\n");
    auto run = run_kelvra({"login"}, options({{"KELVRA_API_KEY", "shell-key"}}));
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_THAT(run.err, HasSubstr("note: KELVRA_HUB_URL http:///127.0.0.2:9 comes from a .env file, so "
                                   "KELVRA_API_KEY from the shell is not sent there"));
}

// A file-size limit makes the store's save fail like any write: a message, exit 1, the
// temporary file removed and the old store whole.
TEST_F(StartupRun, FileSizeLimitFailsTheSaveAndKeepsTheStore) {
    std::string store = "active = \"p00\"\n";
    for (int i = 10; i < 50; ++i)
        store += "\n[profiles.p" + std::to_string(i) + "]\napi_key = \"" + kProfileKey +
                 "\"\nbase_url = \"https://hub.example.com\"\n";
    write(profiles_file(), store);
    auto o = options();
    o.stdin_text = "kv_new_0123456789abcdef\n";
    const auto run = run_program("/bin/sh",
                                 {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", test::kelvra_binary().string(), "profile",
                                  "add", "new", "--base-url", "https://hub.example.com"},
                                 o);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr("error: writing " + profiles_file().string()));
    EXPECT_THAT(run.err, HasSubstr("File too large"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(profiles_file().parent_path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"profiles.toml"});
    std::ifstream in(profiles_file());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), store);
}

// A store that cannot be read is an error, never an empty store; a broken .env is passed over.
TEST_F(StartupRun, ALinkLoopAtTheStoreIsAReadError) {
    fs::create_directories(profiles_file().parent_path());
    fs::create_symlink("profiles.toml", profiles_file());
    fs::create_symlink(".env", work_ / ".env");
    for (const auto& args : {std::vector<std::string>{"profile", "list"}, {"login"}}) {
        const auto run = run_kelvra(args, options({{"KELVRA_API_KEY", "k"}}));
        EXPECT_EQ(run.exit_code, 1) << args.back();
        EXPECT_EQ(run.err, "error: reading " + profiles_file().string() + ": Too many levels of symbolic links\n");
        EXPECT_EQ(run.out, "");
    }
}

// The store's mode check looks where the file really lives: behind a link, the target and
// the target's folder; each writable place is named once.
TEST_F(StartupRun, StoreModeWarningsFollowTheLink) {
    const fs::path dir = profiles_file().parent_path();
    const fs::path elsewhere = home_.path() / "dotfiles";
    const fs::path target = elsewhere / "profiles.toml";
    const std::string file_warning = "warning: " + target.string() +
                                     " is writable by everyone (mode 0666) and holds API keys; run: chmod 600 " +
                                     target.string() + "\n";
    const std::string folder_warning = "warning: " + elsewhere.string() +
                                       " is writable by everyone (mode {}) and holds API keys; move " +
                                       target.string() + " to a private folder\n";
    const auto with_mode = [](std::string text, const char* mode) { return text.replace(text.find("{}"), 2, mode); };
    struct Case {
        const char* name;
        bool linked;
        mode_t dir_mode, elsewhere_mode, file_mode;
        std::string err;
    };
    const Case cases[] = {
        {"plain file in a 0777 folder", false, 0777, 0755, 0600,
         "warning: " + dir.string() + " is writable by everyone (mode 0777) and holds API keys; run: chmod 700 " +
             dir.string() + "\n"},
        {"link to a file in a 0777 folder", true, 0700, 0777, 0600, with_mode(folder_warning, "0777")},
        {"link to a file in a sticky 1777 folder", true, 0700, 01777, 0600, with_mode(folder_warning, "1777")},
        {"link to a 0666 file", true, 0700, 0755, 0666, file_warning},
        {"link to a 0666 file in a 0777 folder", true, 0700, 0777, 0666, with_mode(folder_warning, "0777") + file_warning},
        {"safe link", true, 0700, 0755, 0600, ""},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::remove_all(elsewhere);
        const fs::path real = c.linked ? target : profiles_file();
        write(real, std::string("[profiles.work]\napi_key = \"") + kProfileKey + "\"\n");
        if (c.linked) {
            fs::create_directories(dir);
            fs::create_symlink(target, profiles_file());
            ASSERT_EQ(::chmod(elsewhere.c_str(), c.elsewhere_mode), 0);
        }
        ASSERT_EQ(::chmod(real.c_str(), c.file_mode), 0);
        ASSERT_EQ(::chmod(dir.c_str(), c.dir_mode), 0);
        const auto run = run_kelvra({"profile", "list"}, options());
        EXPECT_EQ(run.exit_code, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_THAT(run.out, HasSubstr("work")) << c.name;
    }
}

// Whoever may write the folder of a link on the way can point it elsewhere: the folder of
// every link along the chain is checked too, each folder named once.
TEST_F(StartupRun, StoreModeWarningsCheckTheFolderOfEveryLink) {
    const fs::path dir = profiles_file().parent_path();
    // Folders are named as they are, without links or dot segments.
    const fs::path shared = fs::weakly_canonical(home_.path()) / "shared";
    const fs::path own = fs::weakly_canonical(home_.path()) / "own";
    const fs::path target = home_.path() / "dotfiles" / "profiles.toml";
    write(target, std::string("[profiles.work]\napi_key = \"") + kProfileKey + "\"\n");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    fs::create_directories(dir);
    fs::create_directories(shared);
    fs::create_directories(own);
    // profiles.toml -> shared/first -> own/second -> shared/third -> the target
    fs::create_symlink("../../shared/first", profiles_file());
    fs::create_symlink("../own/second", shared / "first");
    fs::create_symlink(shared / "third", own / "second");
    fs::create_symlink(target, shared / "third");
    const auto warning = [](const fs::path& folder, const char* mode, const fs::path& link) {
        return "warning: " + folder.string() + " is writable by everyone (mode " + mode +
               ") and holds API keys; move " + link.string() + " to a private folder\n";
    };
    const struct {
        mode_t shared_mode, own_mode;
        std::string err;
    } cases[] = {
        {0755, 0755, ""},
        {0777, 0755, warning(shared, "0777", shared / "first")},
        {01777, 0757, warning(shared, "1777", shared / "first") + warning(own, "0757", own / "second")},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(::chmod(shared.c_str(), c.shared_mode), 0);
        ASSERT_EQ(::chmod(own.c_str(), c.own_mode), 0);
        const auto run = run_kelvra({"profile", "list"}, options());
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_THAT(run.out, HasSubstr("work"));
    }
}

TEST_F(StartupRun, FormerSettingsAndKeysInOutput) {
    save_active_profile();
    write(home_.path() / ".config" / "halvo" / "profiles.toml", "");
    fs::remove_all(home_.path() / ".config" / "kelvra");
    auto whoami = run_kelvra({"profile", "whoami"}, options({{"HALVO_API_KEY", kProfileKey}}));
    EXPECT_THAT(whoami.err, HasSubstr("note: HALVO_API_KEY is no longer read since 6.0.0; set KELVRA_API_KEY instead\n"
                                      "note: " + (home_.path() / ".config" / "halvo").string() +
                                      " is from before 4.16.0"));

    save_active_profile();
    for (const auto& args : {std::vector<std::string>{"login"}, {"--json", "login"}, {"admin", "list"}}) {
        auto run = run_kelvra(args, options({{"KELVRA_HUB_URL", "https://other.example"}}));
        EXPECT_THAT(run.out + run.err, Not(HasSubstr(kProfileKey))) << args.back();
    }
}

}  // namespace
}  // namespace kelvra
