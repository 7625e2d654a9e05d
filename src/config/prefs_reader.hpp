#pragma once
// Reading Prefs from a parsed TOML document: by key from a table, or by position.
#include <toml++/toml.h>

#include "config/prefs.hpp"

namespace kelvra {

// Known keys must have their type (strings: horizon, theme, alerts; booleans:
// attention_only, sort_ascending); other keys are skipped; absent keys take defaults.
// The first wrong value in file order ends the read.
Prefs prefs_from_map(const toml::table& table);

// The same fields by position in declared order; missing trailing elements take
// defaults and elements after the fifth are ignored.
Prefs prefs_from_seq(const toml::array& array);

}  // namespace kelvra
