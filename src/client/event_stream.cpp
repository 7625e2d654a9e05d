#include "client/event_stream.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "client/http_transport.hpp"
#include "core/error_links.hpp"

namespace kelvra {

EventStream::EventStream(std::unique_ptr<ByteSource> body, std::size_t max_event_bytes)
    : body_(std::move(body)), max_event_bytes_(max_event_bytes) {}

bool EventStream::read_line() {
    line_.clear();
    for (;;) {
        if (pos_ == fill_) {
            fill_ = body_->read(buffer_.data(), buffer_.size());
            pos_ = 0;
            if (fill_ == 0) return !line_.empty();
        }
        const std::size_t room = kMaxEventLine - line_.size();
        const std::size_t avail = std::min(fill_ - pos_, room);
        const char* start = buffer_.data() + pos_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', avail));
        const std::size_t take = newline ? static_cast<std::size_t>(newline - start) + 1 : avail;
        line_.append(start, take);
        pos_ += take;
        if (newline || line_.size() == kMaxEventLine) return true;
    }
}

bool EventStream::read_past_line() {
    for (;;) {
        if (pos_ == fill_) {
            fill_ = body_->read(buffer_.data(), buffer_.size());
            pos_ = 0;
            if (fill_ == 0) return false;
        }
        const char* start = buffer_.data() + pos_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', fill_ - pos_));
        if (newline) {
            pos_ += static_cast<std::size_t>(newline - start) + 1;
            return true;
        }
        pos_ = fill_;
    }
}

void EventStream::add_data(std::string_view value) {
    if (unreadable_) return;  // nothing more is kept of an event already lost
    const std::size_t held = pending_ ? pending_->size() + 1 : 0;
    if (value.size() > max_event_bytes_ || held > max_event_bytes_ - value.size()) {
        // What is held already stays: its start may name the event.
        unreadable_ = fmt::format("the event stream sent an event larger than {}", size_text(max_event_bytes_));
        return;
    }
    if (pending_) {
        *pending_ += '\n';
        *pending_ += value;
    } else {
        pending_.emplace(value);
    }
}

void EventStream::reset_event() {
    pending_.reset();
    pending_id_.reset();
    unreadable_.reset();
}

StreamFrame EventStream::next_frame() {
    for (;;) {
        if (finished_) return {};
        bool got_line = false;
        bool cut = false;
        try {
            got_line = read_line();
            cut = got_line && line_.back() != '\n' && line_.size() == kMaxEventLine;
            // A line too long to keep is read past; a reconnect would only meet it again.
            if (cut && !read_past_line()) got_line = false;
        } catch (...) {
            finished_ = true;
            std::throw_with_nested(Context("reading the event stream"));
        }
        if (!got_line) {
            // Data never closed by an empty line is lost with the end.
            finished_ = true;
            reset_event();
            return {};
        }
        std::string_view line(line_);
        if (cut) {
            // Only a data line, or a line inside an event, takes an event with it: a comment or
            // another field before any data carries nothing that is lost.
            const bool data = line.starts_with("data:");
            if (!data && !pending_) continue;
            if (data) {
                // The kept start may still name the event.
                line.remove_prefix(5);
                if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
                add_data(line);
            }
            if (!unreadable_)
                unreadable_ = fmt::format("the event stream sent a line longer than {} bytes", kMaxEventLine);
            continue;
        }
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);

        if (line.empty()) {
            if (!pending_ && !unreadable_) {
                pending_id_.reset();  // an id names only the event it came with
                continue;
            }
            StreamFrame frame{unreadable_ ? StreamFrame::Kind::Unreadable : StreamFrame::Kind::Data,
                              pending_ ? std::move(*pending_) : std::string(), std::move(pending_id_),
                              unreadable_ ? std::move(*unreadable_) : std::string()};
            reset_event();
            return frame;
        }
        if (line.front() == ':') return StreamFrame{StreamFrame::Kind::Comment, {}, {}, {}};

        const auto colon = line.find(':');
        const std::string_view field = line.substr(0, colon);
        std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        if (field == "id") {
            // Names the event if it cannot be read; the record's own id is what counts.
            pending_id_.emplace(value);
            continue;
        }
        if (field == "data") add_data(value);  // event, retry and unknown fields carry nothing we use
    }
}

std::optional<std::int64_t> UnreadableEvent::resume_id() const {
    if (!id_) return std::nullopt;
    std::int64_t value = 0;
    const char* end = id_->data() + id_->size();
    const auto [stop, ec] = std::from_chars(id_->data(), end, value);
    if (ec != std::errc() || stop != end || id_->empty()) return std::nullopt;
    return value;
}

void with_event_context(std::optional<std::string> id) { std::throw_with_nested(UnreadableEvent(std::move(id))); }

StreamItem read_next_event(EventStream& stream) {
    StreamFrame frame = stream.next_frame();
    switch (frame.kind) {
        case StreamFrame::Kind::End: return StreamEnd{};
        case StreamFrame::Kind::Comment: return StreamComment{};
        case StreamFrame::Kind::Data:
        case StreamFrame::Kind::Unreadable: break;
    }
    try {
        if (frame.kind == StreamFrame::Kind::Unreadable) throw std::runtime_error(frame.why);
        return read_event(frame.data);
    } catch (...) {
        auto id = std::move(frame.id);
        if (!id)
            if (const auto own = event_id_in(frame.data)) id = std::to_string(*own);
        with_event_context(std::move(id));
    }
}

}  // namespace kelvra
