#pragma once
// `setup`: from an admin secret to an active profile. Creates a tenant, issues it a key,
// saves the key in a profile named after the tenant and makes that profile active. The key
// itself is never printed.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/hub_client.hpp"

namespace kelvra {

struct SetupInput {
    std::optional<std::string> name{};  // --name
    bool sandbox = false;
    std::string hub_url;  // becomes the profile's base_url unchanged
    std::optional<std::string> partner_user{}, partner_password{};  // from the environment
};

// The wizard's questions: a visible trimmed line and a masked answer; both refuse empty.
struct SetupPrompts {
    std::function<std::string(std::string_view label)> line;
    std::function<std::string(std::string_view label)> secret;
};

// Runs the wizard with an admin client. `out` receives each piece as it is to appear (the
// progress labels without line ends) and must flush it.
void run_setup_wizard(const HubClient& admin, const SetupInput& input, const SetupPrompts& prompts,
                      const std::function<void(std::string_view)>& out, const std::filesystem::path& store_file,
                      std::string_view program);

}  // namespace kelvra
