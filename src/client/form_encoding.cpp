/*
 * Escapes text byte by byte for URLs, with one rule set for query pairs and another for path
 * segments. Both work on raw bytes, so a multi-byte UTF-8 character becomes several escapes.
 */
#include "client/form_encoding.hpp"

#include <cstddef>

#include "text-fmt/join_texts.hpp"

namespace kelvra {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Plain ASCII ranges, so the result does not depend on the locale as std::isalnum would.
bool is_alnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// High half first: "/" is 0x2F, giving "%2F". The unsigned type keeps bytes from 0x80 up from
// producing a negative index.
void append_escaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

}  // namespace

std::string form_encode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (is_alnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out += ch;
        } else if (c == ' ') {
            // A literal "+" falls to the escape branch as "%2B", so the two stay distinct.
            out += '+';
        } else {
            append_escaped(out, c);
        }
    }
    return out;
}

std::string encode_query(const QueryPairs& pairs) {
    return join_texts(pairs, "&", [](const auto& pair) { return form_encode(pair.first) + "=" + form_encode(pair.second); });
}

std::string encode_path_segment(std::string_view segment) {
    // "." and ".." would be removed as dot segments on the way and climb the path.
    if (segment.find_first_not_of('.') == std::string_view::npos) {
        // Reached for dots only: ".." gives "%2E%2E", while "a.b" keeps its dot below. An empty
        // segment also lands here and returns empty.
        std::string dots;
        for (std::size_t i = 0; i < segment.size(); ++i) dots += "%2E";
        return dots;
    }
    std::string out;
    out.reserve(segment.size());
    for (char ch : segment) {
        auto c = static_cast<unsigned char>(ch);
        if (is_alnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            append_escaped(out, c);
        }
    }
    return out;
}

}  // namespace kelvra
