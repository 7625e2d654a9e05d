#pragma once
// The root certificates the client trusts, built into the program.
#include <string>

namespace kelvra {

// Every certificate of the bundle in PEM form, one after another.
const std::string& ca_bundle_pem();

}  // namespace kelvra
