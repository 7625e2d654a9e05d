#pragma once
// Reading the hub's server-sent event stream: lines framed into events, comments and
// the end; each event's data decoded as one EventRecord.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "client/byte_source.hpp"
#include "client/hub_client.hpp"
#include "core/error_links.hpp"
#include "models/ops/events.hpp"

namespace kelvra {

// One line may be at most this long, its line feed included.
inline constexpr std::size_t kMaxEventLine = 1048576;

// What the framing yields before any decoding: the data of a dispatched event, a
// comment line, or the end of the stream.
struct StreamFrame {
    enum class Kind { Data, Comment, End };
    Kind kind = Kind::End;
    std::string data;  // Data only: the event's data lines joined by "\n"; bytes as sent
    std::optional<std::string> id;  // Data only: the event's own `id` field, when it had one
};

// One open stream, read by one thread at a time; dropping it closes the connection.
// `max_event_bytes` bounds the data of one event (its lines joined).
class EventStream {
public:
    explicit EventStream(std::unique_ptr<ByteSource> body, std::size_t max_event_bytes = kMaxEventBytes);

    // Reads until it can yield one frame. Fails with "reading the event stream" over the
    // read error, or with the over-long line or over-large event message; each of these
    // finishes the stream, and a finished stream yields End. Lines are framed as bytes:
    // whether an event's data is text is the decoder's question, so one bad event cannot
    // end the connection.
    StreamFrame next_frame();

    bool finished() const { return finished_; }

private:
    bool read_line();  // false at the end of the body with nothing read

    std::unique_ptr<ByteSource> body_;
    std::size_t max_event_bytes_;
    std::array<char, 8192> buffer_{};
    std::size_t pos_ = 0;
    std::size_t fill_ = 0;
    std::string line_;
    std::optional<std::string> pending_;
    std::optional<std::string> pending_id_;
    bool finished_ = false;
};

struct StreamComment {};
struct StreamEnd {};
// What one read of a stream yields.
using StreamItem = std::variant<EventRecord, StreamComment, StreamEnd>;

// The context over an event that cannot be read: its data is not UTF-8 or not one
// EventRecord document. Carries the event's `id` field so a reader can name what it skips.
class UnreadableEvent : public Context {
public:
    explicit UnreadableEvent(std::optional<std::string> id)
        : Context("reading an event of the stream"), id_(std::move(id)) {}

    const std::optional<std::string>& id() const { return id_; }

private:
    std::optional<std::string> id_;
};

// The next event, comment or end. Besides the framing failures, an event that cannot be
// read fails with UnreadableEvent over the cause (the JSON reader's message, or "event
// data is not valid UTF-8"); the stream stays open and the next read goes on after it.
StreamItem read_next_event(EventStream& stream);

// Called inside a catch block: the current decoding error under UnreadableEvent.
[[noreturn]] void with_event_context(std::optional<std::string> id);

}  // namespace kelvra
