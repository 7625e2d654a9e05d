#pragma once
// The root certificates the client trusts, built into the program.
#include <cstddef>
#include <span>

namespace kelvra {

// One certificate in DER form.
struct DerCertificate {
    const char* data;
    std::size_t size;
};

// Every certificate of the bundle, in the bundle's order.
std::span<const DerCertificate> ca_bundle_der();

}  // namespace kelvra
