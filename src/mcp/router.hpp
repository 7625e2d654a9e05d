#pragma once
// The ten methods the server answers; every other method is -32601.
#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "mcp/state.hpp"

namespace kelvra::mcp {

inline constexpr std::string_view kServerName = "kelvra";
inline constexpr std::string_view kServerTitle = "kelvra hub";
inline constexpr std::string_view kServerVersion = "6.10.3";

// The result of one request, or an RpcError thrown.
nlohmann::json route_request(McpState& state, std::string_view method, const nlohmann::json& params);

}  // namespace kelvra::mcp
