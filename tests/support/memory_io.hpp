#pragma once
// What a piece of output code writes through an in-memory Io.
#include <string>

#include "core/io.hpp"

namespace kelvra::test {

// Runs `write(io)` against a fresh MemoryIo and returns its standard output.
template <class F>
std::string stdout_of(F&& write) {
    MemoryIo io;
    write(io);
    return io.stdout_text;
}

}  // namespace kelvra::test
