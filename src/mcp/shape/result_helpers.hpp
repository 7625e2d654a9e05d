#pragma once
// The small pieces every MCP tool's schema and result are built from. Objects keep their
// members sorted by name (nlohmann::json), so member order is never a choice made here.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "values/utc_time.hpp"

namespace kelvra::mcp {

// Property schemas. An empty description still gives the member "description".
nlohmann::json nullable_property(std::string_view type_word, std::string_view description);
nlohmann::json nullable_date_time_property(std::string_view description);
nlohmann::json uuid_property(std::string_view description);

// Every member of `properties` becomes required, in name order.
nlohmann::json output_object_schema(nlohmann::json properties);
// The list envelope's schema: the rows under `rows_name`, `total`, `truncated`.
nlohmann::json rows_schema(std::string_view rows_name, nlohmann::json item_schema);

nlohmann::json enum_values4(std::string_view a, std::string_view b, std::string_view c, std::string_view d);
nlohmann::json enum_values3(std::string_view a, std::string_view b, std::string_view c);

// The instant in the style of text-fmt's format_utc_instant, or null.
nlohmann::json utc_time_or_null(const std::optional<UtcTime>& t);

// {rows_name: [...], "total": total, "truncated": total > rows}; the rows are neither sorted
// nor capped here, and the caller may add members beside the three.
nlohmann::json list_envelope(std::string_view rows_name, std::vector<nlohmann::json> rows, std::uint64_t total);

}  // namespace kelvra::mcp
