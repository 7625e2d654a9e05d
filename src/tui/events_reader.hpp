#pragma once
// The event reader thread of the terminal UI: one connection attempt per thread. It
// opens the stream, passes Connected and every event to the UI, and when the stream
// ends, fails or is no longer wanted, sends one report to its watcher and ends.
#include <atomic>
#include <chrono>
#include <exception>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "client/hub_client.hpp"
#include "json-io/raw_json.hpp"
#include "values/uuid.hpp"
#include "views/skipped_texts.hpp"

namespace kelvra {

// News of the stream for the UI queue.
struct StreamNews {
    enum class Kind { Connected, Event, Skipped, Lost };
    Kind kind = Kind::Connected;
    std::string event_type;          // Event only
    std::optional<Uuid> flight_id;   // Event only: the payload's "canonical_id"
    Skipped skipped;                 // Skipped only: the event that could not be read, and why

    static StreamNews connected() { return {Kind::Connected, {}, {}, {}}; }
    static StreamNews lost() { return {Kind::Lost, {}, {}, {}}; }
    static StreamNews event(std::string type, std::optional<Uuid> flight_id) {
        return {Kind::Event, std::move(type), flight_id, {}};
    }
    static StreamNews unreadable(Skipped skipped) { return {Kind::Skipped, {}, {}, std::move(skipped)}; }
};

// The sending end of the UI queue, as the reader sees it.
class StreamNewsSink {
public:
    virtual ~StreamNewsSink() = default;
    // False when the UI is gone.
    virtual bool send(StreamNews news) = 0;
};

struct ReaderOpenFailed {
    bool permanent = false;  // retrying cannot help (hub too old, 401, 403, 404)
};
struct ReaderEnded {
    std::chrono::nanoseconds connected_for{0};
};
struct ReaderUiClosed {};
using ReaderOutcome = std::variant<ReaderOpenFailed, ReaderEnded, ReaderUiClosed>;

struct ReaderReport {
    std::optional<std::int64_t> last_event_id;  // the last event read, else the one given
    ReaderOutcome outcome;
    std::uint64_t generation = 0;
};

// The watcher's end of the report queue; sending never blocks, and a report for a gone
// watcher is dropped.
class ReaderReportSink {
public:
    virtual ~ReaderReportSink() = default;
    virtual void send(ReaderReport report) = 0;
};

// Shared by the UI, the watcher and its readers; the UI moves the generation on when it
// switches tenant or hub.
struct WatcherState {
    std::atomic<std::uint64_t> generation{0};
};

struct ReaderStart {
    std::optional<std::int64_t> last_event_id;
    std::shared_ptr<StreamNewsSink> ui;
    std::shared_ptr<ReaderReportSink> reports;
    std::shared_ptr<const WatcherState> watcher;
    std::shared_ptr<const HubClient> client;
    std::uint64_t generation = 0;
};

// The thread body; no error leaves it.
void run_events_reader(ReaderStart start) noexcept;

// Starts run_events_reader on a thread named "kelvra-events-reader" (as far as the
// system's name limit allows).
std::thread spawn_events_reader(ReaderStart start);

// Whether an error of opening the stream is one that retrying will not cure.
bool is_permanent_open_failure(const std::exception_ptr& error);

// The payload's "canonical_id" when it is a string holding a UUID.
std::optional<Uuid> flight_id_of_payload(const jio::RawJson& payload);

}  // namespace kelvra
