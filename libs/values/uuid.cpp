/*
 * Reads a UUID from four text forms, told apart by length, and writes it back in lower-case
 * hyphenated form. Plain, hyphenated, braced and urn:uuid: texts share one body reader that fills
 * 16 bytes and words what is wrong. The bare hyphenated form first goes through a table-driven
 * reader that gives no messages, and reaches the body reader only when that fails. Positions in
 * messages count bytes from 1 in the caller's whole text.
 */
#include "values/uuid.hpp"

#include <string>

namespace kelvra {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Returns false so that a caller can store the reason and fail in one statement.
bool fail(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

// `i` must lie inside `s`. The lead byte alone decides the length, and substr clips a sequence cut
// off by the end of the text.
std::string char_text(std::string_view s, std::size_t i) {
    // Name the whole UTF-8 sequence, not a lone byte, in the message.
    std::size_t n = 1;
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0xF0) n = 4;
    else if (b >= 0xE0) n = 3;
    else if (b >= 0xC0) n = 2;
    return std::string(s.substr(i, n));
}

// `body` is the 32- or 36-character form; `offset` is where it starts in the user's text.
bool parse_body(std::string_view full, std::size_t offset, std::size_t len, bool hyphenated,
                std::array<std::uint8_t, 16>& out, std::string* reason) {
    // Counts hex digits apart from `i`, because hyphens fill no half byte; 32 digits fill the 16
    // bytes.
    int nibble = 0;
    for (std::size_t i = 0; i < len; ++i) {
        const char c = full[offset + i];
        // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at these places. In the 32-character
        // form a hyphen fails as an invalid character.
        const bool hyphen_place = hyphenated && (i == 8 || i == 13 || i == 18 || i == 23);
        if (hyphen_place) {
            if (c != '-') {
                // In the urn form, offset 9 and index 8 name character 18.
                return fail(reason, "invalid group length: expected a `-` at character " +
                                        std::to_string(offset + i + 1) + ", found `" +
                                        char_text(full, offset + i) + "`");
            }
            continue;
        }
        const int v = hex_value(c);
        if (v < 0) {
            return fail(reason,
                        "invalid character: expected an optional prefix of `urn:uuid:` followed by "
                        "[0-9a-fA-F-], found `" +
                            char_text(full, offset + i) + "` at " + std::to_string(offset + i + 1));
        }
        // The high half replaces the whole byte, clearing what the quick reader may have left
        // there, and the low half is merged in: "3f" gives 0x30, then 0x3f.
        auto& byte = out[static_cast<std::size_t>(nibble / 2)];
        byte = static_cast<std::uint8_t>(nibble % 2 == 0 ? v << 4 : byte | v);
        ++nibble;
    }
    return true;
}

// Built at compile time with one entry for each byte value, so an unsigned char index stays in
// range; -1 marks what is not a hex digit.
constexpr std::array<std::int8_t, 256> kHexValues = [] {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
    return table;
}();

// The hyphenated form, the one the hub sends, by table; false sends it the long way, which
// also finds the words for what is wrong.
bool parse_hyphenated_quickly(std::string_view s, std::array<std::uint8_t, 16>& out) {
    // `s` must hold 36 characters, which the switch in Uuid::parse ensures. When the result is
    // false, `out` may already be overwritten and must not be used.
    if (s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return false;
    // Where the two digits of each byte start, stepping over the hyphens: byte 4 starts at 9, not
    // 8.
    static constexpr std::uint8_t kStarts[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    // Gathers the digit values instead of branching on each one: valid values are 0 to 15, and a
    // single -1 turns the whole negative.
    int bad = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const int hi = kHexValues[static_cast<unsigned char>(s[kStarts[i]])];
        const int lo = kHexValues[static_cast<unsigned char>(s[kStarts[i] + 1u])];
        bad |= hi | lo;
        out[i] = static_cast<std::uint8_t>((hi << 4) | (lo & 0x0F));
    }
    return bad >= 0;
}

// Ignores the case of ASCII letters, so "URN:UUID:" passes too.
bool starts_with_urn(std::string_view s) {
    static constexpr std::string_view kPrefix = "urn:uuid:";
    if (s.size() < kPrefix.size()) return false;
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kPrefix[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<Uuid> Uuid::parse(std::string_view text, std::string* reason) {
    std::array<std::uint8_t, 16> bytes{};
    bool ok = false;
    // Each length fixes the range that is read, so parse_body can index without bounds checks of
    // its own.
    switch (text.size()) {
        case 32:
            ok = parse_body(text, 0, 32, false, bytes, reason);
            break;
        case 36:
            // parse_body refuses whatever the quick reader refuses, so its call here serves to
            // fill in the reason.
            ok = parse_hyphenated_quickly(text, bytes) || parse_body(text, 0, 36, true, bytes, reason);
            break;
        case 38:
            if (text.front() != '{' || text.back() != '}') {
                return fail(reason, "invalid character: a 38-character UUID must be enclosed in "
                                    "`{` and `}`"),
                       std::nullopt;
            }
            ok = parse_body(text, 1, 36, true, bytes, reason);
            break;
        case 45:
            if (!starts_with_urn(text)) {
                return fail(reason, "invalid character: a 45-character UUID must begin with "
                                    "`urn:uuid:`"),
                       std::nullopt;
            }
            // The prefix takes 9 characters and the hyphenated body the other 36.
            ok = parse_body(text, 9, 36, true, bytes, reason);
            break;
        default:
            fail(reason, "invalid length: expected length 32 for simple format or 36 for "
                         "hyphenated format, found " +
                             std::to_string(text.size()));
            return std::nullopt;
    }
    if (!ok) return std::nullopt;
    return Uuid(bytes);
}

// Writes exactly 36 characters and no terminating NUL: 32 digits, with a hyphen before bytes 4, 6,
// 8 and 10. The caller provides the room.
void Uuid::write(char* out) const {
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) *out++ = '-';
        *out++ = kHex[bytes_[i] >> 4];
        *out++ = kHex[bytes_[i] & 0x0F];
    }
}

std::string Uuid::to_string() const {
    // Sized beforehand, because write stores through a raw pointer and cannot grow the string.
    std::string out(text_size, '\0');
    write(out.data());
    return out;
}

bool Uuid::is_nil() const {
    for (auto b : bytes_) {
        if (b != 0) return false;
    }
    return true;
}

}  // namespace kelvra

std::size_t std::hash<kelvra::Uuid>::operator()(const kelvra::Uuid& u) const noexcept {
    // FNV-1a over the 16 bytes.
    std::size_t h = 1469598103934665603ull;
    // XOR before the multiplication makes the result depend on the order of the bytes; overflow
    // simply wraps, as std::size_t is unsigned.
    for (auto b : u.bytes()) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}
