#include "client/tls_roots.hpp"

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cstddef>
#include <thread>
#include <vector>

#include "client/ca_bundle.hpp"
#include "client/curl_library.hpp"

namespace kelvra {
namespace {

// The TLS library's functions, taken from the one the HTTP library was loaded with (so
// that both agree, and so that the program does not load it at every start).
struct CryptoFunctions {
    X509_STORE* (*store_new)() = nullptr;
    X509* (*der_to_x509)(X509**, const unsigned char**, long) = nullptr;
    int (*store_add_cert)(X509_STORE*, X509*) = nullptr;
    void (*x509_free)(X509*) = nullptr;
    int (*store_set_flags)(X509_STORE*, unsigned long) = nullptr;
    void (*ctx_set1_store)(void*, X509_STORE*) = nullptr;

    bool complete() const {
        return store_new && der_to_x509 && store_add_cert && x509_free && store_set_flags && ctx_set1_store;
    }
};

template <class Fn>
void take(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(http_library_symbol(name));
}

const CryptoFunctions& crypto() {
    static const CryptoFunctions fns = [] {
        CryptoFunctions f;
        take(f.store_new, "X509_STORE_new");
        take(f.der_to_x509, "d2i_X509");
        take(f.store_add_cert, "X509_STORE_add_cert");
        take(f.x509_free, "X509_free");
        take(f.store_set_flags, "X509_STORE_set_flags");
        take(f.ctx_set1_store, "SSL_CTX_set1_cert_store");
        return f;
    }();
    return fns;
}

// Decoding a certificate's key is most of the set-up of the first TLS connection, so the
// bundle is decoded on a few threads at once (each its own share); the store then takes the
// certificates in bundle order.
std::vector<X509*> decode_roots(const CryptoFunctions& f) {
    const auto& bundle = ca_bundle_der();
    std::vector<X509*> certs(bundle.size(), nullptr);
    auto decode = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < bundle.size(); i += step) {
            auto bytes = reinterpret_cast<const unsigned char*>(bundle[i].data);
            certs[i] = f.der_to_x509(nullptr, &bytes, static_cast<long>(bundle[i].size));
        }
    };
    constexpr std::size_t kDecoders = 4;
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < kDecoders; ++k) {
        try {
            helpers.emplace_back(decode, k, kDecoders);
        } catch (...) {
            decode(k, kDecoders);  // no thread to be had: this one does that share too
        }
    }
    decode(0, kDecoders);
    for (auto& helper : helpers) helper.join();
    return certs;
}

// Never freed: TLS contexts of connections still pooled at exit hold references to it.
X509_STORE* builtin_root_store(const CryptoFunctions& f) {
    static X509_STORE* const store = [&f] {
        X509_STORE* roots = f.store_new();
        if (roots == nullptr) return roots;
        for (X509* cert : decode_roots(f)) {
            if (cert == nullptr) continue;
            f.store_add_cert(roots, cert);
            f.x509_free(cert);
        }
        // As the HTTP library sets its own store: a trusted intermediate ends a chain.
        f.store_set_flags(roots, X509_V_FLAG_PARTIAL_CHAIN);
        return roots;
    }();
    return store;
}

}  // namespace

bool use_builtin_roots(void* ssl_ctx) {
    const CryptoFunctions& f = crypto();
    if (!f.complete()) return false;
    X509_STORE* store = builtin_root_store(f);
    if (store == nullptr) return false;
    f.ctx_set1_store(ssl_ctx, store);
    return true;
}

}  // namespace kelvra
