#include "client/gzip_inflater.hpp"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace kelvra {

struct GzipInflater::Stream {
    z_stream z{};
    bool ready = false;
    ~Stream() {
        if (ready) inflateEnd(&z);
    }
};

GzipInflater::GzipInflater() : stream_(std::make_unique<Stream>()), piece_(std::make_unique<char[]>(kPiece)) {
    // 16 + the largest window: a gzip wrapper only, whose trailer zlib checks itself.
    if (inflateInit2(&stream_->z, 16 + MAX_WBITS) != Z_OK) throw std::bad_alloc();
    stream_->ready = true;
}

GzipInflater::~GzipInflater() = default;

GzipInflater::Fed GzipInflater::feed(std::string_view input, Sink sink, void* context) {
    if (!failure_.empty()) return Fed::failed;
    if (input.empty()) return Fed::taken;
    started_ = true;
    if (finished_) {
        failure_ = "bytes follow the end of the gzip stream";
        return Fed::failed;
    }
    z_stream& z = stream_->z;
    // zlib counts in unsigned int: a larger input goes in slices.
    constexpr std::size_t kMaxSlice = std::size_t{1} << 30;
    while (!input.empty()) {
        const std::size_t slice = std::min(input.size(), kMaxSlice);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        z.avail_in = static_cast<uInt>(slice);
        for (;;) {
            z.next_out = reinterpret_cast<Bytef*>(piece_.get());
            z.avail_out = static_cast<uInt>(kPiece);
            const int rc = inflate(&z, Z_NO_FLUSH);
            const std::size_t produced = kPiece - z.avail_out;
            if (produced > 0 && !sink(context, piece_.get(), produced)) return Fed::stopped;
            if (rc == Z_STREAM_END) {
                finished_ = true;
                if (z.avail_in > 0 || slice < input.size()) {
                    failure_ = "bytes follow the end of the gzip stream";
                    return Fed::failed;
                }
                return Fed::taken;
            }
            // No progress without more input: all of this slice is in.
            if (rc == Z_BUF_ERROR && produced == 0) break;
            if (rc != Z_OK && rc != Z_BUF_ERROR) {
                failure_ = rc == Z_MEM_ERROR ? "out of memory" : z.msg != nullptr ? z.msg : "not a gzip stream";
                return Fed::failed;
            }
            // Output left room: zlib holds nothing more for this input.
            if (z.avail_in == 0 && z.avail_out > 0) break;
        }
        input.remove_prefix(slice);
    }
    return Fed::taken;
}

}  // namespace kelvra
