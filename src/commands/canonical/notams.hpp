#pragma once
// `canonical notams ID`: show NOTAMs linked to the pre-flight briefing for a flight.
#include <string>
#include <string_view>
#include <vector>

#include "commands/command.hpp"
#include "models/flight/notams.hpp"

namespace kelvra {

struct CanonicalNotamsOptions {
    std::string id;
};

// `id` is the text the user typed; it names the flight in the title and the empty message.
std::string canonical_notams_text(std::string_view id, const std::vector<NotamBriefingRow>& notams);

cli::CommandSpec canonical_notams_command();
void run_canonical_notams(const CanonicalNotamsOptions& options, Io& io, const Session& session);

}  // namespace kelvra
