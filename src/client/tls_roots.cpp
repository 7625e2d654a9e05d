#include "client/tls_roots.hpp"

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include "client/ca_bundle.hpp"
#include "client/curl_library.hpp"

namespace kelvra {
namespace {

// Never freed: TLS contexts of connections still pooled at exit hold references to it.
X509_STORE* builtin_root_store() {
    static X509_STORE* const store = [] {
        X509_STORE* roots = X509_STORE_new();
        if (roots == nullptr) return roots;
        for (const DerCertificate& der : ca_bundle_der()) {
            auto bytes = reinterpret_cast<const unsigned char*>(der.data);
            X509* cert = d2i_X509(nullptr, &bytes, static_cast<long>(der.size));
            if (cert == nullptr) continue;
            X509_STORE_add_cert(roots, cert);
            X509_free(cert);
        }
        // As the HTTP library sets its own store: a trusted intermediate ends a chain.
        X509_STORE_set_flags(roots, X509_V_FLAG_PARTIAL_CHAIN);
        return roots;
    }();
    return store;
}

}  // namespace

bool use_builtin_roots(void* ssl_ctx) {
    // From the TLS library the HTTP library was loaded with, so that both agree.
    using SetStore = void (*)(void*, X509_STORE*);
    static const auto set_store = reinterpret_cast<SetStore>(http_library_symbol("SSL_CTX_set1_cert_store"));
    X509_STORE* store = builtin_root_store();
    if (set_store == nullptr || store == nullptr) return false;
    set_store(ssl_ctx, store);
    return true;
}

}  // namespace kelvra
