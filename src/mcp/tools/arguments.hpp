#pragma once
// Reading a tool's arguments and building its input schema. A reader returns nothing for
// an argument that is absent or null; a bad value throws Failure(Usage) with a text that
// starts with the argument's name.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "values/utc_time.hpp"

namespace kelvra::mcp {

using Words = std::span<const std::string_view>;

// The value without control characters, cut after 40 characters: how failures repeat it.
std::string echo_value(std::string_view text);

std::optional<std::string> read_string_arg(const nlohmann::json& args, std::string_view name);
std::optional<std::int64_t> read_int_arg(const nlohmann::json& args, std::string_view name, std::int64_t lowest,
                                         std::int64_t highest);
// `limit`: 1 to 100, 25 when not given.
std::int64_t read_limit_arg(const nlohmann::json& args);
std::optional<std::string> read_choice_arg(const nlohmann::json& args, std::string_view name, Words allowed);
// A date means its start, or with `end_of_day` 23:59:59.
std::optional<UtcTime> read_time_arg(const nlohmann::json& args, std::string_view name, bool end_of_day);

struct Window {
    UtcTime from;
    UtcTime to;
};
Window read_window_args(const nlohmann::json& args, std::string_view first, std::string_view second,
                        UtcTime default_start, std::int64_t default_days, std::int64_t longest_days);

std::optional<std::vector<std::string>> read_choice_list_arg(const nlohmann::json& args, std::string_view name,
                                                             Words allowed);
// Four ASCII letters or digits, upper-cased.
std::string check_icao_code(std::string_view name, std::string_view text);
std::optional<std::vector<std::string>> read_airports_arg(const nlohmann::json& args, std::string_view name,
                                                          std::size_t largest);
// true or false; anything else but absent or null fails.
std::optional<bool> read_bool_arg(const nlohmann::json& args, std::string_view name);

// Input-schema builders.
nlohmann::json object_schema(nlohmann::json properties, std::initializer_list<std::string_view> required = {});
nlohmann::json flight_property();
nlohmann::json limit_property();
nlohmann::json time_property(std::string_view lead);
nlohmann::json icao_property(std::string_view description);

}  // namespace kelvra::mcp
