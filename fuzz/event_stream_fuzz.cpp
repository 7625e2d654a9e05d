// Arbitrary bytes as an event-stream body, served in pieces of varying size: the reader must
// end (the stream finishes) without crashing, whatever the framing or the event data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <variant>

#include "client/byte_source.hpp"
#include "client/event_stream.hpp"

namespace {

class FuzzSource final : public kelvra::ByteSource {
public:
    FuzzSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t read(char* out, std::size_t room) override {
        if (pos_ >= size_) return 0;
        // The first byte of each piece picks its length, so splits fall everywhere.
        const std::size_t piece = std::min<std::size_t>(1 + data_[pos_] % 97, room);
        const std::size_t n = std::min(piece, size_ - pos_);
        std::copy_n(data_ + pos_, n, out);
        pos_ += n;
        return n;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kelvra::EventStream stream(std::make_unique<FuzzSource>(data, size));
    // Every read consumes input or finishes the stream, so this loop is bounded by the size.
    for (std::size_t reads = 0; reads <= size + 2; ++reads) {
        try {
            const auto item = kelvra::read_next_event(stream);
            if (std::holds_alternative<kelvra::StreamEnd>(item)) break;
        } catch (const std::exception&) {
            if (stream.finished()) break;
        }
    }
    return 0;
}
