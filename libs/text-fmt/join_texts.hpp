#pragma once
// The one way texts are joined into a list: every item kept, in order, the separator between
// each two. A site that must leave items out (empty ones, say) filters before joining, so that
// an item is never dropped by accident of its position.
#include <string>
#include <string_view>

namespace kelvra {

// Each item as `text_of` gives it (anything `std::string::operator+=` takes).
template <class Range, class TextOf>
std::string join_texts(const Range& items, std::string_view separator, TextOf text_of) {
    std::string out;
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += separator;
        first = false;
        out += text_of(item);
    }
    return out;
}

template <class Range>
std::string join_texts(const Range& items, std::string_view separator) {
    return join_texts(items, separator, [](const auto& item) -> const auto& { return item; });
}

}  // namespace kelvra
