#pragma once
// Whether a local server is listening, asked before pointing someone at it.
#include <string_view>

namespace kelvra {

// True when the URL names a local host at which nothing accepts a TCP connection (each
// resolved address gets at most 300 ms); false for every other host and every failure.
bool probe_tcp(std::string_view url);

}  // namespace kelvra
