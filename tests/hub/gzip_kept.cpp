#include "hub/gzip_kept.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <utility>

#include <zlib.h>

#include "hub/gzip_body.hpp"

namespace kelvra::test_hub {
namespace {

std::mutex kept_mutex;

// Each map node stays where it is, so a reference handed out stays good.
template <class Key, class Make>
const std::string& kept(std::map<Key, std::string>& store, const Key& key, Make make) {
    std::lock_guard lock(kept_mutex);
    auto it = store.find(key);
    if (it == store.end()) it = store.emplace(key, make()).first;
    return it->second;
}

std::string padded_gzip(const std::string& head, std::size_t size, char fill, const std::string& tail) {
    z_stream stream{};
    // 15 window bits + 16 asks zlib for the gzip wrapper.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string block(std::size_t{1} << 20, fill);
    std::string out;
    std::string piece(std::size_t{1} << 16, '\0');
    auto deflate_some = [&](const char* data, std::size_t n, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream.avail_in = static_cast<uInt>(n);
        int result = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(piece.data());
            stream.avail_out = static_cast<uInt>(piece.size());
            result = deflate(&stream, flush);
            out.append(piece.data(), piece.size() - stream.avail_out);
        } while (stream.avail_out == 0);
        return result;
    };
    deflate_some(head.data(), head.size(), Z_NO_FLUSH);
    for (std::size_t left = size; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        left -= n;
        deflate_some(block.data(), n, Z_NO_FLUSH);
    }
    const int result = deflate_some(tail.data(), tail.size(), Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip compression failed");
    return out;
}

}  // namespace

const std::string& gzip_kept(std::string_view data) {
    static std::map<std::pair<std::size_t, std::size_t>, std::string> store;
    const std::pair key{data.size(), std::hash<std::string_view>{}(data)};
    return kept(store, key, [&] { return gzip_compress(data); });
}

const std::string& gzip_of_spaces(std::size_t size) { return gzip_of_padded("", size, ' ', ""); }

const std::string& gzip_of_padded(const std::string& head, std::size_t size, char fill, const std::string& tail) {
    static std::map<std::tuple<std::string, std::size_t, char, std::string>, std::string> store;
    return kept(store, std::tuple{head, size, fill, tail}, [&] { return padded_gzip(head, size, fill, tail); });
}

}  // namespace kelvra::test_hub
