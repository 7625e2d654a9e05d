#pragma once
// `events`: stored webhook events from a cursor; --follow keeps showing new ones.
#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct EventsOptions {
    std::int64_t since = 0;
    std::uint32_t limit = 100;
    std::optional<std::string> event_type;
    bool follow = false;
    bool poll = false;
    std::uint64_t interval = 5;
};

cli::CommandSpec events_command();
void run_events(const EventsOptions& options, Io& io, const Session& session);

}  // namespace kelvra
