#pragma once
// A clock the test sets, an environment it fills, and the jobs the board would start,
// kept unrun until the test runs them.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tui/effects.hpp"

namespace kelvra::test {

class FakeEffects final : public Effects {
public:
    UtcTime utc = UtcTime::from_unix(1781505000);  // 2026-06-15T06:30:00Z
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

    std::vector<std::string> job_names() const {
        std::vector<std::string> names;
        for (const auto& j : jobs) names.push_back(j.first);
        return names;
    }
    void run_jobs() {
        auto taken = std::move(jobs);
        jobs.clear();
        for (auto& j : taken) j.second();
    }
};

}  // namespace kelvra::test
