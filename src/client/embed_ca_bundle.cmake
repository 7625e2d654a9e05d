# Writes a .cpp that holds the CA bundle's certificates in DER form, so the program never
# reads the system's certificate store at run time and never parses PEM text to set up TLS.
# Run as: cmake -DBUNDLE=... -DOUTPUT=... [-DOPENSSL=...] -P this
# (-DEXTRA=file.pem adds certificates after the bundle, for a test build).
file(READ "${BUNDLE}" pem)
if(EXTRA)
  file(READ "${EXTRA}" extra)
  string(APPEND pem "\n${extra}")
endif()
string(REGEX MATCHALL "-----BEGIN CERTIFICATE-----[^-]+-----END CERTIFICATE-----" certs "${pem}")
list(LENGTH certs count)
if(count EQUAL 0)
  message(FATAL_ERROR "no certificate in the CA bundle: ${BUNDLE}")
endif()
if(NOT OPENSSL)
  set(OPENSSL openssl)
endif()
set(work "${OUTPUT}.work")
file(MAKE_DIRECTORY "${work}")
set(arrays "")
set(entries "")
set(index 0)
foreach(cert IN LISTS certs)
  file(WRITE "${work}/cert.pem" "${cert}\n")
  execute_process(
    COMMAND ${OPENSSL} x509 -inform PEM -outform DER -in "${work}/cert.pem" -out "${work}/cert.der"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "certificate ${index} of ${BUNDLE} does not convert to DER: ${err}")
  endif()
  file(READ "${work}/cert.der" hex HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  string(APPEND arrays "const char kDer${index}[] = \"${escaped}\";\n")
  string(APPEND entries "    {kDer${index}, sizeof kDer${index} - 1},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(REMOVE_RECURSE "${work}")
file(WRITE "${OUTPUT}.tmp"
"// Generated at build time from ${BUNDLE}; do not edit.
#include \"client/ca_bundle.hpp\"

namespace kelvra {
namespace {
${arrays}
const DerCertificate kCertificates[] = {
${entries}};
}  // namespace

std::span<const DerCertificate> ca_bundle_der() { return kCertificates; }

}  // namespace kelvra
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
