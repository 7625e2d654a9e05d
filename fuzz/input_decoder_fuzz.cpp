// Arbitrary terminal bytes: the decoder never crashes, and the keys it reads do not depend
// on how the bytes were split into reads (the first byte picks the split point).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tui-kit/input_decoder.hpp"

namespace {

std::vector<kelvra::InputEvent> decode(std::string_view bytes, std::size_t cut) {
    kelvra::InputDecoder d;
    std::vector<kelvra::InputEvent> events = d.feed(bytes.substr(0, cut));
    for (auto& e : d.feed(bytes.substr(cut))) events.push_back(std::move(e));
    for (auto& e : d.expire()) events.push_back(std::move(e));
    if (d.pending()) std::abort();
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
    const auto whole = decode(bytes, bytes.size());
    if (decode(bytes, cut) != whole) std::abort();
    for (const auto& e : whole)
        if (e.kind == kelvra::InputEvent::Kind::key) (void)kelvra::key_name(e.key);
    return 0;
}
