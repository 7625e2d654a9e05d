// Arbitrary bytes as a gzip-encoded answer body: however the body is cut into pieces, the
// inflater hands over the same bytes and comes to the same verdict (whole, cut or broken).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "client/gzip_inflater.hpp"

namespace {

using kelvra::GzipInflater;

struct Outcome {
    std::string out;
    bool capped = false;
    bool failed = false;
    bool finished = false;
    std::string failure;
};

bool append(void* context, const char* data, std::size_t size) {
    auto* out = static_cast<std::string*>(context);
    // What a gzip bomb would reach is not the point here; the ceilings stop it in the transport.
    if (out->size() + size > (std::size_t{4} << 20)) return false;
    out->append(data, size);
    return true;
}

// `body` in pieces whose lengths the bytes of `cuts` pick; none: in one piece.
Outcome inflate(std::string_view body, std::string_view cuts) {
    GzipInflater inflater;
    Outcome result;
    std::size_t at = 0, cut = 0;
    while (at < body.size()) {
        const std::size_t piece = cuts.empty() ? body.size() : 1 + static_cast<unsigned char>(cuts[cut++ % cuts.size()]);
        const auto fed = inflater.feed(body.substr(at, piece), append, &result.out);
        at += piece;
        if (fed == GzipInflater::Fed::stopped) {
            result.capped = true;
            break;
        }
        if (fed == GzipInflater::Fed::failed) {
            result.failed = true;
            break;
        }
    }
    result.finished = inflater.finished();
    result.failure = inflater.failure();
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte says how many of the next ones choose the piece lengths.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut_bytes = std::min<std::size_t>(data[0] % 8, text.size());
    const std::string_view cuts = text.substr(0, cut_bytes), body = text.substr(cut_bytes);

    const Outcome whole = inflate(body, {});
    const Outcome pieces = inflate(body, cuts);
    if (whole.capped || pieces.capped) return 0;  // past the cap: nothing to compare
    // A failure found later in the pieces may stop them sooner, never change what came before.
    if (whole.failed != pieces.failed || whole.finished != pieces.finished) std::abort();
    if (!whole.failed && whole.out != pieces.out) std::abort();
    if (whole.failed && (whole.out.compare(0, pieces.out.size(), pieces.out) != 0 &&
                         pieces.out.compare(0, whole.out.size(), whole.out) != 0))
        std::abort();
    if (whole.failed == whole.failure.empty()) std::abort();
    return 0;
}
