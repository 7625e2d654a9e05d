/*
 * Runs background jobs on a fixed set of detached threads that take them from one queue, first in,
 * first out. The pool object and its workers share one state block, so the workers may outlive the
 * pool; its mutex guards the queue, the live count and the closing flag. A job enters the queue
 * only while a worker is alive to take it, and otherwise gets a thread of its own. The sink is
 * called without the mutex held.
 */
#include "tui-kit/worker_pool.hpp"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace kelvra {

struct WorkerPool::Shared {
    ThreadStarter starter;
    ErrorSink sink;
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::pair<std::string, Job>> queue;  // with each job's name
    // Changes only under the mutex: whenever the mutex is free, a non-empty queue implies a count
    // above 0.
    int live = 0;
    bool closing = false;  // the pool object is gone: workers end when the queue is empty

    void report(const std::string& line) {
        if (sink) sink(line);
    }

    // Runs a job on a thread of its own; a throwing job ends only that thread.
    void run_alone(const std::string& name, Job job) {
        // An exception leaving a thread's function would call std::terminate, so it is swallowed
        // here. If the thread cannot start, the job does not run and only the sink hears of it.
        auto error = starter(name, [job = std::move(job)]() mutable {
            try {
                job();
            } catch (...) {
            }
        });
        if (error) report("tui-kit: failed to spawn thread '" + name + "': " + *error);
    }
};

namespace {

void pool_worker_loop(const std::shared_ptr<WorkerPool::Shared>& shared) {
    for (;;) {
        std::pair<std::string, Job> job;
        {
            std::unique_lock lock(shared->mutex);
            shared->ready.wait(lock, [&] { return !shared->queue.empty() || shared->closing; });
            // The queue is tested rather than the flag, so jobs still queued run even after the
            // pool is gone; an empty queue here means closing is set.
            if (shared->queue.empty()) {
                --shared->live;
                return;
            }
            job = std::move(shared->queue.front());
            shared->queue.pop_front();
        }
        try {
            job.second();
        } catch (...) {
            // The job failed: this worker ends. Were it the last, the jobs queued behind
            // it would wait forever, so they get threads of their own.
            std::deque<std::pair<std::string, Job>> orphans;
            {
                std::lock_guard lock(shared->mutex);
                // Count and queue change under one lock, so spawn sees either a live worker or a
                // count of 0, and no job can slip in behind the swap.
                if (--shared->live == 0) orphans.swap(shared->queue);
            }
            for (auto& [name, orphan] : orphans) shared->run_alone(name, std::move(orphan));
            return;
        }
    }
}

}  // namespace

std::optional<std::string> start_detached_thread(const std::string& name, Job body) {
    try {
        std::thread thread([name = name.substr(0, 15), body = std::move(body)]() mutable {
            ::pthread_setname_np(::pthread_self(), name.c_str());
            body();
        });
        // Destroying a std::thread that is still joinable would terminate the process.
        thread.detach();
        return std::nullopt;
    } catch (const std::system_error& e) {
        return e.code().message();
    }
}

WorkerPool::WorkerPool(ThreadStarter starter, ErrorSink sink) : shared_(std::make_shared<Shared>()) {
    shared_->starter = std::move(starter);
    shared_->sink = std::move(sink);
    for (int i = 0; i < kWorkers; ++i) {
        {
            std::lock_guard lock(shared_->mutex);
            // Counted before the start, since a running worker lowers the count itself when it
            // ends; a failed start takes it back.
            ++shared_->live;
        }
        auto error = shared_->starter("tui-worker-" + std::to_string(i), [shared = shared_] { pool_worker_loop(shared); });
        if (!error) continue;
        {
            std::lock_guard lock(shared_->mutex);
            --shared_->live;
        }
        shared_->report("tui-kit: failed to start worker thread " + std::to_string(i) + ": " + *error);
    }
}

WorkerPool::~WorkerPool() {
    std::lock_guard lock(shared_->mutex);
    shared_->closing = true;
    shared_->ready.notify_all();
}

void WorkerPool::spawn(std::string_view name, Job job) {
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->live > 0) {
            shared_->queue.emplace_back(std::string(name), std::move(job));
            shared_->ready.notify_one();
            return;
        }
    }
    shared_->run_alone(std::string(name), std::move(job));
}

int WorkerPool::live_workers() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->live;
}

WorkerPool& worker_pool_once(const ErrorSink& sink) {
    // Never destroyed: its workers run until the process ends.
    static WorkerPool* pool = new WorkerPool(start_detached_thread, sink);
    return *pool;
}

void spawn_job(std::string_view name, Job job, const ErrorSink& sink) { worker_pool_once(sink).spawn(name, std::move(job)); }

}  // namespace kelvra
