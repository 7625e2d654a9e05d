#include "client/event_stream.hpp"

#include <algorithm>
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

StreamFrame EventStream::next_frame() {
    for (;;) {
        if (finished_) return {};
        bool got_line = false;
        try {
            got_line = read_line();
        } catch (...) {
            finished_ = true;
            std::throw_with_nested(Context("reading the event stream"));
        }
        if (!got_line) {
            // Data never closed by an empty line is lost with the end.
            finished_ = true;
            pending_.reset();
            return {};
        }
        if (line_.back() != '\n' && line_.size() == kMaxEventLine) {
            finished_ = true;
            throw std::runtime_error(fmt::format("the event stream sent a line longer than {} bytes", kMaxEventLine));
        }
        std::string_view line(line_);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);

        if (line.empty()) {
            if (!pending_) {
                pending_id_.reset();  // an id names only the event it came with
                continue;
            }
            StreamFrame frame{StreamFrame::Kind::Data, std::move(*pending_), std::move(pending_id_)};
            pending_.reset();
            pending_id_.reset();
            return frame;
        }
        if (line.front() == ':') return StreamFrame{StreamFrame::Kind::Comment, {}, {}};

        const auto colon = line.find(':');
        const std::string_view field = line.substr(0, colon);
        std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        if (field == "id") {
            // Names the event if it cannot be read; the record's own id is what counts.
            pending_id_.emplace(value);
            continue;
        }
        if (field != "data") continue;  // event, retry and unknown fields carry nothing we use
        const std::size_t held = pending_ ? pending_->size() + 1 : 0;
        if (value.size() > max_event_bytes_ || held > max_event_bytes_ - value.size()) {
            finished_ = true;
            pending_.reset();
            throw std::runtime_error(
                fmt::format("the event stream sent an event larger than {}", size_text(max_event_bytes_)));
        }
        if (pending_) {
            *pending_ += '\n';
            *pending_ += value;
        } else {
            pending_.emplace(value);
        }
    }
}

void with_event_context(std::optional<std::string> id) { std::throw_with_nested(UnreadableEvent(std::move(id))); }

StreamItem read_next_event(EventStream& stream) {
    StreamFrame frame = stream.next_frame();
    switch (frame.kind) {
        case StreamFrame::Kind::End: return StreamEnd{};
        case StreamFrame::Kind::Comment: return StreamComment{};
        case StreamFrame::Kind::Data: break;
    }
    try {
        return read_event(frame.data);
    } catch (...) {
        with_event_context(std::move(frame.id));
    }
}

}  // namespace kelvra
