#pragma once
// Large gzip bodies made once per process and kept: compressing tens of MiB on each request
// (or inside a test's deadline) is work a busy machine may not finish in time.
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvra::test_hub {

// gzip_compress(data), computed once for each content and kept. Thread-safe.
const std::string& gzip_kept(std::string_view data);

// A gzip body that inflates to `size` spaces, made without holding them. Thread-safe.
const std::string& gzip_of_spaces(std::size_t size);

// A gzip body that inflates to `head`, `size` copies of `fill`, then `tail`: a large answer of
// the right shape (a long member inside a valid record), made without holding it. Thread-safe.
const std::string& gzip_of_padded(const std::string& head, std::size_t size, char fill, const std::string& tail);

}  // namespace kelvra::test_hub
