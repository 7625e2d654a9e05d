#pragma once
// Everything the board does to the world outside the state goes through this port: the
// clocks, starting jobs, the environment snapshot and the local zone. The real one serves
// the command; tests give a fake clock and record what would be spawned.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tui/state.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

class Environment;
class UrlOpener;
struct ClientLimits;

class Effects {
public:
    using Job = std::function<void()>;
    virtual ~Effects() = default;
    virtual UtcTime utc_now() = 0;
    virtual MonoTime mono_now() = 0;
    // Runs `job` in the background; `name` is the job's thread name.
    virtual void spawn(std::string_view name, Job job) = 0;
    // An environment variable of the run; none when unset or not UTF-8.
    virtual std::optional<std::string> env(std::string_view name) = 0;
    // Seconds east of UTC in force at `at`; none when the zone cannot be read.
    virtual std::optional<int> local_offset(const UtcTime& at) = 0;
    // Starts the stream watcher's thread on `link`; false when it cannot be made.
    virtual bool start_watcher(std::shared_ptr<WatcherLink> link) = 0;
    // True when `url` names this machine and nothing accepts a connection there.
    virtual bool nothing_answers(std::string_view url) = 0;
    // Opens `url` in the browser through a private page, so it never reaches a command line.
    // Returns an error text.
    virtual std::optional<std::string> open_url(std::string_view url) = 0;
    // Hands `url` itself to the desktop's URL handler. Returns an error text.
    virtual std::optional<std::string> launch_url(std::string_view url) = 0;
    // A tenant client for another hub; throws when its transport cannot start.
    virtual std::shared_ptr<const HubClient> new_client(const std::string& base_url, std::string_view api_key) = 0;
};

// The real port: the system clocks, the terminal kit's worker pool (spawn failures go to
// `errors`), the run's environment, the machine's zone rules and clients with the run's limits.
class SystemEffects final : public Effects {
public:
    using ErrorLine = std::function<void(std::string_view line)>;
    SystemEffects(const Environment& env, ErrorLine errors, const ClientLimits& limits);
    ~SystemEffects() override;
    UtcTime utc_now() override;
    MonoTime mono_now() override;
    void spawn(std::string_view name, Job job) override;
    std::optional<std::string> env(std::string_view name) override;
    std::optional<int> local_offset(const UtcTime& at) override;
    bool start_watcher(std::shared_ptr<WatcherLink> link) override;
    bool nothing_answers(std::string_view url) override;
    std::optional<std::string> open_url(std::string_view url) override;
    std::optional<std::string> launch_url(std::string_view url) override;
    std::shared_ptr<const HubClient> new_client(const std::string& base_url, std::string_view api_key) override;
    // The browser pages of the run and their folder, gone.
    void delete_temp_pages();

private:
    const Environment& env_;
    ErrorLine errors_;
    std::unique_ptr<UrlOpener> pages_;  // made on first use; its pages go with it
    std::shared_ptr<const ClientLimits> limits_;
};

}  // namespace kelvra
