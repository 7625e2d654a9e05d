#pragma once
// `--json` output of an object a command assembles itself: members sorted by name.
#include <nlohmann/json_fwd.hpp>

namespace kelvra {

class Io;

void print_json_value(Io& io, const nlohmann::json& value);

}  // namespace kelvra
