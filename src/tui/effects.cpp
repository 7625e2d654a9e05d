#include "tui/effects.hpp"

#include <ctime>

#include "core/environment.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/worker_pool.hpp"

namespace kelvra {

SystemEffects::SystemEffects(const Environment& env, ErrorLine errors) : env_(env), errors_(std::move(errors)) {}

UtcTime SystemEffects::utc_now() { return UtcTime::now(); }

MonoTime SystemEffects::mono_now() { return std::chrono::steady_clock::now(); }

void SystemEffects::spawn(std::string_view name, Job job) {
    spawn_job(name, std::move(job), errors_);
}

std::optional<std::string> SystemEffects::env(std::string_view name) {
    auto value = env_.get(name);
    if (value && !utf8::is_valid(*value)) return std::nullopt;
    return value;
}

std::optional<int> SystemEffects::local_offset(const UtcTime& at) {
    const std::time_t t = static_cast<std::time_t>(at.unix_seconds());
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::nullopt;
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace kelvra
