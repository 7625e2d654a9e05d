#pragma once
// The check that the key handed to an assistant allows only reading.
#include <functional>
#include <string_view>

#include "client/hub_client.hpp"

namespace kelvra::mcp {

// Receives one whole log line, line feed included.
using LogSink = std::function<void(std::string_view line)>;

// Asks the hub once for the key's scopes. Scopes besides "read" always give the line
// "kelvra mcp: warning: ..."; with `verbose`, a failed request or an answer without scopes
// give a "kelvra mcp: ..." note. Never fails.
void report_key_scopes(const HubClient& client, std::string_view label, bool verbose, const LogSink& log);

}  // namespace kelvra::mcp
