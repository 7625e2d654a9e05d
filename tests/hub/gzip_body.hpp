#pragma once
// Gzip for answers that the hub sends compressed.
#include <string>
#include <string_view>

namespace kelvra::test_hub {

std::string gzip_compress(std::string_view data);

// True when an Accept-Encoding value lists gzip without refusing it (q=0).
bool accepts_gzip(std::string_view accept_encoding);

}  // namespace kelvra::test_hub
