#pragma once
// How an element of a hub list that could not be read is told: the same words for the
// commands' warnings, the board's line and the MCP tools' note.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "models/flight/canonical_flight.hpp"
#include "models/skipped_element.hpp"

namespace kelvra {

struct Skipped {
    std::string name;  // "event 7", "one event", "status change 2 of 3"
    std::string why;   // the cause chain, as received
};

// An event by its id, as the stream or the page named it; "one event" without one.
Skipped skipped_event(const std::optional<std::string>& id, const std::exception_ptr& cause);
Skipped skipped_event(const SkippedElement& element);
// An event `read_next_event` could not read, from what it threw: its words and the id to
// resume after; none for a failure of the stream itself.
struct SkippedStreamEvent {
    Skipped skipped;
    std::optional<std::int64_t> resume_id;
};
std::optional<SkippedStreamEvent> skipped_stream_event(const std::exception_ptr& error);
// A change by its place in the hub's list of `count` (a change has no id).
Skipped skipped_status_change(const SkippedElement& element, std::size_t count);
// Each change of the list set aside.
std::vector<Skipped> skipped_status_changes(const StatusChangeList& list);

// "warning: {name} could not be read and was skipped: {why}\n", terminal-safe.
std::string skipped_warning(const Skipped& skipped);
// "{name} could not be read and was skipped: {why}", terminal-safe, one line.
std::string skipped_line(const Skipped& skipped);
// "Skipped what could not be read: {name} ({why}); ...", naming the first five (each
// cause cut to 200 characters) and how many more; nothing when nothing was skipped.
std::optional<std::string> skipped_note(const std::vector<Skipped>& skipped);

}  // namespace kelvra
