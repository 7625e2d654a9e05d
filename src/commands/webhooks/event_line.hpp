#pragma once
// One hub event as one output line of `events`: a fixed-column summary, or the event as
// compact JSON (JSON Lines).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "models/ops/events.hpp"

namespace kelvra {

// The text of member `key` when the payload is an object holding it as a JSON text,
// returned unchanged; otherwise nothing.
std::optional<std::string> payload_str(const nlohmann::json& payload, std::string_view key);

// The summary column: a few words chosen by the event's type (already terminal-safe).
std::string event_summary(const EventRecord& event);

// The whole line, line feed included. Text form: the id right-aligned in 7, the UTC time
// as format_date_second gives it, the type padded to 26 characters and the summary, two blanks
// apart. Hub text is made terminal-safe, and a line break in it becomes a blank so that
// an event never takes two lines.
std::string event_line(const EventRecord& event, bool json);

}  // namespace kelvra
