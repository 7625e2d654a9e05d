#pragma once
// A source of bytes read in pieces, such as the body of an HTTP answer.
#include <cstddef>

namespace kelvra {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes into `data`, blocking until at least one is there;
    // returns 0 at the end. Throws when the source fails.
    virtual std::size_t read(char* data, std::size_t size) = 0;
};

}  // namespace kelvra
