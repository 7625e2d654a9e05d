#include "core/sha256.hpp"

#include <dlfcn.h>

#include <cstddef>
#include <stdexcept>

namespace kelvra {
namespace {

constexpr const char* kCryptoSoname = "libcrypto.so.3";
constexpr std::size_t kDigestSize = 32;

using Sha256Fn = unsigned char* (*)(const unsigned char*, std::size_t, unsigned char*);

// The crypto library is loaded where a digest is first needed: linked, it would be loaded
// and relocated at every start of the program.
Sha256Fn sha256_function() {
    static const Sha256Fn fn = [] {
        void* library = dlopen(kCryptoSoname, RTLD_NOW | RTLD_LOCAL);
        return library == nullptr ? nullptr : reinterpret_cast<Sha256Fn>(dlsym(library, "SHA256"));
    }();
    if (fn == nullptr)
        throw std::runtime_error(std::string("the crypto library ") + kCryptoSoname + " could not be loaded");
    return fn;
}

}  // namespace

std::string sha256_hex(std::string_view bytes) {
    unsigned char digest[kDigestSize];
    sha256_function()(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * kDigestSize);
    for (const unsigned char b : digest) {
        text += kHex[b >> 4];
        text += kHex[b & 0x0f];
    }
    return text;
}

}  // namespace kelvra
