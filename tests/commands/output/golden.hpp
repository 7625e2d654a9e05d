#pragma once
// Compares rendered output with a file under tests/commands/output/golden/.
// KELVRA_UPDATE_GOLDEN=1 rewrites the files from the current output instead.
#include <string>

#include "support/golden_file.hpp"

namespace kelvra::test {

inline void expect_golden(const std::string& name, const std::string& actual) {
    test_support::expect_golden_file(std::string(KELVRA_SOURCE_DIR) + "/tests/commands/output/golden/" + name, actual);
}

}  // namespace kelvra::test
