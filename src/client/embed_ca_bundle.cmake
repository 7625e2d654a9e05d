# Writes a .cpp that holds the CA bundle as text, so the program never reads the
# system's certificate store at run time. Run as: cmake -DBUNDLE=... -DOUTPUT=... -P this
# (-DEXTRA=file.pem adds certificates after the bundle, for a test build).
file(READ "${BUNDLE}" pem)
if(EXTRA)
  file(READ "${EXTRA}" extra)
  string(APPEND pem "\n${extra}")
endif()
string(LENGTH "${pem}" total)
if(total EQUAL 0)
  message(FATAL_ERROR "empty CA bundle: ${BUNDLE}")
endif()
# Pieces stay below the 64 KiB that ISO C++ promises for one string literal.
set(chunk 32000)
set(body "")
set(offset 0)
while(offset LESS total)
  string(SUBSTRING "${pem}" ${offset} ${chunk} piece)
  string(APPEND body "    R\"kelvra_ca(${piece})kelvra_ca\",\n")
  math(EXPR offset "${offset} + ${chunk}")
endwhile()
file(WRITE "${OUTPUT}.tmp"
"// Generated at build time from ${BUNDLE}; do not edit.
#include \"client/ca_bundle.hpp\"

#include <string>

namespace kelvra {
namespace {
const char* const kPieces[] = {
${body}};
}  // namespace

const std::string& ca_bundle_pem() {
    static const std::string pem = [] {
        std::string all;
        for (const char* piece : kPieces) all += piece;
        return all;
    }();
    return pem;
}

}  // namespace kelvra
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
