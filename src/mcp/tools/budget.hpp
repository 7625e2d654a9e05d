#pragma once
// The size budget that keeps a tool result near 64 KB.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace kelvra::mcp {

inline constexpr std::size_t kBudgetTrigger = 65536;
inline constexpr std::size_t kBudgetTarget = 65024;

// Bytes of the value written as compact JSON.
std::size_t compact_json_len(const nlohmann::json& value);

struct FoundNode {
    std::string pointer;  // JSON Pointer from the root given
    std::size_t count = 0;
    std::size_t size = 0;  // compact JSON bytes
};

// Whether a value qualifies, and its count when it does.
using NodeTest = std::function<std::optional<std::size_t>(const nlohmann::json&)>;

// The largest qualifying node: of equal sizes the later one wins, and a node whose best
// descendant is at least half its size gives way to that descendant.
std::optional<FoundNode> largest_member_pointer(const nlohmann::json& value, const std::string& pointer,
                                                const NodeTest& test);

// A result over kBudgetTrigger bytes loses rows from the ends of its largest arrays, then
// the ends of its longest texts, until it fits kBudgetTarget; an object result then gets
// the note under `cut`.
void apply_budget(nlohmann::json& result);

}  // namespace kelvra::mcp
