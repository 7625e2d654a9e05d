#pragma once
// The stand-in hub with the sample fixtures, started in-process for one test.
#include <string>
#include <utility>
#include <vector>

#include "hub/test_hub.hpp"

namespace kelvra::test {

class RunningHub {
public:
    // Sample fixtures on a free port, already serving.
    RunningHub();
    explicit RunningHub(test_hub::HubOptions options);
    ~RunningHub();
    RunningHub(const RunningHub&) = delete;
    RunningHub& operator=(const RunningHub&) = delete;

    test_hub::TestHub& hub() { return hub_; }
    test_hub::TestHub* operator->() { return &hub_; }
    std::string url() const { return hub_.base_url(); }
    // The sample tenant's key (the first key of the fixtures).
    const std::string& tenant_key() const;
    // KELVRA_HUB_URL, KELVRA_API_KEY and KELVRA_ADMIN_SECRET for a kelvra run against it.
    std::vector<std::pair<std::string, std::string>> kelvra_env() const;

    void stop() { hub_.stop(); }

private:
    test_hub::TestHub hub_;
};

// The folder of the sample fixtures in the source tree.
std::string sample_fixtures_dir();

// The text of one sample fixture ("flights/4711-ofp.json"); a file that cannot be read fails the test.
std::string sample_fixture_text(const std::string& name);

}  // namespace kelvra::test
