// Arbitrary bytes through terminal_safe and without_controls: the output is valid UTF-8 and
// holds no control, bidirectional or direction-mark character but the line feed; terminal_safe
// keeps the character count and is idempotent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/terminal_safe.hpp"
#include "text-fmt/utf8.hpp"

namespace {

using namespace kelvra;

bool unsafe(char32_t c) {
    return (c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

void check_clean(const std::string& out) {
    if (!utf8::is_valid(out)) std::abort();
    for (std::size_t pos = 0; pos < out.size();)
        if (unsafe(utf8::next(out, pos))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string safe = terminal_safe(text);
    check_clean(safe);
    if (utf8::length(safe) != utf8::length(text)) std::abort();
    if (terminal_safe(safe) != safe) std::abort();

    const std::string bare = without_controls(text);
    check_clean(bare);
    if (utf8::length(bare) > utf8::length(text) || without_controls(bare) != bare) std::abort();
    return 0;
}
