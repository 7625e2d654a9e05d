/*
 * Builds a stream script by appending steps to steps_; each call returns the same object, so a
 * chain reads in the order of play. comment() and event() only compose text and hand it to
 * chunk(), so each becomes one Chunk step.
 */
#include "hub/event_script.hpp"

namespace kelvra::test_hub {

EventScript& EventScript::chunk(std::string raw) {
    steps_.push_back({EventStep::Kind::Chunk, std::move(raw), {}});
    return *this;
}

EventScript& EventScript::pause(std::chrono::milliseconds duration) {
    steps_.push_back({EventStep::Kind::Pause, {}, duration});
    return *this;
}

EventScript& EventScript::hold() {
    steps_.push_back({EventStep::Kind::Hold, {}, {}});
    return *this;
}

EventScript& EventScript::comment(const std::string& text) {
    return chunk(":" + text + "\n");
}

EventScript& EventScript::event(std::optional<std::int64_t> id, const std::string& data) {
    std::string text;
    if (id) text += "id: " + std::to_string(*id) + "\n";
    std::size_t start = 0;
    while (true) {
        std::size_t end = data.find('\n', start);
        // On the last line end is npos, and substr takes the rest. Empty data still gives one
        // empty "data: " line.
        text += "data: " + data.substr(start, end - start) + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    text += "\n";
    return chunk(std::move(text));
}

EventScript& EventScript::close() {
    steps_.push_back({EventStep::Kind::Close, {}, {}});
    return *this;
}

EventScript& EventScript::drop() {
    steps_.push_back({EventStep::Kind::Drop, {}, {}});
    return *this;
}

}  // namespace kelvra::test_hub
