#pragma once
// libcurl is loaded at the first use rather than at start, so commands that never talk to
// the hub do not pay for loading it and the libraries it pulls in. The curl_* functions
// the client calls are defined in curl_library.cpp and forward to the loaded library.

namespace kelvra {

// Loads the HTTP library once per process. A missing or unusable library throws an error
// that begins "the HTTP client starts" and names it.
void load_http_library();

// A symbol of the loaded library or of the libraries it depends on (the TLS library among
// them); nullptr when the library is not loaded or has no such symbol.
void* http_library_symbol(const char* name);

}  // namespace kelvra
