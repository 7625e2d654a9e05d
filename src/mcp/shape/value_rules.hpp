#pragma once
// How a hub record's member becomes a result value: absent is null, a float that is absent
// or not finite is null, ids are lower-case hyphenated texts. Shared by every tool's shaping.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "values/uuid.hpp"

namespace kelvra::mcp {

nlohmann::json text_or_null(const std::optional<std::string>& text);
nlohmann::json number_or_null(const std::optional<double>& number);
nlohmann::json integer_or_null(const std::optional<std::int64_t>& number);
nlohmann::json integer_or_null(const std::optional<std::int32_t>& number);
nlohmann::json integer_or_null(const std::optional<std::uint32_t>& number);
nlohmann::json uuid_or_null(const std::optional<Uuid>& id);
// How many of `size` rows a limit lets through.
std::size_t rows_within(std::size_t size, std::uint64_t limit);
// The texts as an array of strings, in order.
nlohmann::json text_array(const std::vector<std::string>& texts);

}  // namespace kelvra::mcp
