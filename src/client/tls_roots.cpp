#include "client/tls_roots.hpp"

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cstddef>
#include <mutex>
#include <span>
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
    X509_NAME* (*der_to_name)(X509_NAME**, const unsigned char**, long) = nullptr;
    int (*name_cmp)(const X509_NAME*, const X509_NAME*) = nullptr;
    X509_LOOKUP_METHOD* (*lookup_meth_new)(const char*) = nullptr;
    int (*lookup_meth_set_get_by_subject)(X509_LOOKUP_METHOD*, X509_LOOKUP_get_by_subject_fn) = nullptr;
    X509_LOOKUP* (*store_add_lookup)(X509_STORE*, X509_LOOKUP_METHOD*) = nullptr;
    X509_STORE* (*lookup_get_store)(const X509_LOOKUP*) = nullptr;
    int (*object_set1_x509)(X509_OBJECT*, X509*) = nullptr;

    bool complete() const {
        return store_new && der_to_x509 && store_add_cert && x509_free && store_set_flags && ctx_set1_store &&
               der_to_name && name_cmp && lookup_meth_new && lookup_meth_set_get_by_subject && store_add_lookup &&
               lookup_get_store && object_set1_x509;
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
        take(f.der_to_name, "d2i_X509_NAME");
        take(f.name_cmp, "X509_NAME_cmp");
        take(f.lookup_meth_new, "X509_LOOKUP_meth_new");
        take(f.lookup_meth_set_get_by_subject, "X509_LOOKUP_meth_set_get_by_subject");
        take(f.store_add_lookup, "X509_STORE_add_lookup");
        take(f.lookup_get_store, "X509_LOOKUP_get_store");
        take(f.object_set1_x509, "X509_OBJECT_set1_X509");
        return f;
    }();
    return fns;
}

// One DER element: its whole encoding and its contents. False when the bytes do not hold one.
struct DerElement {
    std::span<const unsigned char> whole, contents;
};
bool next_element(std::span<const unsigned char>& rest, DerElement& out) {
    if (rest.size() < 2) return false;
    std::size_t header = 2, length = rest[1];
    if (length & 0x80) {
        const std::size_t count = length & 0x7f;
        if (count == 0 || count > 4 || rest.size() < 2 + count) return false;
        length = 0;
        for (std::size_t i = 0; i < count; ++i) length = (length << 8) | rest[2 + i];
        header += count;
    }
    if (rest.size() - header < length) return false;
    out.whole = rest.first(header + length);
    out.contents = rest.subspan(header, length);
    rest = rest.subspan(header + length);
    return true;
}

// The subject of a DER certificate (its sixth element of the to-be-signed part, the version
// counted), without decoding the rest.
std::span<const unsigned char> subject_of(const DerCertificate& der) {
    std::span<const unsigned char> rest(reinterpret_cast<const unsigned char*>(der.data), der.size);
    DerElement cert, tbs, element;
    if (!next_element(rest, cert)) return {};
    rest = cert.contents;
    if (!next_element(rest, tbs)) return {};
    rest = tbs.contents;
    if (!next_element(rest, element)) return {};
    if (element.whole[0] != 0xA0) rest = tbs.contents;  // no version: the serial comes first
    for (int skip = 0; skip < 4; ++skip)  // serial, signature, issuer, validity
        if (!next_element(rest, element)) return {};
    if (!next_element(rest, element)) return {};
    return element.whole;
}

// Decoding a certificate's key is the dear part of setting a root up, so the store holds
// none at first: a look-up by subject, as verification makes one, decodes and adds the
// built-in roots of that subject only. Nothing else can ever enter the store.
class RootIndex {
public:
    explicit RootIndex(const CryptoFunctions& f) : f_(f) {
        for (const DerCertificate& der : ca_bundle_der()) {
            const auto subject = subject_of(der);
            const unsigned char* p = subject.data();
            X509_NAME* name = subject.empty() ? nullptr : f.der_to_name(nullptr, &p, static_cast<long>(subject.size()));
            entries_.push_back({&der, name, false});
        }
    }

    // Adds the roots named `name` to the store; the first of them goes to `ret`.
    bool find(X509_STORE* store, const X509_NAME* name, X509_OBJECT* ret) {
        std::lock_guard lock(mutex_);
        bool found = false;
        for (Entry& e : entries_) {
            if (e.subject == nullptr || f_.name_cmp(e.subject, name) != 0) continue;
            auto bytes = reinterpret_cast<const unsigned char*>(e.der->data);
            X509* cert = f_.der_to_x509(nullptr, &bytes, static_cast<long>(e.der->size));
            if (cert == nullptr) continue;
            if (!e.added) e.added = f_.store_add_cert(store, cert) == 1;
            if (!found) found = f_.object_set1_x509(ret, cert) == 1;
            f_.x509_free(cert);
        }
        return found;
    }

private:
    struct Entry {
        const DerCertificate* der;
        X509_NAME* subject;  // never freed, as the store
        bool added;
    };
    const CryptoFunctions& f_;
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

// Never destroyed, like the store: its names stay reachable until the process ends.
RootIndex& root_index() {
    static RootIndex* const index = new RootIndex(crypto());
    return *index;
}

int find_builtin_root(X509_LOOKUP* lookup, X509_LOOKUP_TYPE type, const X509_NAME* name, X509_OBJECT* ret) {
    if (type != X509_LU_X509 || name == nullptr) return 0;
    return root_index().find(crypto().lookup_get_store(lookup), name, ret) ? 1 : 0;
}

// Never freed: TLS contexts of connections still pooled at exit hold references to it.
X509_STORE* builtin_root_store(const CryptoFunctions& f) {
    static X509_STORE* const store = [&f]() -> X509_STORE* {
        X509_LOOKUP_METHOD* method = f.lookup_meth_new("kelvra built-in roots");
        X509_STORE* roots = f.store_new();
        if (method == nullptr || roots == nullptr) return nullptr;
        if (f.lookup_meth_set_get_by_subject(method, &find_builtin_root) != 1 ||
            f.store_add_lookup(roots, method) == nullptr)
            return nullptr;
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
