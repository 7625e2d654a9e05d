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

}  // namespace kelvra
