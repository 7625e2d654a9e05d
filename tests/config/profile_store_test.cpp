#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/profile_store.hpp"
#include "core/failure.hpp"

namespace kelvra {
namespace {

using ::testing::HasSubstr;
using namespace std::string_view_literals;

Profile profile(std::string key, std::string url = std::string(kDefaultHubUrl)) {
    Profile p;
    p.api_key = std::move(key);
    p.base_url = std::move(url);
    return p;
}

std::string read_error(std::string_view text) {
    try {
        parse_profile_store(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(ProfileStoreText, WritesTheFixedLayout) {
    ProfileStore store;
    store.active = "a";
    store.profiles["b"] = profile("kb", "https://b.example/");
    store.profiles["a"] = profile("ka", "https://a.example");
    store.profiles["a"].tenant_id = Uuid::parse("3F2B8C1E7D4A4E2B9C1D0A5E6F7B8C9D");
    store.profiles["a"].web_app_url = "https://map.a.example";
    store.profiles["B"] = profile("kB");
    store.profiles["my team"] = profile("kt");
    EXPECT_EQ(profile_store_text(store),
              "active = \"a\"\n"
              "\n"
              "[profiles.B]\n"
              "api_key = \"kB\"\n"
              "base_url = \"http://localhost:3000\"\n"
              "\n"
              "[profiles.a]\n"
              "api_key = \"ka\"\n"
              "base_url = \"https://a.example\"\n"
              "tenant_id = \"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d\"\n"
              "web_app_url = \"https://map.a.example\"\n"
              "\n"
              "[profiles.b]\n"
              "api_key = \"kb\"\n"
              "base_url = \"https://b.example/\"\n"
              "\n"
              "[profiles.\"my team\"]\n"
              "api_key = \"kt\"\n"
              "base_url = \"http://localhost:3000\"\n");
}

TEST(ProfileStoreText, EmptyStores) {
    EXPECT_EQ(profile_store_text({}), "[profiles]\n");
    ProfileStore dangling;
    dangling.active = "gone";
    EXPECT_EQ(profile_store_text(dangling), "active = \"gone\"\n\n[profiles]\n");
}

TEST(ProfileStoreText, WriteReadWriteIsStable) {
    ProfileStore store;
    store.active = "q\"uote";
    store.profiles["q\"uote"] = profile("k\\ey\"\t\x01\x7f", " HTTP://Host:1/ ");
    store.profiles["ünï.cødé"] = profile("k2");
    store.profiles["ünï.cødé"].web_app_url = "line\nbreak";
    store.profiles[""] = profile("empty name");
    const std::string first = profile_store_text(store);
    const ProfileStore back = parse_profile_store(first);
    EXPECT_EQ(back, store);
    EXPECT_EQ(profile_store_text(back), first);
}

TEST(ProfileStoreRead, AcceptedForms) {
    struct Case {
        const char* text;
        ProfileStore expected;
    };
    ProfileStore with_default;
    with_default.profiles["a"] = profile("k");
    ProfileStore dangling;
    dangling.active = "nobody";
    ProfileStore array3;
    array3.profiles["a"] = profile("k", "https://h");
    array3.profiles["a"].tenant_id = Uuid::parse("3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d");
    ProfileStore array4 = array3;
    array4.profiles["a"].web_app_url = "https://w";
    const Case cases[] = {
        {"", {}},
        {"[profiles]\n", {}},
        {"active = \"nobody\"\n", dangling},
        {"[profiles.a]\napi_key = \"k\"\n", with_default},
        {"note = 5\n[extra]\nx = [1]\n[profiles.a]\napi_key = \"k\"\ncomment = true\n", with_default},
        {"profiles = { a = { api_key = \"k\" } }\n", with_default},
        {"[profiles]\na = [\"k\", \"https://h\", \"3F2B8C1E-7D4A-4E2B-9C1D-0A5E6F7B8C9D\"]\n", array3},
        {"[profiles]\na = [\"k\", \"https://h\", \"3f2b8c1e7d4a4e2b9c1d0a5e6f7b8c9d\", \"https://w\", 7]\n",
         array4},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_profile_store(c.text), c.expected) << c.text;
}

TEST(ProfileStoreRead, RefusedForms) {
    struct Case {
        std::string_view text;
        const char* message_part;
    };
    const Case cases[] = {
        {"[profiles.a]\nbase_url = \"x\"\n", "missing field `api_key` for key `profiles.a`"},
        {"[profiles]\na = []\n", "invalid length 0, expected struct Profile with 4 elements"},
        {"[profiles]\na = [\"k\"]\n", "expected struct Profile with 4 elements"},
        {"[profiles]\na = [\"k\", \"u\"]\n", "expected struct Profile with 4 elements"},
        {"[profiles]\na = \"k\"\n", "invalid type: string, expected struct Profile"},
        {"active = 1\n", "invalid type: integer, expected a string for key `active`"},
        {"profiles = 3\n", "expected a table for key `profiles`"},
        {"[profiles.a]\napi_key = 5\n", "expected a string for key `profiles.a.api_key` at line 2"},
        {"[profiles.a]\napi_key = \"k\"\ntenant_id = \"nope\"\n", "`profiles.a.tenant_id`: UUID parsing failed"},
        {"[profiles.a]\napi_key = \"k\"\napi_key = \"k\"\n", "line 3"},
        {"active = \n", "line 1"},
        // Not UTF-8 (Latin-1): refused before the TOML reader sees it.
        {"[profiles.\xe9]\napi_key = \"k\"\n", "invalid UTF-8 at line 1, column 11"},
        {"active = \"a\"\n[profiles.a]\napi_key = \"\xc3\x28\"\n", "invalid UTF-8 at line 3, column 12"},
        {"active = \"\xed\xa0\x80\"\n", "invalid UTF-8 at line 1, column 11"},  // a surrogate
        // Letters the TOML reader looked up as white space past the end of its own table
        // (undefined behaviour the sanitizer build stops on): a plain parse error.
        {"\xc3\xa9 = 1\n", "line 1"},
        {"active = \"a\"\n\xc9\xbfoY\n", "line 2"},
        {"\xef\xbb\xbf\xd0\x96 = 1\n", "line 1"},
        // What the TOML reader asserted against before reporting it.
        {"[\0profiles.a]\napi_key = \"k\"\n"sv, "line 1, column 2"},
        {"active = [}\n", "line 1, column 11"},
    };
    for (const auto& c : cases) EXPECT_THAT(read_error(c.text), HasSubstr(c.message_part)) << c.text;
}

TEST(ProfileStoreRead, ErrorsNeverShowTheKey) {
    EXPECT_THAT(read_error("[profiles.a]\napi_key = \"sk-secret-value\"\ntenant_id = 1\n"),
                ::testing::Not(HasSubstr("sk-secret")));
}

TEST(FindProfile, NamesTheSavedProfiles) {
    ProfileStore store;
    EXPECT_THROW(find_profile(store, "x"), Failure);
    try {
        find_profile(store, "x");
    } catch (const Failure& f) {
        EXPECT_EQ(f.kind(), FailureKind::Usage);
        EXPECT_EQ(f.message(), "no profile named 'x' (saved profiles: none; add one with `kelvra profile add`)");
    }
    store.profiles["b"] = profile("kb");
    store.profiles["a"] = profile("ka");
    EXPECT_EQ(find_profile(store, "b").api_key, "kb");
    try {
        find_profile(store, "A");
        ADD_FAILURE();
    } catch (const Failure& f) {
        EXPECT_EQ(f.message(), "no profile named 'A' (saved profiles: a, b)");
    }
}

TEST(RemoveProfile, ChoosesTheNextActive) {
    struct Case {
        std::optional<std::string> active;
        std::vector<std::string> names;
        std::string remove;
        std::optional<std::string> result;
        std::size_t left;
    };
    const Case cases[] = {
        {"a", {"a", "b", "c"}, "a", "b", 2},
        {"a", {"a"}, "a", std::nullopt, 0},
        {"c", {"a", "b", "c"}, "a", "c", 2},
        {std::nullopt, {"a", "b"}, "a", std::nullopt, 1},
        {"a", {"a", "b"}, "zzz", "a", 2},
    };
    for (const auto& c : cases) {
        ProfileStore store;
        store.active = c.active;
        for (const auto& n : c.names) store.profiles[n] = profile("k" + n);
        EXPECT_EQ(remove_profile(store, c.remove), c.result) << c.remove;
        EXPECT_EQ(store.active, c.result);
        EXPECT_EQ(store.profiles.size(), c.left);
    }
}

TEST(MaskApiKey, ShowsOnlyTheEnds) {
    EXPECT_EQ(mask_api_key(""), "***");
    EXPECT_EQ(mask_api_key("123456789012"), "***");
    EXPECT_EQ(mask_api_key("1234567890123"), "12345678\u20260123");
    EXPECT_EQ(mask_api_key("kv_live_abcdefghijklmnop"), "kv_live_\u2026mnop");
    // Characters, not bytes: twelve two-byte letters are still a short key.
    EXPECT_EQ(mask_api_key("éééééééééééé"), "***");
    EXPECT_EQ(mask_api_key("ééééééééé1234"), "éééééééé\u20261234");
}

}  // namespace
}  // namespace kelvra
