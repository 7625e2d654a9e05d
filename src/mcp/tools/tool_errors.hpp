#pragma once
// A failed tool call worded for the assistant, and the `flight` argument every per-flight
// tool resolves first.
#include <nlohmann/json_fwd.hpp>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "client/hub_client.hpp"
#include "values/uuid.hpp"

namespace kelvra::mcp {

// The error's whole chain on one line, with a hint in parentheses where its kind suggests
// what to do.
std::string tool_error_text(const std::exception_ptr& error);

// A 501 of a document request as the plain statement that the source does not supply
// `what`; any other error unchanged.
std::exception_ptr source_does_not_supply(const std::exception_ptr& error, std::string_view what);

struct ResolvedFlight {
    Uuid id;
    std::optional<std::string> note;  // a replaced plan
};

// `flight` of the arguments: a UUID as it is, a HALVO number through the hub.
ResolvedFlight resolve_flight_arg(const HubClient& hub, const nlohmann::json& arguments);

// The result with its member `note` set, when it is an object and there is a note.
nlohmann::json with_note(nlohmann::json result, const std::optional<std::string>& note);

// Two notes as one, joined by a space; either alone; or none.
std::optional<std::string> joined_notes(const std::optional<std::string>& first, const std::optional<std::string>& second);

}  // namespace kelvra::mcp
