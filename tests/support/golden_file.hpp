#pragma once
// Compares output with a reviewed file; KELVRA_UPDATE_GOLDEN=1 rewrites the file from the output instead.
#include <string>

namespace kelvra::test {

void expect_golden_file(const std::string& path, const std::string& actual);

// The file tests/<folder>/golden/<name>.
void expect_golden(const std::string& folder, const std::string& name, const std::string& actual);

}  // namespace kelvra::test
