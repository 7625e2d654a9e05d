// Arbitrary bytes as .env, profiles.toml and tui.toml text. Nothing may crash; a .env entry
// always has a usable name; a profile store that reads must write back to the same store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

using namespace std::string_view_literals;

#include "config/dotenv.hpp"
#include "config/prefs.hpp"
#include "config/profile_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    for (const auto& entry : kelvra::parse_dotenv(text)) {
        if (entry.name.empty() || entry.name.find_first_of("=\0\n"sv) != std::string::npos) std::abort();
    }

    try {
        const kelvra::ProfileStore store = kelvra::parse_profile_store(text);
        const std::string written = kelvra::profile_store_text(store);
        if (kelvra::parse_profile_store(written) != store) std::abort();
    } catch (const std::exception&) {
    }

    try {
        kelvra::parse_prefs(text);
    } catch (const std::exception&) {
    }
    return 0;
}
