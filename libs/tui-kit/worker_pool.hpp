#pragma once
// Background jobs of the full-screen views: four long-lived named workers, and a thread
// of its own for a job when no worker is left.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

using Job = std::function<void()>;
// Where the kit's "tui-kit: failed to …" lines go (the face's error stream, one line each).
using ErrorSink = std::function<void(std::string_view line)>;
// Starts a detached thread named `name` running `body`; returns the system's error text
// when it cannot.
using ThreadStarter = std::function<std::optional<std::string>(const std::string& name, Job body)>;

// The real starter: a detached std::thread named with at most 15 bytes of `name` (the
// system's limit: "tui-flights-refresh" runs as "tui-flights-ref").
std::optional<std::string> start_detached_thread(const std::string& name, Job body);

// A job that throws ends only the thread it runs on; a worker so lost is not replaced.
class WorkerPool {
public:
    static constexpr int kWorkers = 4;
    WorkerPool(ThreadStarter starter, ErrorSink sink);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues the job, or, with no worker left, runs it on a thread named `name`. Never blocks.
    void spawn(std::string_view name, Job job);
    int live_workers() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

// The process's pool, created on the first call with the sink given then.
WorkerPool& worker_pool_once(const ErrorSink& sink);

// Runs `job` in the background on the process's pool.
void spawn_job(std::string_view name, Job job, const ErrorSink& sink);

}  // namespace kelvra
