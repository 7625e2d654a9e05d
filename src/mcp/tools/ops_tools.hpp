#pragma once
// The tools actual_vs_planned, exception_board, eff_readiness, eff_packages, eff_ready_list and analytics.
#include <nlohmann/json_fwd.hpp>

#include "mcp/tools/tool_table.hpp"

namespace kelvra::mcp {

nlohmann::json actual_vs_planned_input_schema();
nlohmann::json exception_board_input_schema();
nlohmann::json eff_readiness_input_schema();
nlohmann::json eff_packages_input_schema();
nlohmann::json eff_ready_list_input_schema();
nlohmann::json analytics_input_schema();

// The flight, its OFP, pre- and post-flight data; the last three may be absent.
nlohmann::json call_actual_vs_planned(const ToolContext& context, const nlohmann::json& arguments);
// One board request of at most 200 flights.
nlohmann::json call_exception_board(const ToolContext& context, const nlohmann::json& arguments);
// The readiness report, then the latest package (a 404 there: no package yet).
nlohmann::json call_eff_readiness(const ToolContext& context, const nlohmann::json& arguments);
// The packages, then the documents of the chosen one (the newest by default).
nlohmann::json call_eff_packages(const ToolContext& context, const nlohmann::json& arguments);
nlohmann::json call_eff_ready_list(const ToolContext& context, const nlohmann::json& arguments);
// One analytics request of the chosen kind; the default window ends today 00:00Z.
nlohmann::json call_analytics(const ToolContext& context, const nlohmann::json& arguments);

extern const ToolSpec kActualVsPlannedTool;
extern const ToolSpec kExceptionBoardTool;
extern const ToolSpec kEffReadinessTool;
extern const ToolSpec kEffPackagesTool;
extern const ToolSpec kEffReadyListTool;
extern const ToolSpec kAnalyticsTool;

}  // namespace kelvra::mcp
