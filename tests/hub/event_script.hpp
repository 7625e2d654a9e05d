#pragma once
// A scripted answer of GET /v1/events/stream: what the hub writes, and when.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvra::test_hub {

struct EventStep {
    enum class Kind { Chunk, Pause, Hold, Close, Drop };
    Kind kind = Kind::Chunk;
    std::string bytes;                      // Chunk: written as one piece
    std::chrono::milliseconds pause{0};     // Pause
};

// Steps run in order. A script that runs out without close() or drop() keeps the
// connection open, sending nothing, until the hub stops.
class EventScript {
public:
    // Raw bytes as they stand, for framing faults and split lines.
    EventScript& chunk(std::string raw);
    EventScript& pause(std::chrono::milliseconds duration);
    // Waits until the test calls TestHub::release_held_streams(): what follows comes once the
    // test is ready for it, however slow the machine.
    EventScript& hold();
    // A comment line, the hub's keep-alive: ":" and the text.
    EventScript& comment(const std::string& text = "");
    // "id: N" when an id is given, one "data: " line per line of `data`, then a blank line.
    EventScript& event(std::optional<std::int64_t> id, const std::string& data);
    // Ends the answer properly: the client sees the end of the stream.
    EventScript& close();
    // Breaks the connection in the middle of the answer.
    EventScript& drop();

    const std::vector<EventStep>& steps() const { return steps_; }

private:
    std::vector<EventStep> steps_;
};

}  // namespace kelvra::test_hub
