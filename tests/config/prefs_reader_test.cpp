#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/prefs_reader.hpp"

namespace kelvra {
namespace {

using ::testing::HasSubstr;
using std::nullopt;

Prefs prefs(std::optional<std::string> horizon, bool attention_only, std::optional<bool> sort_ascending,
            std::optional<std::string> theme, std::optional<std::string> alerts) {
    return {std::move(horizon), attention_only, sort_ascending, std::move(theme), std::move(alerts)};
}

TEST(PrefsReader, ReadsKnownKeysAndDefaultsTheRest) {
    struct Case {
        const char* text;
        Prefs expected;
    };
    const Case cases[] = {
        {"", Prefs{}},
        {"attention_only = true\n", prefs(nullopt, true, nullopt, nullopt, nullopt)},
        {"sort_ascending = false\n", prefs(nullopt, false, false, nullopt, nullopt)},
        {"horizon = \"12h\"\ntheme = \"no-such-theme\"\nalerts = \"bell\"\nsort_ascending = true\n",
         prefs("12h", false, true, "no-such-theme", "bell")},
        {"extra = 1\nlist = [1, \"a\"]\n[section]\nhorizon = 5\n", Prefs{}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_prefs(c.text), c.expected) << c.text;
}

TEST(PrefsReader, WrongTypeEndsTheRead) {
    struct Case {
        const char* text;
        const char* message_part;
    };
    const Case cases[] = {
        {"horizon = 6\n", "invalid type: integer, expected a string for key `horizon` at line 1"},
        {"attention_only = \"yes\"\n", "expected a boolean for key `attention_only`"},
        // The first wrong value in the file is the one named, whatever the key order.
        {"theme = 1\nalerts = 2\n", "key `theme`"},
        {"theme = \"a\"\ntheme = \"b\"\n", "line 2"},
        {"theme = \"caf\xe9\"\n", "invalid UTF-8 at line 1, column 13"},  // Latin-1 never reaches the TOML reader
    };
    for (const auto& c : cases) {
        try {
            parse_prefs(c.text);
            ADD_FAILURE() << c.text;
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message_part)) << c.text;
        }
    }
}

TEST(PrefsReader, ByPosition) {
    const auto doc = toml::parse("a = [\"today\", true]\nb = [\"6h\", false, false, \"day\", \"off\", 9]\n"
                                 "c = [1]\n");
    EXPECT_EQ(prefs_from_seq(*doc["a"].as_array()), prefs("today", true, nullopt, nullopt, nullopt));
    EXPECT_EQ(prefs_from_seq(*doc["b"].as_array()),
              prefs("6h", false, false, "day", "off"));
    EXPECT_THROW(prefs_from_seq(*doc["c"].as_array()), std::runtime_error);
}

}  // namespace
}  // namespace kelvra
