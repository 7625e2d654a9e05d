/*
 * Stands in for the board's effects: answers come from public fields that a test sets, and calls
 * that would start or open something are recorded in vectors. After use_fake_world, actions
 * applied to the state leave their jobs in the queue, and run_jobs executes them on the calling
 * thread. The state keeps only a plain pointer to the fake, so the fake has to outlive the state's
 * use of it.
 */
#pragma once
// A clock the test sets, an environment it fills, and the jobs the board would start,
// kept unrun until the test runs them.
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/hub_client.hpp"
#include "tui/effects.hpp"

namespace kelvra::test {

class FakeEffects final : public Effects {
public:
    UtcTime utc = UtcTime::from_unix(1781505000);  // 2026-06-15T06:30:00Z
    // Independent of utc: moving one clock leaves the other where it was.
    MonoTime mono{};
    std::map<std::string, std::string, std::less<>> vars;
    std::optional<int> offset = 0;
    std::vector<std::pair<std::string, Job>> jobs;

    UtcTime utc_now() override { return utc; }
    MonoTime mono_now() override { return mono; }
    void spawn(std::string_view name, Job job) override { jobs.emplace_back(std::string(name), std::move(job)); }
    std::optional<std::string> env(std::string_view name) override {
        const auto found = vars.find(name);
        if (found == vars.end()) return std::nullopt;
        return found->second;
    }
    std::optional<int> local_offset(const UtcTime&) override { return offset; }
    bool watcher_starts = true;
    std::vector<std::shared_ptr<WatcherLink>> watchers;
    bool start_watcher(std::shared_ptr<WatcherLink> link) override {
        // The link is recorded even when watcher_starts is false, so a refused start can still be
        // inspected.
        watchers.push_back(std::move(link));
        return watcher_starts;
    }
    std::vector<std::string> probed, opened, launched;
    bool answers = true;
    std::optional<std::string> open_error;
    bool nothing_answers(std::string_view url) override {
        probed.emplace_back(url);
        return !answers;
    }
    std::optional<std::string> open_url(std::string_view url) override {
        opened.emplace_back(url);
        return open_error;
    }
    std::optional<std::string> launch_url(std::string_view url) override {
        launched.emplace_back(url);
        return open_error;
    }
    // Clients for (base URL, key); a set `client_error` is thrown instead.
    std::vector<std::pair<std::string, std::string>> clients;
    std::exception_ptr client_error;
    std::shared_ptr<const HubClient> new_client(const std::string& base_url, std::string_view api_key) override {
        // Throws before anything is recorded, so clients lists only those that were really built.
        if (client_error) std::rethrow_exception(client_error);
        clients.emplace_back(base_url, std::string(api_key));
        return std::make_shared<const HubClient>(HubClient::new_tenant(base_url, api_key));
    }

    std::vector<std::string> job_names() const {
        std::vector<std::string> names;
        for (const auto& j : jobs) names.push_back(j.first);
        return names;
    }
    void run_jobs() {
        // The queue is moved out before the loop, so a job that spawns another appends to the
        // emptied member instead of growing the vector being walked; the new job waits for the
        // next run_jobs.
        auto taken = std::move(jobs);
        jobs.clear();
        for (auto& j : taken) j.second();
    }
};

// The board's outside world is `fx`; its client points at a port where nothing answers.
inline void use_fake_world(AppState& state, FakeEffects& fx) {
    state.effects = &fx;
    state.client = std::make_shared<const HubClient>(HubClient::new_tenant("http://127.0.0.1:9", "k"));
}

}  // namespace kelvra::test
