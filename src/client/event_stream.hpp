#pragma once
// Reading the hub's server-sent event stream: lines framed into events, comments and
// the end; each event's data decoded as one EventRecord.
#include <array>
#include <cstddef>
#include <cstdint>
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

// What the framing yields before any decoding: the data of a dispatched event, an event
// too large to keep, a comment line, or the end of the stream.
struct StreamFrame {
    enum class Kind { Data, Unreadable, Comment, End };
    Kind kind = Kind::End;
    // The event's data lines joined by "\n", bytes as sent; of an Unreadable event, what
    // was kept of its start.
    std::string data;
    std::optional<std::string> id;  // the event's own `id` field, when it had one
    std::string why;                // Unreadable only
};

// One open stream, read by one thread at a time; dropping it closes the connection.
// `max_event_bytes` bounds the data of one event (its lines joined).
class EventStream {
public:
    explicit EventStream(std::unique_ptr<ByteSource> body, std::size_t max_event_bytes = kMaxEventBytes);

    // Reads until it can yield one frame. Fails with "reading the event stream" over the
    // read error, which finishes the stream; a finished stream yields End. Lines are framed
    // as bytes: whether an event's data is text is the decoder's question. An event with a
    // line over the limit (a data line, or any line after its first data), or more data than
    // the bound, is yielded Unreadable: the rest of such a line is read past unkept, and the
    // stream goes on after the event. A line over the limit outside an event is read past.
    StreamFrame next_frame();

    bool finished() const { return finished_; }

private:
    bool read_line();       // false at the end of the body with nothing read
    bool read_past_line();  // false at the end of the body before a line feed
    void add_data(std::string_view value);
    void reset_event();

    std::unique_ptr<ByteSource> body_;
    std::size_t max_event_bytes_;
    std::array<char, 8192> buffer_{};
    std::size_t pos_ = 0;
    std::size_t fill_ = 0;
    std::string line_;
    std::optional<std::string> pending_;
    std::optional<std::string> pending_id_;
    std::optional<std::string> unreadable_;  // why the event being framed cannot be read
    bool finished_ = false;
};

struct StreamComment {};
struct StreamEnd {};
// What one read of a stream yields.
using StreamItem = std::variant<EventRecord, StreamComment, StreamEnd>;

// The context over an event that cannot be read: its data is not UTF-8, not one
// EventRecord document, or too large. Carries what names the event (its `id` field, else
// the id its data starts with) so a reader can name what it skips and resume after it.
class UnreadableEvent : public Context {
public:
    explicit UnreadableEvent(std::optional<std::string> id)
        : Context("reading an event of the stream"), id_(std::move(id)) {}

    const std::optional<std::string>& id() const { return id_; }
    // The id as a cursor to resume after, when it is one.
    std::optional<std::int64_t> resume_id() const;

private:
    std::optional<std::string> id_;
};

// The next event, comment or end. Besides the read failure, an event that cannot be read
// fails with UnreadableEvent over the cause (the JSON reader's message, "event data is not
// valid UTF-8", or the too-long line or too-large event); the stream stays open and the
// next read goes on after it.
StreamItem read_next_event(EventStream& stream);

// Called inside a catch block: the current decoding error under UnreadableEvent.
[[noreturn]] void with_event_context(std::optional<std::string> id);

}  // namespace kelvra
