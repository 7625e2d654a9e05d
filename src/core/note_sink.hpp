#pragma once
// Where a lower layer hands the notes and warnings that accompany its result: the caller
// decides whether they go to standard error, a status line, or a list.
#include <functional>
#include <string_view>

namespace kelvra {

// Each call is one note, with its own line feed and, where wanted, its "note: " prefix.
using NoteSink = std::function<void(std::string_view note)>;

}  // namespace kelvra
