/*
 * Starts a TestHub on construction and stops it on destruction, and reads fixture files from the
 * folder the default hub serves.
 */
#include "support/hub_runner.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kelvra::test {

std::string sample_fixtures_dir() { return KELVRA_HUB_FIXTURES; }

std::string sample_fixture_text(const std::string& name) {
    const std::string path = sample_fixtures_dir() + "/" + name;
    std::ifstream in(path, std::ios::binary);
    // The failure is recorded without stopping the test, and the caller gets an empty string.
    if (!in) ADD_FAILURE() << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RunningHub::RunningHub() : RunningHub(test_hub::HubOptions{sample_fixtures_dir(), {}, {}, 0}) {}

// Starting here means url() and kelvra_env() can be used as soon as the object exists.
RunningHub::RunningHub(test_hub::HubOptions options) : hub_(std::move(options)) { hub_.start(); }

RunningHub::~RunningHub() { hub_.stop(); }

const std::string& RunningHub::tenant_key() const { return hub_.tenant_keys().at(0); }

std::vector<std::pair<std::string, std::string>> RunningHub::kelvra_env() const {
    return {{"KELVRA_HUB_URL", url()}, {"KELVRA_API_KEY", tenant_key()}, {"KELVRA_ADMIN_SECRET", hub_.admin_secret()}};
}

}  // namespace kelvra::test
