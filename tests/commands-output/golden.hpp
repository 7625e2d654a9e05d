#pragma once
// Compares rendered output with a file under tests/commands-output/golden/.
// KELVRA_UPDATE_GOLDEN=1 rewrites the files from the current output instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kelvra::test {

inline void expect_golden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(KELVRA_SOURCE_DIR) + "/tests/commands-output/golden/" + name;
    if (std::getenv("KELVRA_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path;
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << "golden file " << path << "; output was:\n" << actual;
}

}  // namespace kelvra::test
