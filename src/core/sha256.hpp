#pragma once
// SHA-256 digests as the hub writes them.
#include <string>
#include <string_view>

namespace kelvra {

// The digest of the bytes as 64 lower-case hexadecimal digits, high nibble first.
std::string sha256_hex(std::string_view bytes);

}  // namespace kelvra
