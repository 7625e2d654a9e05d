#pragma once
// The binary runs of `exceptions`, `notes`, `webhooks` and `analytics`: answers bent per test,
// a profile file of the test's own, and what the hub was sent.
#include <filesystem>
#include <fstream>
#include <string>

#include "commands/command_run.hpp"

namespace kelvra::test {

inline constexpr const char* kException4711 = "e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8";
inline constexpr const char* kWebhook = "f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102";

class OpsCommands : public CommandRun {
protected:
    void answer(const char* method, const std::string& path, int status, const std::string& body) {
        test_hub::Override o;
        o.status = status;
        o.body = body;
        hub_->set_override(method, path, o);
    }
    void write_profiles(const std::string& text) {
        const auto dir = std::filesystem::path(home_.path()) / ".config" / "kelvra";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "profiles.toml") << text;
    }
    std::string last_body(const char* method, const std::string& path) {
        const auto sent = hub_->requests().matching(method, path);
        return sent.empty() ? "(none)" : sent.back().body;
    }
    std::string last_query(const std::string& path) {
        const auto sent = hub_->requests().matching("GET", path);
        return sent.empty() ? "(none)" : sent.back().query;
    }
    std::string ack_path() const { return std::string("/v1/dispatch/exceptions/") + kException4711 + "/acknowledge"; }
};

}  // namespace kelvra::test
