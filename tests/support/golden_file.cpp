/*
 * Compares text byte for byte with a stored file, or writes that file when the environment asks
 * for it.
 */
#include "support/golden_file.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kelvra::test {

void expect_golden_file(const std::string& path, const std::string& actual) {
    // Being set is enough, whatever the value; nothing is compared in this mode.
    if (std::getenv("KELVRA_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // Returns on failure, so a missing file is not also reported as a difference.
    ASSERT_TRUE(in) << "missing golden file " << path;
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << "golden file " << path << "; output was:\n" << actual;
}

void expect_golden(const std::string& folder, const std::string& name, const std::string& actual) {
    expect_golden_file(std::string(KELVRA_SOURCE_DIR) + "/tests/" + folder + "/golden/" + name, actual);
}

}  // namespace kelvra::test
