/*
 * Shrinks an oversized tool result in place until its compact JSON fits a byte target.
 * apply_budget measures the whole value, asks largest_member_pointer for the node most worth
 * trimming, cuts it through its JSON Pointer and measures again. Arrays go first; texts are
 * touched only when no non-empty array is left. The walk computes sizes bottom-up, so one pass
 * yields both the size of a node and the best candidate below it.
 */
#include "mcp/tools/budget.hpp"

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "json-io/writer.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

constexpr std::size_t kCutAtLeast = 64;    // strings longer than this may be cut
constexpr std::size_t kKeepAtLeast = 32;
// 16 bytes under the target, which leaves room for the 6 bytes of kCutMark added after the cut.
constexpr std::size_t kStringTarget = kBudgetTarget - 16;
constexpr std::string_view kCutMark = " [cut]";

// Escapes a key for a JSON Pointer: "a/b~c" becomes "a~1b~0c". Unescaped, the slash would be read
// as a step into another member and the lookup in apply_budget would miss the node.
std::string pointer_token(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

struct Walk {
    const NodeTest& test;
    std::string scratch;

    std::size_t leaf_size(const json& v) {
        scratch.clear();
        jio::write_json(scratch, v, jio::Layout::compact);
        return scratch.size();
    }
    std::size_t key_size(const std::string& key) {
        scratch.clear();
        jio::append_json_string(scratch, key);
        return scratch.size();
    }

    // The node's compact size; `best` gets the largest qualifying node at or below it.
    std::size_t visit(const json& v, const std::string& pointer, std::optional<FoundNode>& best) {
        std::size_t size = 0;
        std::optional<FoundNode> below;
        auto consider = [&](std::optional<FoundNode>& found) {
            if (found && (!below || found->size >= below->size)) below = std::move(found);
        };
        if (v.is_object()) {
            // Two brackets and the commas; the children add the rest. {"a":[1,2]} is 2, plus 3 for
            // the quoted key, 1 for the colon and 5 for the array: 11 bytes.
            size = 2 + (v.empty() ? 0 : v.size() - 1);
            for (const auto& [key, child] : v.items()) {
                std::optional<FoundNode> found;
                size += key_size(key) + 1 + visit(child, pointer + "/" + pointer_token(key), found);
                consider(found);
            }
        } else if (v.is_array()) {
            size = 2 + (v.empty() ? 0 : v.size() - 1);
            for (std::size_t i = 0; i < v.size(); ++i) {
                std::optional<FoundNode> found;
                size += visit(v[i], pointer + "/" + std::to_string(i), found);
                consider(found);
            }
        } else {
            size = leaf_size(v);
        }
        if (auto count = test(v)) {
            // Going deeper spares the outer rows. If one row holds an inner array of 50000 bytes
            // in a list of 60000, the inner array is trimmed and the list keeps its rows.
            if (below && 2 * below->size >= size) best = std::move(below);
            else best = FoundNode{pointer, *count, size};
        } else {
            best = std::move(below);
        }
        return size;
    }
};

std::optional<std::size_t> non_empty_array(const json& v) {
    if (v.is_array() && !v.empty()) return v.size();
    return std::nullopt;
}

std::optional<std::size_t> long_string(const json& v) {
    if (v.is_string() && v.get_ref<const std::string&>().size() > kCutAtLeast)
        return v.get_ref<const std::string&>().size();
    return std::nullopt;
}

}  // namespace

std::size_t compact_json_len(const json& value) {
    try {
        return jio::write_json(value, jio::Layout::compact).size();
    } catch (...) {
        // A value the writer throws on counts as 0 bytes, which skips or ends the trimming in
        // apply_budget.
        return 0;
    }
}

std::optional<FoundNode> largest_member_pointer(const json& value, const std::string& pointer,
                                                const NodeTest& test) {
    Walk walk{test, {}};
    std::optional<FoundNode> best;
    walk.visit(value, pointer, best);
    return best;
}

void apply_budget(json& result) {
    std::size_t size = compact_json_len(result);
    if (size <= kBudgetTrigger) return;
    std::size_t rows_removed = 0, texts_cut = 0;
    const NodeTest arrays = non_empty_array, strings = long_string;
    while (size > kBudgetTarget) {
        if (auto found = largest_member_pointer(result, "", arrays)) {
            json& array = result.at(json::json_pointer(found->pointer));
            const std::size_t n = found->count;
            const std::size_t element = std::max<std::size_t>(1, found->size / n);
            // Estimates from the average row. At 70000 bytes, 4976 over the target, an array of
            // 100 rows and 20000 bytes has rows of 200, so 4976 / 200 + 1 = 25 go. At least one
            // row goes each time, so the loop advances.
            const std::size_t remove = std::min(n, (size - kBudgetTarget) / element + 1);
            array.erase(array.end() - static_cast<std::ptrdiff_t>(remove), array.end());
            rows_removed += remove;
        } else if (auto text = largest_member_pointer(result, "", strings)) {
            std::string& s = result.at(json::json_pointer(text->pointer)).get_ref<std::string&>();
            const std::size_t length = s.size();
            const std::size_t over = size - kStringTarget;
            // At 70000 bytes over is 4992, so a text of 10000 bytes keeps 5008. The loop below
            // then steps back from UTF-8 continuation bytes, so no character is split.
            std::size_t keep = length >= over ? length - over : 0;
            // 32 bytes and the mark make 38, under what long_string asks for, so a text cut this
            // far is not picked again.
            if (keep < kKeepAtLeast + 1) keep = kKeepAtLeast;
            while (keep > 0 && (static_cast<unsigned char>(s[keep]) & 0xC0) == 0x80) --keep;
            s.resize(keep);
            s += kCutMark;
            ++texts_cut;
        } else {
            break;
        }
        size = compact_json_len(result);
    }
    // The 512 bytes between target and trigger are the room for this note.
    if (result.is_object())
        result["cut"] = "The answer was over 64 KB: " + std::to_string(rows_removed) + " rows and " +
                        std::to_string(texts_cut) +
                        " texts were left out at the end. Ask for less: a smaller limit, a narrower window or "
                        "fewer sections.";
}

}  // namespace kelvra::mcp
