#include "tui/effects.hpp"

#include <ctime>

#include "client/hub_client.hpp"
#include "core/environment.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/worker_pool.hpp"

namespace kelvra {

SystemEffects::SystemEffects(const Environment& env, ErrorLine errors, const ClientLimits& limits)
    : env_(env), errors_(std::move(errors)), limits_(std::make_shared<const ClientLimits>(limits)) {}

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

std::shared_ptr<const HubClient> SystemEffects::new_client(const std::string& base_url, std::string_view api_key) {
    return std::make_shared<const HubClient>(HubClient::new_tenant(base_url, api_key, *limits_));
}

}  // namespace kelvra
