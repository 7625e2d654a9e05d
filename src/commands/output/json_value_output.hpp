#pragma once
// `--json` output of an object a command assembles itself: members sorted by name.
#include <nlohmann/json_fwd.hpp>

namespace kelvra {

void print_json_value(const nlohmann::json& value);

}  // namespace kelvra
