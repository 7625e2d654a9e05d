#pragma once
// The watcher of the hub's event stream: one thread that keeps one reader connected at a
// time, pauses after failures, parks after a refusal, and follows tenant switches through
// the link it shares with the board.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "tui/events_reader.hpp"
#include "tui/ui_queue.hpp"

namespace kelvra {

// Shared by the board, the watcher and every reader. A tenant switch replaces both slots,
// then raises the generation.
class WatcherLink : public WatcherState {
public:
    WatcherLink(std::shared_ptr<const HubClient> client, UiSender sender);
    std::shared_ptr<const HubClient> client() const;
    UiSender sender() const;
    void switch_to(std::shared_ptr<const HubClient> client, UiSender sender);

private:
    mutable std::mutex client_lock_, sender_lock_;
    std::shared_ptr<const HubClient> client_;
    UiSender sender_;
};

// What the watcher does to the world: start readers, wait for their reports, sleep, read the
// clock. The real one uses threads; tests script readers and move a fake clock.
class WatcherPorts {
public:
    virtual ~WatcherPorts() = default;
    // False when the reader's thread cannot be created.
    virtual bool start_reader(ReaderStart start) = 0;
    // The end readers report to.
    virtual std::shared_ptr<ReaderReportSink> report_sink() = 0;
    // The next report, waiting at most `step`.
    virtual std::optional<ReaderReport> wait_report(std::chrono::milliseconds step) = 0;
    virtual void sleep(std::chrono::milliseconds d) = 0;
    virtual std::chrono::steady_clock::time_point now() = 0;
};

// Runs until the UI is gone (or forever while parked with no tenant switch).
void watch_events(const std::shared_ptr<WatcherLink>& link, WatcherPorts& ports);

// Sends the news on the link's current queue; false when the UI is gone for good.
bool send_stream_news(const WatcherLink& link, std::uint64_t generation_seen, StreamNews news);

// Starts watch_events on the detached thread "kelvra-events"; false when it cannot be made.
bool start_watcher_thread(std::shared_ptr<WatcherLink> link);

}  // namespace kelvra
