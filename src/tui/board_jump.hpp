#pragma once
// The jump to a flight by text, the walk to the next unseen flight and marking all seen.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "tui/state.hpp"

namespace kelvra {

// The prompt's query (blank repeats the last one) selects the next matching flight.
void submit_jump(AppState& state, std::string text);
void select_next_unseen(AppState& state);
void mark_all_seen(AppState& state);

}  // namespace kelvra
