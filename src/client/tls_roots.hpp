#pragma once
// The built-in roots as the TLS library's certificate store: made once per process from
// the DER certificates and shared by every TLS context the HTTP library sets up.

namespace kelvra {

// Makes `ssl_ctx` (an OpenSSL SSL_CTX) trust exactly the built-in roots. False when the
// store cannot be had; the caller then fails the connection.
bool use_builtin_roots(void* ssl_ctx);

}  // namespace kelvra
