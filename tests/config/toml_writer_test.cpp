#include <gtest/gtest.h>

#include "config/prefs.hpp"
#include "config/toml_writer.hpp"

namespace kelvra {
namespace {

TEST(TomlWriter, LinesInFirstSetOrder) {
    TomlTable t;
    table_set_str(t, "theme", "dark");
    t.set_bool("attention_only", true);
    table_set_opt_str(t, "alerts", std::nullopt);
    table_set_str(t, "theme", "day");
    table_set_str(t, "odd key", "bad\xff\x01");
    EXPECT_EQ(t.render(),
              "theme = \"day\"\n"
              "attention_only = true\n"
              "\"odd key\" = \"bad\xEF\xBF\xBD\\u0001\"\n");
}

TEST(TomlWriter, PreferencesReadBack) {
    TomlTable t;
    table_set_opt_str(t, "horizon", std::string("12h"));
    t.set_bool("attention_only", true);
    t.set_bool("sort_ascending", false);
    table_set_opt_str(t, "theme", std::string("moon-hc \"q\" \\"));
    const Prefs back = parse_prefs(t.render());
    EXPECT_EQ(back.horizon, "12h");
    EXPECT_TRUE(back.attention_only);
    EXPECT_EQ(back.sort_ascending, false);
    EXPECT_EQ(back.theme, "moon-hc \"q\" \\");
    EXPECT_EQ(back.alerts, std::nullopt);
}

}  // namespace
}  // namespace kelvra
