/*
 * Checks how the program picks the name it shows, first on plain path strings and then by running
 * a renamed copy of the real binary. The second part needs KELVRA_BIN in the environment and is
 * skipped without it. In both, a file name that doesn't qualify falls back to "kelvra".
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/program_name.hpp"

namespace kelvra {
namespace {

TEST(ProgramNameFromPath, FileStemOrKelvra) {
    struct Case {
        std::string path;
        std::string name;
    };
    // Only the last extension goes, so "a.b.c" gives "a.b". A name of 32 characters is kept and
    // one of 33 is not; a space, a non-ASCII letter or an empty file name also leads to the
    // fallback.
    const Case cases[] = {
        {"/usr/local/bin/kelvra", "kelvra"},
        {"./dispatch-cli", "dispatch-cli"},
        {"C_tool.v2", "C_tool"},
        {"/opt/kelvra.exe", "kelvra"},
        {"a.b.c", "a.b"},
        {".hidden", ".hidden"},
        {"..", ".."},
        {std::string(32, 'k'), std::string(32, 'k')},
        {std::string(33, 'k'), "kelvra"},
        {"/tmp/my tool", "kelvra"},
        {"/tmp/kelvr\u00E4", "kelvra"},
        {"", "kelvra"},
        {"/", "kelvra"},
    };
    for (const auto& c : cases) EXPECT_EQ(program_name_from_path(c.path), c.name) << c.path;
}

// Runs a copy of the built program under another file name.
std::string version_of_copy(const std::string& file_name) {
    const char* bin = std::getenv("KELVRA_BIN");
    if (!bin) return "no KELVRA_BIN";
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kelvra-name-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto copy = dir / file_name;
    std::filesystem::copy_file(bin, copy, std::filesystem::copy_options::overwrite_existing);
    std::string output;
    // The quotes keep a name with a space, such as "dispatch cli", one word for the shell.
    if (FILE* pipe = ::popen(("'" + copy.string() + "' --version").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        ::pclose(pipe);
    }
    std::filesystem::remove_all(dir);
    return output;
}

TEST(ProgramName, VersionShowsTheNameOfTheCopy) {
    if (!std::getenv("KELVRA_BIN")) GTEST_SKIP() << "KELVRA_BIN not set";
    EXPECT_EQ(version_of_copy("kelvra"), "kelvra 6.10.3\n");
    EXPECT_EQ(version_of_copy("dispatch-cli"), "dispatch-cli 6.10.3\n");
    EXPECT_EQ(version_of_copy("dispatch cli"), "kelvra 6.10.3\n");
    EXPECT_EQ(version_of_copy(std::string(33, 'd')), "kelvra 6.10.3\n");
}

}  // namespace
}  // namespace kelvra
