#pragma once
// The gzip layer of an answer body, undone as its bytes arrive. The library under the
// transport takes a gzip stream that stops early for a whole one; this one says whether the
// stream ended: its last block, then a trailer whose checksum and length match what came out.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kelvra {

class GzipInflater {
public:
    // How much the inflater hands over at a time: a limit is checked per piece, so a small
    // input that inflates far is stopped within a piece of its limit.
    static constexpr std::size_t kPiece = 16 * 1024;

    // Takes `size` inflated bytes; false stops the inflating.
    using Sink = bool (*)(void* context, const char* data, std::size_t size);

    GzipInflater();
    ~GzipInflater();
    GzipInflater(const GzipInflater&) = delete;
    GzipInflater& operator=(const GzipInflater&) = delete;

    enum class Fed { taken, stopped, failed };
    // Inflates the next bytes of the stream into `sink`. `failed`: the bytes are no gzip
    // stream, a checksum does not match, or bytes follow the stream's end (failure() says
    // which); `stopped`: the sink said so. Nothing is fed after either.
    Fed feed(std::string_view input, Sink sink, void* context);

    // The stream has ended whole; nothing more may follow.
    bool finished() const { return finished_; }
    // Some byte of the stream has come.
    bool started() const { return started_; }
    const std::string& failure() const { return failure_; }

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
    std::unique_ptr<char[]> piece_;
    bool started_ = false;
    bool finished_ = false;
    std::string failure_;
};

}  // namespace kelvra
