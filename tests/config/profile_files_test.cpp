#include <fstream>
#include <functional>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "config/config_files.hpp"
#include "config/default_actor.hpp"
#include "config/profile_store.hpp"
#include "core/error_chain.hpp"

namespace kelvra {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class ProfileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("kelvra-config-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
        file_ = root_ / ".config" / "kelvra" / "profiles.toml";
    }
    void TearDown() override { fs::remove_all(root_); }

    static std::string message_of(const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            return error_chain_message(std::current_exception());
        }
        return "(no error)";
    }
    std::vector<std::string> names_in(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        return names;
    }

    fs::path root_;
    fs::path file_;
};

TEST_F(ProfileFiles, AbsentFileIsEmptyAndCreatesNothing) {
    EXPECT_EQ(load_profiles_from(file_), ProfileStore{});
    EXPECT_FALSE(fs::exists(root_ / ".config"));
}

TEST_F(ProfileFiles, FirstSaveCreatesPrivateFoldersAndFile) {
    ProfileStore store;
    store.active = "a";
    store.profiles["a"].api_key = "k";
    save_profiles_to(store, file_);
    struct stat st {};
    ASSERT_EQ(::stat(file_.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(load_profiles_from(file_), store);
    EXPECT_THAT(names_in(file_.parent_path()), ::testing::ElementsAre("profiles.toml"));
}

TEST_F(ProfileFiles, BrokenFileNamesItsPath) {
    fs::create_directories(file_.parent_path());
    std::ofstream(file_) << "[profiles.a]\nbase_url = \"x\"\n";
    EXPECT_THAT(message_of([&] { load_profiles_from(file_); }),
                HasSubstr("parsing " + file_.string() + ": missing field `api_key`"));
    std::ofstream(file_) << "active = \"\xff\"\n";
    EXPECT_THAT(message_of([&] { load_profiles_from(file_); }),
                HasSubstr("reading " + file_.string() + ": "));
}

TEST_F(ProfileFiles, FailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    ProfileStore store;
    store.profiles["a"].api_key = "old";
    save_profiles_to(store, file_);
    const auto dir = file_.parent_path();
    // A folder in the way of the rename makes the last step fail.
    const auto blocked = dir / "blocked.toml";
    fs::create_directories(blocked / "inside");
    store.profiles["a"].api_key = "new";
    EXPECT_THAT(message_of([&] { save_profiles_to(store, blocked); }),
                HasSubstr("writing " + blocked.string() + ": "));
    EXPECT_THAT(names_in(dir), ::testing::UnorderedElementsAre("profiles.toml", "blocked.toml"));
    EXPECT_EQ(load_profiles_from(file_).profiles.at("a").api_key, "old");
}

TEST_F(ProfileFiles, ConfigDirFollowsHome) {
    Environment env;
    env.set("HOME", root_.string());
    EXPECT_EQ(config_dir(env), root_ / ".config" / "kelvra");
    env.set("HOME", "");
    EXPECT_TRUE(user_home_dir(env).has_value());  // the password database answers
    EXPECT_TRUE(user_home_dir(Environment()).has_value());
}

TEST_F(ProfileFiles, DefaultActorIsTheActiveProfileNameAndFailsWithTheStore) {
    EXPECT_EQ(default_actor_from(file_), std::nullopt);  // no file: nobody
    ProfileStore store;
    store.profiles["ops-day"].api_key = "k";
    save_profiles_to(store, file_);
    EXPECT_EQ(default_actor_from(file_), std::nullopt);  // no active profile
    store.active = "ops-day";
    save_profiles_to(store, file_);
    EXPECT_EQ(default_actor_from(file_), "ops-day");
    std::ofstream(file_) << "active = \"ops\"\n[profiles\n";
    EXPECT_THAT(message_of([&] { default_actor_from(file_); }), HasSubstr("parsing " + file_.string() + ": "));
}

}  // namespace
}  // namespace kelvra
