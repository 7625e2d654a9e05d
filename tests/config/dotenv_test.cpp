#include <fstream>
#include <random>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "config/dotenv.hpp"

namespace kelvra {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<DotenvEntry>;

TEST(Dotenv, ParsesTheUsualForms) {
    struct Case {
        const char* text;
        Entries expected;
    };
    const Case cases[] = {
        {"A=1\nB = two words \n", {{"A", "1"}, {"B", "two words"}}},
        {"# comment\n\n   # indented comment\nA=1 # trailing\nB=x#y\n", {{"A", "1"}, {"B", "x#y"}}},
        {"export A=1\nexport\tB='2'\nexport=3\n", {{"A", "1"}, {"B", "2"}, {"export", "3"}}},
        {"A='lit $X \\n \"q\"' # c\n", {{"A", "lit $X \\n \"q\""}}},
        {"A=\"l1\\nl2\\t\\\"q\\\" \\\\ \\$ \\x\"\n", {{"A", "l1\nl2\t\"q\" \\ $ \\x"}}},
        {"A=\"multi\nline\"\nB=2\n", {{"A", "multi\nline"}, {"B", "2"}}},
        {"A=1\r\nB=\"2\"\r\n", {{"A", "1"}, {"B", "2"}}},
        {"\xEF\xBB\xBF" "A=1", {{"A", "1"}}},
        {"A=\nB= #only a comment\n", {{"A", ""}, {"B", ""}}},
        {"my.var_2=ok\n", {{"my.var_2", "ok"}}},
        {"A=1\nA=2\n", {{"A", "1"}, {"A", "2"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_dotenv(c.text), c.expected) << c.text;
}

TEST(Dotenv, SkipsBrokenLinesAndStopsAtAnOpenQuote) {
    struct Case {
        const char* text;
        Entries expected;
    };
    const Case cases[] = {
        {"no equals sign\nA=1\n", {{"A", "1"}}},
        {"1BAD=x\n-X=y\nA B=z\nA=1\n", {{"A", "1"}}},
        {"A=\"closed\" junk\nB=2\n", {{"B", "2"}}},
        {"A=1\nB=\"never closed\nC=3\n", {{"A", "1"}}},
        {"A=1\nB='never closed\n", {{"A", "1"}}},
        {"A=\"x\\", {}},
        {"=value\nA=1", {{"A", "1"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_dotenv(c.text), c.expected) << c.text;
}

TEST(Dotenv, FoundInTheNearestParent) {
    const auto root = fs::temp_directory_path() / ("kelvra-env-" + std::to_string(std::random_device{}()));
    const auto deep = root / "a" / "b" / "c";
    fs::create_directories(deep);
    std::ofstream(root / ".env") << "FROM=root\n";
    std::ofstream(root / "a" / ".env") << "FROM=a\n";
    EXPECT_EQ(find_dotenv(deep), root / "a" / ".env");
    EXPECT_EQ(load_dotenv(deep), (Entries{{"FROM", "a"}}));
    std::ofstream(deep / ".env") << "FROM=here\n";
    EXPECT_EQ(load_dotenv(deep), (Entries{{"FROM", "here"}}));
    // An unreadable .env is passed over silently: no error, nothing loaded.
    fs::remove(deep / ".env");
    fs::create_directory(deep / ".env");
    EXPECT_EQ(load_dotenv(deep), Entries{});
    fs::remove(deep / ".env");
    ASSERT_EQ(::mkfifo((deep / ".env").c_str(), 0600), 0);
    EXPECT_EQ(load_dotenv(deep), Entries{});
    fs::remove_all(root);
}

}  // namespace
}  // namespace kelvra
