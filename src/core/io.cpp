/*
 * Builds and queries the environment snapshot, and adds the newline for line output.
 */
#include "core/io.hpp"

#include <cstring>

namespace kelvra {

Environment Environment::from_block(const char* const* block) {
    Environment env;
    for (; block != nullptr && *block != nullptr; ++block) {
        const char* entry = *block;
        const char* equals = std::strchr(entry, '=');
        // Entries without "=" or with an empty name are skipped. The first "=" splits, so "A=b=c"
        // gives the value "b=c".
        if (equals == nullptr || equals == entry) continue;
        env.vars_.emplace(std::string(entry, equals), std::string(equals + 1));
    }
    return env;
}

std::optional<std::string> Environment::get(std::string_view name) const {
    auto it = vars_.find(name);
    if (it == vars_.end()) return std::nullopt;
    return it->second;
}

void Environment::unset(std::string_view name) {
    auto it = vars_.find(name);
    if (it != vars_.end()) vars_.erase(it);
}

void Io::line(std::string_view text) {
    // Joined first so that text and newline reach out() in one call.
    std::string whole(text);
    whole += '\n';
    out(whole);
}

}  // namespace kelvra
