// Arbitrary content-disposition values: the local file name is never empty, never a path
// and never "." or ".."; its numbering split gives back the whole name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client/endpoints/eff_endpoints.hpp"
#include "core/file_writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kelvra::Uuid package = *kelvra::Uuid::parse("3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91");
    const std::string value(reinterpret_cast<const char*>(data), size);
    const std::string name = kelvra::package_file_name(value, package);
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        std::abort();
    const auto parts = kelvra::split_file_name(name);
    if (parts.stem.empty() || std::string(parts.stem) + std::string(parts.extension) != name) std::abort();
    return 0;
}
