/*
 * Carries out the board's side effects on the real system: clocks, background jobs, environment,
 * time zone, browser and hub clients. Most calls pass straight through to a helper. The state kept
 * between calls is the page opener, made on first use, and the limits that every new client gets.
 */
#include "tui/effects.hpp"

#include <ctime>

#include "client/hub_client.hpp"
#include "core/environment.hpp"
#include "text-fmt/utf8.hpp"
#include "client/local_port_probe.hpp"
#include "tui-kit/url_opener.hpp"
#include "tui-kit/worker_pool.hpp"
#include "tui/stream/watcher.hpp"

namespace kelvra {

// The limits are copied, but the environment is held by reference and has to outlive this object.
SystemEffects::SystemEffects(const Environment& env, ErrorLine errors, const ClientLimits& limits)
    : env_(env), errors_(std::move(errors)), limits_(std::make_shared<const ClientLimits>(limits)) {}

// Defined here because UrlOpener is only declared in the header, and unique_ptr needs the complete
// type to delete it.
SystemEffects::~SystemEffects() = default;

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
    // The offset belongs to the given moment, so daylight saving is counted: a zone two hours
    // ahead of UTC gives 7200.
    if (!localtime_r(&t, &local)) return std::nullopt;
    return static_cast<int>(local.tm_gmtoff);
}

bool SystemEffects::nothing_answers(std::string_view url) { return probe_tcp(url); }

std::optional<std::string> SystemEffects::open_url(std::string_view url) {
    if (!pages_)
        pages_ = std::make_unique<UrlOpener>(env_.get("TMPDIR").value_or("/tmp"), std::chrono::system_clock::now,
                                             [](std::string_view target, std::string_view folder) {
                                                 return launch_url_handler(target, folder, is_secret_variable);
                                             });
    return pages_->open_url(url);
}

// Destroying the opener is what removes the pages; a later open_url makes a new one.
void SystemEffects::delete_temp_pages() { pages_.reset(); }

std::optional<std::string> SystemEffects::launch_url(std::string_view url) {
    return launch_url_handler(url, {}, is_secret_variable);
}

bool SystemEffects::start_watcher(std::shared_ptr<WatcherLink> link) { return start_watcher_thread(std::move(link)); }

std::shared_ptr<const HubClient> SystemEffects::new_client(const std::string& base_url, std::string_view api_key) {
    return std::make_shared<const HubClient>(HubClient::new_tenant(base_url, api_key, *limits_));
}

}  // namespace kelvra
