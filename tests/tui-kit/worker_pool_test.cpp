/*
 * Checks how many jobs the pool runs at once, on which threads, and what happens when threads are
 * refused or jobs throw. Jobs made by the gate report in, then block until it opens, which lets a
 * test hold the workers busy and count them. Thread starters passed to the pool record the names
 * asked for or refuse every request.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tui-kit/worker_pool.hpp"

namespace kelvra {
namespace {

using namespace std::chrono_literals;

// Counts running jobs and holds them until released. Its waits are nets far past any
// machine's time: one that runs out fails the test with what it waited for.
struct Gate {
    static constexpr auto kPatience = 30s;

    std::mutex m;
    std::condition_variable cv;
    int running = 0, finished = 0;
    bool open = false;
    std::set<std::string> thread_names;

    // The job keeps a pointer to the gate, so the gate must outlive it; tests wait on `finished`
    // before letting the gate go.
    Job job() {
        return [this] {
            // Linux limits a thread name to 15 characters and a terminating null.
            char name[16] = {};
            ::pthread_getname_np(::pthread_self(), name, sizeof name);
            std::unique_lock lock(m);
            thread_names.insert(name);
            ++running;
            cv.notify_all();
            // Waiting gives up the mutex, so other jobs can enter and be counted meanwhile.
            if (!cv.wait_for(lock, kPatience, [this] { return open; }))
                ADD_FAILURE() << "a job waited " << kPatience.count() << " s for the gate to open";
            --running;
            ++finished;
            cv.notify_all();
        };
    }
    // The condition runs with the mutex held: it may read the counters but must not lock the gate
    // itself.
    bool wait_for(const std::function<bool()>& condition) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, kPatience, condition);
    }
    // The gate stays open, so jobs that start later pass straight through.
    void release() {
        std::lock_guard lock(m);
        open = true;
        cv.notify_all();
    }
};

TEST(WorkerPool, FourNamedWorkersRunFourJobsAtOnceTheFifthWaits) {
    std::vector<std::string> started;
    std::mutex started_mutex;
    ThreadStarter recording = [&](const std::string& name, Job body) {
        std::lock_guard lock(started_mutex);
        started.push_back(name);
        return start_detached_thread(name, std::move(body));
    };
    Gate gate;
    {
        WorkerPool pool(recording, {});
        // The workers are started by the constructor, before any job exists.
        EXPECT_EQ(started, (std::vector<std::string>{"tui-worker-0", "tui-worker-1", "tui-worker-2", "tui-worker-3"}));
        for (int i = 0; i < 5; ++i) pool.spawn("tui-flights", gate.job());
        ASSERT_TRUE(gate.wait_for([&] { return gate.running == 4; }));
        std::this_thread::sleep_for(50ms);  // give a wrong fifth thread the chance to show
        EXPECT_EQ(gate.running, 4);
        gate.release();
        ASSERT_TRUE(gate.wait_for([&] { return gate.finished == 5; }));
        EXPECT_EQ(started.size(), 4u);  // no thread per job
    }
    EXPECT_EQ(gate.thread_names, (std::set<std::string>{"tui-worker-0", "tui-worker-1", "tui-worker-2", "tui-worker-3"}));
}

TEST(WorkerPool, RefusedThreadsAreReportedAndTheJobIsDropped) {
    std::vector<std::string> lines;
    ThreadStarter refusing = [](const std::string&, Job) { return std::optional<std::string>("Resource temporarily unavailable"); };
    WorkerPool pool(refusing, [&](std::string_view line) { lines.emplace_back(line); });
    bool ran = false;
    // With no worker alive, the pool tries a thread for the job itself, which gives the fifth
    // report, under the job's own name.
    pool.spawn("tui-flights", [&] { ran = true; });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "tui-kit: failed to start worker thread 0: Resource temporarily unavailable",
                         "tui-kit: failed to start worker thread 1: Resource temporarily unavailable",
                         "tui-kit: failed to start worker thread 2: Resource temporarily unavailable",
                         "tui-kit: failed to start worker thread 3: Resource temporarily unavailable",
                         "tui-kit: failed to spawn thread 'tui-flights': Resource temporarily unavailable",
                     }));
    EXPECT_FALSE(ran);
}

TEST(WorkerPool, AThrowingJobEndsOnlyItsWorkerThenJobsGetThreadsOfTheirOwn) {
    WorkerPool pool(start_detached_thread, {});
    for (int lost = 1; lost <= 4; ++lost) {
        pool.spawn("bad", [] { throw std::runtime_error("boom"); });
        // Waits up to 30 s for this worker's loss to be counted before sending the next bad job;
        // the expected counts are 3, 2, 1 and 0.
        for (int i = 0; i < 3000 && pool.live_workers() != 4 - lost; ++i) std::this_thread::sleep_for(10ms);
        ASSERT_EQ(pool.live_workers(), 4 - lost);
    }
    Gate gate;
    gate.release();
    pool.spawn("tui-flights-refresh", gate.job());
    ASSERT_TRUE(gate.wait_for([&] { return gate.finished == 1; }));
    // No workers are left, so the thread is named after the job: "tui-flights-refresh" has 19
    // characters and is cut to 15.
    EXPECT_EQ(gate.thread_names, std::set<std::string>{"tui-flights-ref"});
}

}  // namespace
}  // namespace kelvra
