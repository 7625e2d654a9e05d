#pragma once
// A snapshot of the environment variables, taken once by main and handed down in the Io.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

// The environment variables as they were when the run began.
class Environment {
public:
    Environment() = default;
    // From a NULL-terminated "NAME=value" array such as `environ`.
    static Environment from_block(const char* const* block);

    std::optional<std::string> get(std::string_view name) const;
    bool has(std::string_view name) const { return vars_.find(name) != vars_.end(); }
    void set(std::string name, std::string value) { vars_[std::move(name)] = std::move(value); }
    void unset(std::string_view name);
    const std::map<std::string, std::string, std::less<>>& vars() const { return vars_; }

private:
    std::map<std::string, std::string, std::less<>> vars_;
};

// The credentials a variable may hold: KELVRA_API_KEY, KELVRA_ADMIN_SECRET, every
// KELVRA_SOURCE_PASSWORD_* and HALVO_PARTNER_PASSWORD. They stay out of the environment
// of the programs this one starts.
inline bool is_secret_variable(std::string_view name) {
    return name == "KELVRA_API_KEY" || name == "KELVRA_ADMIN_SECRET" || name == "HALVO_PARTNER_PASSWORD" ||
           name.starts_with("KELVRA_SOURCE_PASSWORD_");
}

}  // namespace kelvra
