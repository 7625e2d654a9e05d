/*
 * Runs a loop on a detached thread that starts one event reader after another and decides from
 * each report whether to reconnect, wait or stop. A reader gets the client, a sink to the UI
 * queue, the last event id and a generation number from the shared link; its report comes back
 * through a mutex-guarded queue. A tenant switch fills the link's slots first and raises the
 * generation last, and the loop compares that number with the one it last saw to notice the
 * switch. The loop ends when the UI queue is gone.
 */
#include "tui/stream/watcher.hpp"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <system_error>
#include <thread>

#include "tui/messages.hpp"

namespace kelvra {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Upper bound of one wait or sleep between two looks at the generation, so a tenant switch is
// noticed after about 200 ms at the latest, even in a long pause.
constexpr milliseconds kStep{200};

class UiNewsSink final : public StreamNewsSink {
public:
    explicit UiNewsSink(UiSender sender) : sender_(std::move(sender)) {}
    bool send(StreamNews news) override { return sender_.send(UiMessage{StreamNewsMessage{std::move(news)}}); }

private:
    UiSender sender_;
};

class ReportQueue final : public ReaderReportSink {
public:
    void send(ReaderReport report) override {
        {
            const std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(report));
        }
        ready_.notify_one();
    }
    std::optional<ReaderReport> wait(milliseconds step) {
        std::unique_lock lock(mutex_);
        // The predicate covers a report that came before the wait began as well as spurious
        // wake-ups; nullopt means the queue was still empty when the step ran out.
        if (!ready_.wait_for(lock, step, [&] { return !waiting_.empty(); })) return std::nullopt;
        ReaderReport report = std::move(waiting_.front());
        waiting_.pop_front();
        return report;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<ReaderReport> waiting_;
};

class ThreadPorts final : public WatcherPorts {
public:
    bool start_reader(ReaderStart start) override {
        try {
            // The thread is never joined, so the watcher learns of a reader's end from its report
            // alone.
            spawn_events_reader(std::move(start)).detach();
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }
    std::shared_ptr<ReaderReportSink> report_sink() override { return queue_; }
    std::optional<ReaderReport> wait_report(milliseconds step) override { return queue_->wait(step); }
    void sleep(milliseconds d) override { std::this_thread::sleep_for(d); }
    std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }

private:
    // Shared with the readers, because a detached reader can still report after this object is
    // destroyed.
    std::shared_ptr<ReportQueue> queue_ = std::make_shared<ReportQueue>();
};

class Watcher {
public:
    Watcher(const std::shared_ptr<WatcherLink>& link, WatcherPorts& ports)
        : link_(link), ports_(ports), seen_(link->generation.load()) {}

    void run() {
        for (;;) {
            // The generation is read before reader_start() fetches client and sender. A switch
            // that falls in between leaves seen_ behind, so await_report() or the next pass
            // notices it. The cursor is dropped because an event id of the previous tenant's
            // stream means nothing in the new one.
            if (const auto now = link_->generation.load(); now != seen_) {
                back_off_ = seconds(5);
                cursor_.reset();
                seen_ = now;
            }
            if (!ports_.start_reader(reader_start())) {
                if (!lost()) return;
                pause(back_off_);
                grow_back_off();
                continue;
            }
            const auto report = await_report();
            if (!report) continue;  // the tenant changed under the reader
            cursor_ = report->last_event_id;
            if (const auto* ended = std::get_if<ReaderEnded>(&report->outcome)) {
                back_off_ = seconds(5);
                // A connection that closes within a second would otherwise make this loop
                // reconnect without rest.
                if (ended->connected_for < seconds(1)) pause(seconds(1));
            } else if (const auto* failed = std::get_if<ReaderOpenFailed>(&report->outcome)) {
                if (!lost()) return;
                // A permanent refusal is not retried for this tenant: the loop parks until the
                // generation changes, and the next pass then resets the back-off grown below.
                if (failed->permanent) {
                    while (!switched()) ports_.sleep(kStep);
                } else {
                    pause(back_off_);
                }
                grow_back_off();
            } else {
                return;  // the UI queue is gone
            }
        }
    }

private:
    ReaderStart reader_start() {
        ReaderStart start;
        start.last_event_id = cursor_;
        start.ui = std::make_shared<UiNewsSink>(link_->sender());
        start.reports = ports_.report_sink();
        start.watcher = link_;
        start.client = link_->client();
        start.generation = seen_;
        return start;
    }

    std::optional<ReaderReport> await_report() {
        for (;;) {
            if (auto report = ports_.wait_report(kStep)) {
                // A late report of an older generation is dropped; its event id would otherwise
                // become the new tenant's cursor.
                if (report->generation == seen_) return report;
                continue;  // a reader of the previous tenant
            }
            if (switched()) return std::nullopt;
        }
    }

    bool switched() const { return link_->generation.load() != seen_; }
    bool lost() { return send_stream_news(*link_, seen_, StreamNews::lost()); }
    // Caps before doubling, so the pauses run 5, 10, 20, 40, 60 and then stay at 60 seconds.
    void grow_back_off() { back_off_ = std::min<std::chrono::milliseconds>(back_off_, seconds(30)) * 2; }

    // Sleeps in steps so that a tenant switch ends the pause at once.
    void pause(milliseconds d) {
        const auto began = ports_.now();
        while (!switched()) {
            // The rest is computed from the clock each time, so sleeps that overrun do not add up.
            const auto left = d - std::chrono::duration_cast<milliseconds>(ports_.now() - began);
            if (left <= milliseconds::zero()) return;
            ports_.sleep(std::min(left, kStep));
        }
    }

    std::shared_ptr<WatcherLink> link_;
    WatcherPorts& ports_;
    std::uint64_t seen_;
    milliseconds back_off_ = seconds(5);
    std::optional<std::int64_t> cursor_;
};

}  // namespace

WatcherLink::WatcherLink(std::shared_ptr<const HubClient> client, UiSender sender)
    : client_(std::move(client)), sender_(std::move(sender)) {}

std::shared_ptr<const HubClient> WatcherLink::client() const {
    const std::lock_guard lock(client_lock_);
    return client_;
}

UiSender WatcherLink::sender() const {
    const std::lock_guard lock(sender_lock_);
    return sender_;
}

// The generation must rise last: whoever sees the new number then finds both new slots. A reader
// started between the two locks may pair the new client with the old sender, but the raised number
// makes the watcher replace it.
void WatcherLink::switch_to(std::shared_ptr<const HubClient> client, UiSender sender) {
    {
        const std::lock_guard lock(client_lock_);
        client_ = std::move(client);
    }
    {
        const std::lock_guard lock(sender_lock_);
        sender_ = std::move(sender);
    }
    generation.fetch_add(1);
}

bool send_stream_news(const WatcherLink& link, std::uint64_t generation_seen, StreamNews news) {
    // After a failed send with a changed generation the news itself is lost, yet the result is
    // true so that the watcher carries on with the new tenant.
    if (link.sender().send(UiMessage{StreamNewsMessage{std::move(news)}})) return true;
    // A switch dropped the old queue; the next send goes to the new one.
    return link.generation.load() != generation_seen;
}

void watch_events(const std::shared_ptr<WatcherLink>& link, WatcherPorts& ports) { Watcher(link, ports).run(); }

bool start_watcher_thread(std::shared_ptr<WatcherLink> link) {
    try {
        std::thread([link = std::move(link)]() mutable {
            pthread_setname_np(pthread_self(), "kelvra-events");
            // An exception that left the thread function would terminate the whole process.
            try {
                ThreadPorts ports;
                watch_events(link, ports);
            } catch (...) {
                // nothing to tell: the header stays as the last news left it
            }
            link.reset();
        }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace kelvra
