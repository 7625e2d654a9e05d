#pragma once
// What start-up hands the dispatcher: the hub and the credentials in force for this run.
#include <optional>
#include <string>

namespace kelvra {

struct RunContext {
    std::string hub_url;
    std::string web_app_url;        // trimmed, no trailing "/"
    bool web_app_gets_key = false;  // whether the API key may be handed to web_app_url
    std::optional<std::string> api_key;
    std::optional<std::string> admin_secret;
    std::optional<std::string> partner_user;
    std::optional<std::string> partner_password;
    std::optional<std::string> profile;  // the active profile, when its URL and key are in force

    friend bool operator==(const RunContext&, const RunContext&) = default;
};

}  // namespace kelvra
