/*
 * Turns typed text into distinct upper-case codes in one pass.
 */
#include "tui/parts/code_list.hpp"

#include <algorithm>

#include "text-fmt/utf8.hpp"

namespace kelvra {

std::vector<std::string> parse_code_list(std::string_view text) {
    std::vector<std::string> codes;
    std::size_t start = 0;
    // With `<=`, empty text or a trailing comma yields one last empty piece, which is dropped;
    // `start` then becomes size() + 1 and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(", ", start), text.size());
        const std::string_view piece = utf8::trim(text.substr(start, end - start));
        if (!piece.empty()) {
            std::string code(piece);
            for (char& c : code)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(std::move(code));
        }
        start = end + 1;
    }
    return codes;
}

}  // namespace kelvra
