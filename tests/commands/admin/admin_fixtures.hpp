#pragma once
// The sample admin answers of the stand-in hub, read as the commands read them.
#include <fstream>
#include <sstream>
#include <string>

#include "json-io/record.hpp"
#include "support/golden_file.hpp"

namespace kelvra::test {

inline std::string admin_fixture_text(const std::string& name) {
    std::ifstream in(std::string(KELVRA_SOURCE_DIR) + "/tests/hub/fixtures/admin/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class T>
T admin_fixture(const std::string& name) {
    return jio::read_record<T>(admin_fixture_text(name));
}

}  // namespace kelvra::test
